// The end of a run: settling what it earned. The pages it hands over to (best score, mystery box,
// result) come with the menus, and the saving calls with the preference store; until then the
// settled totals stay in the registry and the run stays over.

#include "state/Modules.h"

void Modules::HandleGameOver() {
  CheckShowAds();
  UpdateIndexRunTerrain();
  showScorePlay = true;
  totalCoin += coinPlayer;
  if (scorePlayer > totalScore) totalScore = scorePlayer;
}
