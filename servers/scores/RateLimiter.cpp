#include "servers/scores/RateLimiter.h"

#include <iterator>

bool RateLimiter::Allow(const std::string& key, long long nowMs) {
  if (perMinute_ <= 0) return true;
  long long minute = nowMs / 60000;
  std::lock_guard lock(mutex_);
  if (windows_.size() >= maxKeys_ && !windows_.count(key)) {
    // A flood of new keys cannot grow the table without bound: windows of past minutes go first.
    for (auto it = windows_.begin(); it != windows_.end();)
      it = it->second.minute < minute ? windows_.erase(it) : std::next(it);
    if (windows_.size() >= maxKeys_) return false;
  }
  Window& window = windows_[key];
  if (window.minute != minute) window = {minute, 0};
  return ++window.count <= perMinute_;
}
