/*
 * Picks the directory for saved files and creates it on request. Path tries --data-dir, then SDL's
 * preference path, then a fixed place under the home directory; Ensure makes a path and its
 * parents.
 */
#include "engine/app/DataDirectory.h"

#include <SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/app/CommandLine.h"
#include "engine/core/Log.h"

namespace {
std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

// SDL's name for the game's own place, without the closing separator; "" when it has none.
std::string PreferencePath() {
  char* path = SDL_GetPrefPath("", "zorvane");
  if (!path) {
    Log::Warning(std::string("data directory: SDL names none (") + SDL_GetError() + ")");
    return {};
  }
  std::string text = path;
  SDL_free(path);
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
  return text;
}
}  // namespace

std::string DataDirectory::Path() {
  const std::string& given = CommandLine::Current().dataDir;
  if (!given.empty()) return given;
  // The base directory convention ignores a relative XDG_DATA_HOME, which SDL would take.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A variable that is set but empty fails this test as well, so SDL is asked only when it is
  // unset or absolute.
  if (!xdg || xdg[0] == '/')
    if (std::string path = PreferencePath(); !path.empty()) return path;
  return HomeDirectory() + "/.local/share/zorvane";
}

bool DataDirectory::Ensure(const std::string& path, std::string& error) {
  if (path.empty()) return error = "empty data directory", false;
  // Creates one level per round. For "/a/b" the search starts at index 1, past the root, so part
  // is "/a" and then, once slash is npos, the whole path.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    // EEXIST passes for a plain file too, which is why stat checks the result below.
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
