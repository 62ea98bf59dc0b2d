#pragma once
// Item kinds; the number is stored in pickups, timer panels and reward records.

enum class TypeItems {
  coin = 0,
  key = 1,
  sneaker = 2,
  magnet = 3,
  jetpack = 4,
  trampoline = 5,
  xpoint = 6,
  hoverboard = 7,
  scoreBooster = 8,
  headStart = 9,
  mysteryBox = 10,
  hoverbike = 11,
  balloon = 12,
  missions = 13,
  challenge = 14,
  nextGate = 15,
  roadBonus = 16,
  boxBonus = 17,
  startTunner = 18,
  endTunner = 19,
};

// Which source a magnet belongs to.
enum class TypeMagnet { magnet = 0, sneaker = 1, hoverboard = 2 };

// The kind's name as written in snapshots and logs ("jetpack"); "unknown" outside the list.
inline const char* TypeItemsName(TypeItems kind) {
  static const char* const names[] = {"coin",         "key",        "sneaker",     "magnet",
                                      "jetpack",      "trampoline", "xpoint",      "hoverboard",
                                      "scoreBooster", "headStart",  "mysteryBox",  "hoverbike",
                                      "balloon",      "missions",   "challenge",   "nextGate",
                                      "roadBonus",    "boxBonus",   "startTunner", "endTunner"};
  int i = static_cast<int>(kind);
  return i >= 0 && i < 20 ? names[i] : "unknown";
}
