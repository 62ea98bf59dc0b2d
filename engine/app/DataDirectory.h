#pragma once
// Where the game keeps what it saves: --data-dir when given, else the platform's place for an
// application's own files as SDL names it ($XDG_DATA_HOME/zorvane, else ~/.local/share/zorvane on
// a desktop; the app's private storage on a phone).

#include <string>

struct DataDirectory {
  // The directory; SDL creates its own place when it names it, --data-dir is not created here.
  static std::string Path();
  // Creates the directory (and its parents, owner-only) if needed; false with a message if not.
  static bool Ensure(const std::string& path, std::string& error);
};
