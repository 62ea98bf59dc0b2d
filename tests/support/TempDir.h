#pragma once
// A directory of its own under the system's temporary folder, removed with everything in it when
// the object goes.

#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(const std::string& name) const { return path + "/" + name; }
  std::string path;  // empty when the directory could not be made
};
