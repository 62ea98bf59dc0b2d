/*
 * Replaces a file in one step: the target is checked, the bytes go to a temporary file in the same
 * folder, and a rename puts that over the target.
 */
#include "engine/app/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// "x.json" gives ".", "/x.json" gives "/" and "out/x.json" gives "out".
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The process's file creation mask, read without changing it for long.
mode_t CurrentUmask() {
  // umask tells the old mask only while setting a new one, so the second call puts it back.
  mode_t mask = umask(022);
  umask(mask);
  return mask;
}

// write may take fewer bytes than asked, so the loop drops what was taken and goes on with the
// rest; a call interrupted by a signal is tried again.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}
}  // namespace

std::string OutputFile::Check(const std::string& path) {
  if (path.empty()) return "the name is empty";
  struct stat info {};
  // Followed, so a link to a device counts as the device.
  if (stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return "it is a folder, not a file";
    if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    return {};
  }
  // ENOENT can also mean that the folder is missing, so the folder is looked at next.
  if (errno != ENOENT) return std::strerror(errno);
  std::string folder = FolderOf(path);
  if (stat(folder.c_str(), &info) != 0) return "the folder " + folder + " does not exist";
  if (!S_ISDIR(info.st_mode)) return folder + " is not a folder";
  return {};
}

bool OutputFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
  if (std::string why = Check(path); !why.empty())
    return error = "cannot write " + path + ": " + why, false;
  // A fresh name made with O_EXCL: a leftover or planted PATH.tmp (a link, say) is never followed.
  std::string temporary = path + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return error = "cannot write " + path + ": " + std::strerror(errno), false;
  // mkstemp creates the file for its owner alone (0600). This gives it the mode of an ordinary new
  // file: a mask of 022 makes it 0644.
  fchmod(fd, 0666 & ~CurrentUmask());
  bool written = WriteAll(fd, bytes);
  // close and unlink may overwrite errno, so the cause is kept for the message.
  int savedErrno = errno;
  // close can report a write error that came late, so the rename waits for it.
  if (::close(fd) != 0 && written) {
    written = false;
    savedErrno = errno;
  }
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  if (written) savedErrno = errno;
  unlink(temporary.c_str());
  error = "cannot write " + path + ": " + std::strerror(savedErrno);
  return false;
}
