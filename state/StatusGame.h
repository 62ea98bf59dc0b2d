#pragma once
// The run state held in Modules::statusGame. The numbers are fixed: other code stores them.

enum class StatusGame {
  menu = 0,
  start = 1,
  play = 2,
  pause = 3,
  flyScene = 4,
  over = 5,
  bonusEffect = 6,
  stop = 7
};
