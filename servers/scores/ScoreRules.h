#pragma once
// What the server accepts. Every form field from a client is checked here before it reaches the
// database; the limits are settings with safe defaults (tests and the load benchmark set their
// own).

#include <optional>
#include <string>
#include <string_view>

#include "servers/scores/ScoreStore.h"

struct ScoreLimits {
  // A run earns at most its world speed times the score multiplier per second: 40 units a second
  // at game speed 1, the speed cap 1.5, a rocket's 2 and a doubled multiplier give 240; the
  // default leaves twice that.
  long long maxRisePerSecond = 480;
  // A device's first post: what one very long run (two hours at that rate) can earn.
  long long maxFirstScore = 480LL * 7200;
  // Race tallies sent by one post (they count races since the last post that went through).
  long long maxTallyPerPost = 100;
  // Requests per minute; 0 turns a limit off.
  int postsPerMinutePerDevice = 20;
  int requestsPerMinutePerAddress = 600;
  // Bound on the number of devices and addresses the rate limiter remembers.
  size_t rateTableSize = 100000;
};

// The form of a score post, checked. nullopt with why filled in when a field is refused.
std::optional<PlayerPost> CheckPost(const std::string& deviceId, const std::string& name,
                                    const std::string& avatar, const std::string& score,
                                    const std::string& country, const std::string& win,
                                    const std::string& lose, const std::string& fail,
                                    const ScoreLimits& limits, std::string& why);

// A player's name as it is stored: markup, separators and control characters dropped, spaces
// folded, cut to the protocol's length; "Null" when nothing is left.
std::string CleanName(std::string_view name);
bool IsDeviceId(std::string_view text);
bool IsCountry(std::string_view text);
bool IsAvatarAddress(std::string_view text);
// A mission (6 fields) or challenge (5 fields) record as an operator may set it.
bool CheckDayRecord(DayKind kind, std::string_view record, std::string& why);
bool IsDay(std::string_view day);
