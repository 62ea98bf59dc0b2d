#pragma once
// The score server's base address: every script address of the registry is this base followed
// by the script's name.

#include <string>
#include <string_view>

struct ScoreServerAddress {
  // Sets Modules.scoreServerUrl and the script addresses; a base without a trailing "/" gets one.
  // False (logged, nothing changed) for anything but an http or https address.
  static bool Set(std::string_view base);
  // The address given on the command line; it replaces the saved one at the start-up load.
  static inline std::string commandLine;
  // At the end of the start-up load: the command line's address (then saved with the settings),
  // else the saved one, else the built-in default.
  static void AfterLoad();
};
