/*
 * Runs one admin command against the score store. The first word picks the command; text for the
 * caller to print is left in out or err, and the return value is the exit code: 0 for success, 1
 * for a refusal or an unknown player, 2 for wrong usage. The mission and challenge commands share
 * their code and differ only in the DayKind.
 */
#include "servers/scores/ScoreRules.h"
#include "servers/scores/ScoresCommandLine.h"

namespace {
int SetDay(ScoreStore& store, DayKind kind, const std::vector<std::string>& words, std::string& out,
           std::string& err) {
  // The count includes the command and "set", so three words mean no day was given and today is
  // used.
  if (words.size() < 3 || words.size() > 4)
    return err = "usage: " + words[0] + " set RECORD [DAY]\n", 2;
  std::string why;
  // The record and the day are both checked before the store is touched.
  if (!CheckDayRecord(kind, words[2], why)) return err = "refused: " + why + "\n", 1;
  std::string day = words.size() == 4 ? words[3] : Today();
  if (!IsDay(day)) return err = "refused: a day is YYYY-MM-DD\n", 1;
  store.SetDayRecord(kind, day, words[2]);
  out = words[0] + " from " + day + ": " + words[2] + "\n";
  return 0;
}
}  // namespace

int RunAdmin(ScoreStore& store, const std::vector<std::string>& words, std::string& out,
             std::string& err) {
  // Needs at least one word.
  const std::string& command = words[0];
  if (command == "mission" || command == "challenge") {
    DayKind kind = command == "mission" ? DayKind::Mission : DayKind::Challenge;
    // "set" goes on with any number of words, so that SetDay can answer with its own usage line.
    if (words.size() >= 2 && words[1] == "set") return SetDay(store, kind, words, out, err);
    if (words.size() == 2 && words[1] == "show") {
      out = store.DayRecord(kind, Today()).value_or("null") + "\n";
      return 0;
    }
  } else if (command == "players" && words.size() <= 3) {
    int limit = 50, offset = 0;
    // Both words are checked before std::stoi, which throws on text that is not a number.
    if (words.size() > 1 && !ScoreProtocol::IsDigits(words[1], 6))
      return err = "LIMIT is a number\n", 2;
    if (words.size() > 2 && !ScoreProtocol::IsDigits(words[2], 9))
      return err = "OFFSET is a number\n", 2;
    if (words.size() > 1) limit = std::stoi(words[1]);
    if (words.size() > 2) offset = std::stoi(words[2]);
    for (const PlayerRecord& p : store.ListPlayers(limit, offset))
      out += p.deviceId + "\t" + p.name + "\t" + p.country + "\t" + std::to_string(p.score) + "\t" +
             std::to_string(p.wins) + "\t" + std::to_string(p.loses) + "\t" +
             std::to_string(p.fails) + "\n";
    return 0;
  } else if (command == "remove" && words.size() == 2) {
    if (!store.RemovePlayer(words[1])) return err = "no player " + words[1] + "\n", 1;
    out = "removed " + words[1] + "\n";
    return 0;
  } else if (command == "counts" && words.size() == 1) {
    StoreCounts c = store.Counts();
    out = "players " + std::to_string(c.players) + "\ncountries " + std::to_string(c.countries) +
          "\nracers " + std::to_string(c.racers) + "\nday records " + std::to_string(c.dayRecords) +
          "\n";
    return 0;
  }
  // Known commands with the wrong words end here too, such as "mission" alone or "counts" with an
  // argument.
  err = std::string("unknown admin command\n") + kAdminHelp;
  return 2;
}
