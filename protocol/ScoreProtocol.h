#pragma once
// The score server's wire format, shared by the game's client and the server: the script names,
// the form fields, the answers and how ranking rows and day records are written and read.
// Everything here is plain text handling, so both sides agree on one definition.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ScoreProtocol {

// The exchanges and the script each one is posted to (base address + path).
enum class Script {
  PostScore,
  GetScore,
  GetScoreCountry,
  GetDataMultiplayer,
  GetMissions,
  GetChallenge
};
struct ScriptPath {
  Script script;
  std::string_view path;
};
inline constexpr ScriptPath kScripts[] = {
    {Script::PostScore, "PostScoreZV.php"},
    {Script::GetScore, "GetScoreZV.php"},
    {Script::GetScoreCountry, "GetScoreCountryZV.php"},
    {Script::GetDataMultiplayer, "GetDataMultiplayerZV.php"},
    {Script::GetMissions, "GetMissions.php"},
    {Script::GetChallenge, "GetChallenge.php"},
};
std::string_view PathOf(Script script);

// Values of the "table" field.
inline constexpr std::string_view kPlayerTable = "useZorvane";
inline constexpr std::string_view kMissionTable = "MissionsVexa";
inline constexpr std::string_view kChallengeTable = "ChallengeVexa";

// The one success answer of a post, the "no value" text of fields, and the empty answer.
inline constexpr std::string_view kDone = "Done";
inline constexpr std::string_view kNone = "Null";
inline constexpr std::string_view kNoAnswer = "null";

inline constexpr int kRankingLimit = 30;
inline constexpr size_t kMissionFields = 6;
inline constexpr size_t kChallengeFields = 5;
// The kinds a mission record may name: its field 2 indexes the game's mission pickups (star, gem,
// crown, heart, bolt), its field 4 and a challenge's field 3 the rewards (coins, keys, boards,
// head starts, score boosters). The game's icon table lists exactly these.
inline constexpr int kMissionKinds = 5;
inline constexpr int kRewardKinds = 5;

// Bounds both sides hold to: a name is at most this many characters, an address this many bytes,
// and no answer of the server is longer than kMaxAnswerBytes.
inline constexpr size_t kMaxNameCharacters = 24;
inline constexpr size_t kMaxAvatarBytes = 512;
inline constexpr size_t kMaxAnswerBytes = 64u << 10;

struct RankingRow {
  int rank = 0;  // 1 for the first line of the answer, counting empty lines too
  std::string name;
  std::string avatar;  // kNone when the player has no picture
  std::string value;   // shown as received
};

// Rows of a ranking answer: lines split at "\n", fields at ";". Empty lines and lines with fewer
// than three fields are skipped but still count for the rank; at most maxRows rows are read and
// each name is cut to kMaxNameCharacters characters. "null" or an empty body gives no rows.
std::vector<RankingRow> ParseRanking(std::string_view body, size_t maxRows = kRankingLimit);
// The answer for rows in rank order: "name;avatar;value\n" per row.
std::string FormatRanking(const std::vector<RankingRow>& rows);

// The fields of a day record (mission or challenge) when the body has exactly fieldCount of them.
std::optional<std::vector<std::string>> SplitRecord(std::string_view body, size_t fieldCount);

std::vector<std::string_view> Split(std::string_view text, char separator);
// The first maxCharacters UTF-8 characters of text (a cut never splits a character).
std::string_view CutCharacters(std::string_view text, size_t maxCharacters);
// True for text of 1 to maxDigits decimal digits.
bool IsDigits(std::string_view text, size_t maxDigits);

}  // namespace ScoreProtocol
