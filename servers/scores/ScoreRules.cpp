/*
 * Checks the form fields of score posts and the records of the day, and cleans player names. Small
 * predicates test the shape of one field; CheckPost and CheckDayRecord run them in turn, stop at
 * the first failure and leave a readable reason in why. Text is tested as digits before ToNumber
 * converts it, and the functions share no state.
 */
#include "servers/scores/ScoreRules.h"

#include <charconv>

#include "protocol/ScoreProtocol.h"

namespace {
using ScoreProtocol::IsDigits;

using ScoreProtocol::kMissionKinds;
using ScoreProtocol::kRewardKinds;

// Counts and amounts a record may ask.
constexpr long long kMaxCount = 10000;
constexpr long long kMaxAmount = 100000;
// The refusal text for a challenge word spells out 1-16 itself, so it has to change along with
// this.
constexpr size_t kMaxWordLetters = 16;

// Reports no error: text without a leading number, or a value too large for long long, gives 0.
long long ToNumber(std::string_view digits) {
  long long value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// Decimal digits within [0, max].
bool IsNumberUpTo(std::string_view text, long long max) {
  // The digit test has to come first: ToNumber turns "abc" into 0 and "-5" into -5, and both would
  // pass the comparison.
  return IsDigits(text, 12) && ToNumber(text) <= max;
}

// Free text of a record's first two fields: printable ASCII, no separator.
bool IsLabel(std::string_view text) {
  if (text.size() > 32) return false;
  // A byte above 0x7F fails whether char is signed (it is negative, so below 0x20) or unsigned.
  for (char c : text)
    if (c < 0x20 || c > 0x7E || c == ';') return false;
  return true;
}
}  // namespace

bool IsDeviceId(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool IsCountry(std::string_view text) {
  if (text == ScoreProtocol::kNone) return true;
  // The length test guards the indexes. Only the shape is checked: "ZZ" passes, "fr" and "FRA" do
  // not.
  return text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z';
}

bool IsAvatarAddress(std::string_view text) {
  if (text == ScoreProtocol::kNone) return true;
  if (text.size() > ScoreProtocol::kMaxAvatarBytes) return false;
  if (!text.starts_with("http://") && !text.starts_with("https://")) return false;
  // A row is "name;avatar;value": an address may not carry the row's separators, and nothing
  // outside visible ASCII (a real address escapes the rest).
  for (char c : text)
    if (c <= 0x20 || c > 0x7E || c == ';' || c == '<' || c == '>' || c == '"') return false;
  return true;
}

// For "Al;  Bob " the separator becomes a space, the run of spaces folds into one and the last
// space is trimmed, which leaves "Al Bob".
std::string CleanName(std::string_view name) {
  std::string clean;
  bool inTag = false;
  // As unsigned char, the bytes of UTF-8 letters (0x80 and up) do not compare as negative and so
  // are not taken for control characters.
  for (unsigned char c : name) {
    // Everything up to the closing bracket is dropped; a bracket that is never closed takes the
    // rest of the name with it.
    if (c == '<') inTag = true;
    if (inTag) {
      if (c == '>') inTag = false;
      continue;
    }
    if (c < 0x20 || c == 0x7F || c == ';' || c == '>') c = ' ';
    if (c == ' ' && (clean.empty() || clean.back() == ' ')) continue;
    clean += static_cast<char>(c);
  }
  while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  // The cut can land just after a space, hence the second trim.
  clean = std::string(ScoreProtocol::CutCharacters(clean, ScoreProtocol::kMaxNameCharacters));
  while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  return clean.empty() ? std::string(ScoreProtocol::kNone) : clean;
}

// The caller has to pass why empty: an old reason left in it would refuse a good post.
std::optional<PlayerPost> CheckPost(const std::string& deviceId, const std::string& name,
                                    const std::string& avatar, const std::string& score,
                                    const std::string& country, const std::string& win,
                                    const std::string& lose, const std::string& fail,
                                    const ScoreLimits& limits, std::string& why) {
  if (!IsDeviceId(deviceId)) why = "idUser is not a device identifier";
  // A name far beyond the cap is refused rather than cut, so nothing is stored from a flood.
  else if (name.size() > 8 * ScoreProtocol::kMaxNameCharacters)
    why = "name too long";
  else if (!IsAvatarAddress(avatar))
    why = "avatar is not an http(s) address";
  else if (!IsDigits(score, 12))
    why = "score is not a whole number";
  else if (!IsCountry(country))
    why = "country is not two capital letters or Null";
  else if (!IsNumberUpTo(win, limits.maxTallyPerPost) ||
           !IsNumberUpTo(lose, limits.maxTallyPerPost) ||
           !IsNumberUpTo(fail, limits.maxTallyPerPost))
    why = "race tally out of range";
  if (!why.empty()) return std::nullopt;
  // Only the digits of the score have been checked here; how far it may rise is judged by the
  // service and the store.
  return PlayerPost{deviceId,        CleanName(name), avatar,         country,
                    ToNumber(score), ToNumber(win),   ToNumber(lose), ToNumber(fail)};
}

bool IsDay(std::string_view day) {
  // The length test makes the fixed positions below valid. The store compares days as text, so
  // this zero-padded width is what keeps them in date order.
  if (day.size() != 10 || day[4] != '-' || day[7] != '-') return false;
  if (!IsDigits(day.substr(0, 4), 4) || !IsDigits(day.substr(5, 2), 2) ||
      !IsDigits(day.substr(8, 2), 2))
    return false;
  long long month = ToNumber(day.substr(5, 2)), date = ToNumber(day.substr(8, 2));
  // "0000-00-00", the day carried by the store's starting records, fails here on its month 0.
  return month >= 1 && month <= 12 && date >= 1 && date <= 31;
}

bool CheckDayRecord(DayKind kind, std::string_view record, std::string& why) {
  size_t count =
      kind == DayKind::Mission ? ScoreProtocol::kMissionFields : ScoreProtocol::kChallengeFields;
  auto fields = ScoreProtocol::SplitRecord(record, count);
  if (!fields) {
    why = "a record has exactly " + std::to_string(count) + " fields separated by ;";
    return false;
  }
  const std::vector<std::string>& f = *fields;
  if (!IsLabel(f[0]) || !IsLabel(f[1])) {
    why = "fields 0 and 1 are printable text of at most 32 characters";
    return false;
  }
  if (kind == DayKind::Mission) {
    // Kinds count from 0, so the highest is one less than their number. The store's starting
    // record "start;0;0;10;0;200" reads as kind 0, count 10, reward kind 0, amount 200.
    if (!IsNumberUpTo(f[2], kMissionKinds - 1))
      why = "field 2 is a mission kind 0-" + std::to_string(kMissionKinds - 1);
    else if (!IsNumberUpTo(f[3], kMaxCount) || ToNumber(f[3]) == 0)
      why = "field 3 is a count 1-" + std::to_string(kMaxCount);
    else if (!IsNumberUpTo(f[4], kRewardKinds - 1))
      why = "field 4 is a reward kind 0-" + std::to_string(kRewardKinds - 1);
    else if (!IsNumberUpTo(f[5], kMaxAmount) || ToNumber(f[5]) == 0)
      why = "field 5 is an amount 1-" + std::to_string(kMaxAmount);
    // Success is an empty why, so here too the caller has to pass it empty.
    return why.empty();
  }
  bool letters = !f[2].empty() && f[2].size() <= kMaxWordLetters;
  // Once false, letters stays false, so one bad character refuses the word.
  for (char c : f[2]) letters = letters && c >= 'A' && c <= 'Z';
  // The number of parts is tested before they are read: "1,3" passes, while "5", "3,3" and "3,1"
  // are refused.
  auto range = ScoreProtocol::Split(f[4], ',');
  if (!letters)
    why = "field 2 is a word of 1-16 capital letters";
  else if (!IsNumberUpTo(f[3], kRewardKinds - 1))
    why = "field 3 is a reward kind 0-" + std::to_string(kRewardKinds - 1);
  else if (range.size() != 2 || !IsNumberUpTo(range[0], kMaxAmount) ||
           !IsNumberUpTo(range[1], kMaxAmount) || ToNumber(range[0]) >= ToNumber(range[1]))
    why = "field 4 is min,max with min < max";
  return why.empty();
}
