// The end of a run: the save-me decision, the settlement of coins and the best score, and the
// hand-over to the page that follows.

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "state/Modules.h"
#include "state/RunSeams.h"

namespace {
// Enough to read the last runs' causes in a snapshot; a long soak must not grow it without end
// (countEndCauses keeps the tally of them all).
constexpr size_t kKeptEndCauses = 100;

const char* PageName(RunEndPage page) {
  switch (page) {
    case RunEndPage::highScore:
      return "ShowHighScore";
    case RunEndPage::openBox:
      return "ShowOpenBox";
    case RunEndPage::achievement:
      return "ShowAchievement";
    case RunEndPage::none:
      break;
  }
  return "";
}

Ref<GameObject>& PageContainer(RunEndPage page) {
  static Ref<GameObject> none;
  switch (page) {
    case RunEndPage::highScore:
      return Modules::containHighScore;
    case RunEndPage::openBox:
      return Modules::containOpenBox;
    case RunEndPage::achievement:
      return Modules::containAchievement;
    case RunEndPage::none:
      break;
  }
  return none;
}

// Keys, boards, head starts and boosters picked up in the run are kept even if the game is closed
// before their next save.
void SaveTakenOnTheTrack() {
  Modules::SaveKey();
  Modules::SaveSkis();
  Modules::SaveHeadStart();
  Modules::SaveScoreBooster();
}

void RecordSettlement() {
  ++Modules::runsPlayed;
  Modules::coinSettled = Modules::coinPlayer;
  const std::string cause = Modules::causeEndRun.empty() ? "unknown" : Modules::causeEndRun;
  ++Modules::countEndCauses[cause];
  Modules::listEndCauses.push_back(cause);
  if (Modules::listEndCauses.size() > kKeptEndCauses)
    Modules::listEndCauses.erase(Modules::listEndCauses.begin());
}

// Exactly one page follows: a new best first (it goes on to the box or the result later), else a
// mystery box, else the result.
RunEndPage SettleBestScore() {
  Modules::newBestSettled = Modules::scorePlayer > Modules::totalScore;
  if (Modules::newBestSettled) {
    Modules::totalScore = Modules::scorePlayer;
    return RunEndPage::highScore;
  }
  if (Modules::totalMysteryBox >= 1) {
    Modules::nextPageOpenBox = "ShowAchievement";
    return RunEndPage::openBox;
  }
  return RunEndPage::achievement;
}

// The page takes the screen from the main page, when it is there; its own start is the pages'.
void OpenPage(RunEndPage page) {
  Modules::runEndPage = PageName(page);
  if (GameObject* container = PageContainer(page).Get()) {
    container->SetActive(true);
    if (GameObject* main = Modules::containMainGame.Get()) main->SetActive(false);
  }
  if (RunSeams::openRunEndPage) RunSeams::openRunEndPage(page);
}
}  // namespace

void Modules::HandleGameOver() {
  // The save-me dialog, the first-bonus dialog and the runner can each end a run; the run pays
  // out once whoever comes first.
  if (runSettled) {
    Log::Warning("run flow: this run is settled already; a second game over is ignored");
    return;
  }
  runSettled = true;
  CheckShowAds();
  UpdateIndexRunTerrain();
  showScorePlay = true;
  totalCoin += coinPlayer;
  SaveCoin();
  SaveTakenOnTheTrack();
  RecordSettlement();
  RunEndPage page = SettleBestScore();
  if (newBestSettled) SaveScore();
  Log::Info("run flow: run " + std::to_string(runsPlayed) + " ended (" + listEndCauses.back() +
            "), " + std::to_string(coinPlayer) + " coins, score " +
            std::to_string(Mathf::RoundToInt(scorePlayer)));
  OpenPage(page);
}

void Modules::ShowBonusFirst() {
  totalCoin += 5000;
  SaveCoin();
  bool owned = false;
  for (const std::string& code : listSkisUnlock) owned = owned || code == codeSkisReward;
  if (!owned) {
    listSkisUnlock.push_back(codeSkisReward);
    SaveListSkisUnlock();
  }
  bonusFirst = 1;
  SaveBonusWinFirst();
  if (GameObject* box = bonusFirstBox.Get()) {
    box->SetActive(true);
    if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
  }
}

void Modules::EndRunWithoutRevival() {
  if (runSettled) return;
  if (bonusFirst != 0) {
    HandleGameOver();
    return;
  }
  ShowBonusFirst();
  // The first-bonus dialog settles the run when it closes; without one nothing else would.
  if (!bonusFirstBox) HandleGameOver();
}
