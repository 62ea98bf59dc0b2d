#pragma once
// The score server's base address: every script address of the registry is this base followed
// by the script's name.

#include <string>
#include <string_view>

struct ScoreServerAddress {
  // Sets Modules.scoreServerUrl and the script addresses; a base without a trailing "/" gets one.
  // False (logged, nothing changed) for anything but an http or https address.
  static bool Set(std::string_view base);
};
