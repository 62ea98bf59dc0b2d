#pragma once
// Where the game keeps what it saves: --data-dir when given, else $XDG_DATA_HOME/zorvane,
// else ~/.local/share/zorvane.

#include <string>

struct DataDirectory {
  // The directory, without creating it.
  static std::string Path();
  // Creates the directory (and its parents, owner-only) if needed; false with a message if not.
  static bool Ensure(const std::string& path, std::string& error);
};
