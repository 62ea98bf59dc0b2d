#pragma once
// Whether a barrier or a pickup stays hidden in the present run state: everything shows in play;
// at the start of a run, on the menu and after a flight the stretch around the runner is kept
// clear; the bonus road's effect keeps it clear unless the road is being ridden.

#include "state/Modules.h"

inline bool HiddenInRunState(bool nearRunner) {
  switch (Modules::statusGame) {
    case StatusGame::play:
      return false;
    case StatusGame::flyScene:
    case StatusGame::menu:
    case StatusGame::start:
      return nearRunner;
    case StatusGame::bonusEffect:
      return Modules::useBonus ? false : nearRunner;
    default:
      return true;
  }
}
