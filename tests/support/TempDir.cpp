/*
 * Lets mkdtemp fill in the pattern's trailing X's in place, and discards errors when deleting the
 * directory.
 */
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <filesystem>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zorvane-test-XXXXXX").string();
  path = mkdtemp(pattern.data()) ? pattern : "";
}

TempDir::~TempDir() {
  if (path.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}
