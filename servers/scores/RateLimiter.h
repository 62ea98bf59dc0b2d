#pragma once
// Requests per minute per key (a device or an address), counted in one-minute windows. Kept in
// the process: with several servers each holds its own count, which only loosens a limit.

#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
 public:
  RateLimiter(int perMinute, size_t maxKeys) : perMinute_(perMinute), maxKeys_(maxKeys) {}
  // Counts the request; false when the key is over its limit this minute. A limit of 0 allows all.
  bool Allow(const std::string& key, long long nowMs);

 private:
  struct Window {
    long long minute = 0;
    int count = 0;
  };
  int perMinute_;
  size_t maxKeys_;
  std::mutex mutex_;
  std::unordered_map<std::string, Window> windows_;
};
