/*
 * Fills and shows the end-of-run panel from the settled values in Modules, and hides it by polling
 * the game status. ShowRunEnd has to come after the settlement, since it reads the new-best flag
 * and the totals as they stand.
 */
#include "game/RunEndPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "pages/PageMainGame.h"
#include "state/Modules.h"

namespace {
std::string Whole(float value) {
  // Rounds first, so 1234.6 reads "1235"; to_string on the float itself would print six decimals.
  return std::to_string(Mathf::RoundToInt(value));
}

void SetText(const Ref<Label>& label, const std::string& text) {
  if (Label* l = label.Get()) l->text = text;
}

void ShowObject(const Ref<Button>& button, bool shown) {
  if (Button* b = button.Get()) b->gameObject->SetActive(shown);
}
}  // namespace

const MethodTable& RunEndPanel::Methods() const {
  // Built on the first call and shared by every panel.
  static const MethodTable table = MethodTable()
                                       .Add<&RunEndPanel::ButtonPlayClick>("ButtonPlayClick")
                                       .Add<&RunEndPanel::ButtonGoHomeClick>("ButtonGoHomeClick");
  return table;
}

bool RunEndPanel::Shown() const {
  GameObject* root = panel.panelRunEnd.Get();
  return root && root->activeSelf();
}

void RunEndPanel::Update() {
  // Shown has already checked the reference, so panelRunEnd is not null when it is hidden here.
  if (Shown() && Modules::statusGame != StatusGame::over) panel.panelRunEnd->SetActive(false);
}

void RunEndPanel::ButtonPlayClick() {
  if (PageMainGame* page = PageMainGame::Current()) page->ButtonPlayClick();
}

void RunEndPanel::ButtonGoHomeClick() {
  if (PageMainGame* page = PageMainGame::Current()) page->ButtonGoHomeClick();
}

void RunEndPanel::ShowRunEnd() {
  GameObject* root = panel.panelRunEnd.Get();
  if (!root) return;
  SetText(panel.textTitle, Modules::newBestSettled ? "New best score!" : "Run over");
  SetText(panel.textScore, "Score " + Whole(Modules::scorePlayer));
  SetText(panel.textCoin, "Coins " + std::to_string(Modules::coinPlayer));
  SetText(panel.textBestScore, "Best score " + Whole(Modules::totalScore));
  ShowObject(panel.buttonGoHome, true);
  ShowObject(panel.buttonPlay, true);
  // Activated last, with the texts already in place.
  root->SetActive(true);
}
