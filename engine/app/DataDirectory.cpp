#include "engine/app/DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/app/CommandLine.h"

namespace {
std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}
}  // namespace

std::string DataDirectory::Path() {
  const std::string& given = CommandLine::Current().dataDir;
  if (!given.empty()) return given;
  // The base directory convention ignores relative values.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::string(xdg) + "/zorvane";
  return HomeDirectory() + "/.local/share/zorvane";
}

bool DataDirectory::Ensure(const std::string& path, std::string& error) {
  if (path.empty()) return error = "empty data directory", false;
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot create " + part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return error = path + " is not a directory", false;
  return true;
}
