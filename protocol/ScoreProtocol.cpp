/*
 * Reads and writes the score server's text answers. ParseRanking and SplitRecord cut fields with
 * Split, whose parts are views into the body, and copy what they keep, so their results outlive
 * it. The views from Split and CutCharacters are good only as long as the text they were given.
 */
#include "protocol/ScoreProtocol.h"

namespace ScoreProtocol {

std::string_view PathOf(Script script) {
  for (const ScriptPath& entry : kScripts)
    if (entry.script == script) return entry.path;
  return {};
}

// Empty parts are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string_view CutCharacters(std::string_view text, size_t maxCharacters) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A byte that does not continue a character starts the next one.
    bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    // The count goes up only at a character's first byte. For "aéb" and a limit of 2, "a" and "é"
    // bring it to 2, then "b" at byte 3 meets the limit and the result is "aé".
    if (!continuation && characters++ == maxCharacters) return text.substr(0, i);
  }
  return text;
}

// Signs and spaces are refused too. The length limit bounds the value: 9 digits fit a 32-bit int.
bool IsDigits(std::string_view text, size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::vector<RankingRow> ParseRanking(std::string_view body, size_t maxRows) {
  std::vector<RankingRow> rows;
  if (body.empty() || body == kNoAnswer) return rows;
  size_t start = 0;
  // index moves on for skipped lines as well: "a;x;5", an empty line and "b;y;3" give ranks 1 and
  // 3. After a last line without a line break start is one past the size, which ends the loop.
  for (int index = 0; start <= body.size() && rows.size() < maxRows; ++index) {
    size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view line = body.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    std::vector<std::string_view> fields = Split(line, ';');
    if (fields.size() < 3) continue;
    rows.push_back({index + 1, std::string(CutCharacters(fields[0], kMaxNameCharacters)),
                    std::string(fields[1]), std::string(fields[2])});
  }
  return rows;
}

// Fields are written as they are, so they must hold no ';' or line break if ParseRanking is to
// read the same rows back.
std::string FormatRanking(const std::vector<RankingRow>& rows) {
  std::string body;
  for (const RankingRow& row : rows) {
    body += row.name;
    body += ';';
    body += row.avatar;
    body += ';';
    body += row.value;
    body += '\n';
  }
  return body;
}

std::optional<std::vector<std::string>> SplitRecord(std::string_view body, size_t fieldCount) {
  if (body.empty() || body == kNoAnswer) return std::nullopt;
  std::vector<std::string_view> parts = Split(body, ';');
  if (parts.size() != fieldCount) return std::nullopt;
  return std::vector<std::string>(parts.begin(), parts.end());
}

}  // namespace ScoreProtocol
