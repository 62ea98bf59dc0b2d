#pragma once
// Files the game writes for whoever runs it (state snapshots, screenshots). They only ever land
// in a regular file: a path naming a device, a folder or anything else is refused, so that a
// run as root cannot turn /dev/null into a JSON file. A file is replaced whole, never half.

#include <string>
#include <string_view>

struct OutputFile {
  // Empty when path may be written: it names a regular file or nothing, in a folder that exists;
  // otherwise why not ("it is not a regular file").
  static std::string Check(const std::string& path);
  // Writes bytes to a fresh temporary file beside path and renames it over path. On any failure
  // the temporary file is removed and path is left as it was.
  static bool Write(const std::string& path, std::string_view bytes, std::string& error);
};
