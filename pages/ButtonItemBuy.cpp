/*
 * Spends one item from stock per press during a run and passes its kind on through
 * RunSeams::useItemBought. ClickButton picks the stock by codeItem, lowers and saves it, then
 * refreshes the number; when the stock runs out, Close plays the closing animation and tells
 * buttons of the other kind to move down. FixedUpdate steps the button toward restY_, which Start
 * records and AddForeDown changes. In the guide, a head start press also ends the guide through a
 * delayed RemoveGuide.
 */
#include "pages/ButtonItemBuy.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "pages/PageMainGame.h"
#include "runner/TutorialGuide.h"
#include "state/Modules.h"
#include "state/RunSeams.h"

namespace {
constexpr float kCloseTime = 0.25f;  // the closing animation's length
constexpr float kGuideEnd = 1;       // the guide's last hint stays this long
}  // namespace

const MethodTable& ButtonItemBuy::Methods() const {
  static const MethodTable table = MethodTable()
                                       .Add<&ButtonItemBuy::ClickButton>("ClickButton")
                                       .Add<&ButtonItemBuy::AddForeDown>("AddForeDown")
                                       .Add<&ButtonItemBuy::RemoveGuide>("RemoveGuide");
  return table;
}

void ButtonItemBuy::ClickButton() {
  if (Modules::statusGame != StatusGame::play) return;
  bool guide = Modules::gameGuide == "YES";
  int* stock = nullptr;
  TypeItems kind = TypeItems::hoverbike;
  if (codeItem == "headStart") {
    // In the guide the head start answers only at step 5, so an early press cannot spend an item.
    if (!Modules::allowUseHoverbike || (guide && Modules::stepGuide != 5)) return;
    if (guide) {
      // The head start is the guide's last step.
      Modules::stepGuide = 6;
      if (GameObject* panel = Modules::panelGameGuide.Get()) {
        ShowGuideText(*panel, "playBeginMove");
        if (GameObject* icon = Modules::GetChildGameObject(panel, "IconItemBuy"))
          if (auto* picture = icon->GetComponent<Picture>()) picture->SetEnabled(false);
      }
      Modules::gameGuide = "NO";
      Modules::SaveGameGuide();
      // Must be scheduled before Close runs: Close asks IsInvoking whether to destroy the object
      // after 0.25 or 1.25 seconds, and the longer delay lets this call happen first.
      Invoke("RemoveGuide", kGuideEnd);
    }
    stock = &Modules::totalHeadStart;
  } else if (codeItem == "scoreBooster") {
    if (guide) return;
    stock = &Modules::totalScoreBooster;
    kind = TypeItems::scoreBooster;
  } else {
    return;
  }
  if (*stock < 1) return;
  *stock -= 1;
  if (kind == TypeItems::hoverbike)
    Modules::SaveHeadStart();
  else
    Modules::SaveScoreBooster();
  ShowCount(*stock);
  if (RunSeams::useItemBought) RunSeams::useItemBought(kind);
  if (*stock <= 0) {
    *stock = 0;
    Close();
  }
}

void ButtonItemBuy::ShowCount(int count) {
  if (GameObject* number = Modules::GetChildGameObject(gameObject, "Number"))
    if (auto* label = number->GetComponent<Label>()) label->text = std::to_string(count);
}

void ButtonItemBuy::Close() {
  if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("TriClose");
  // The others drop into the freed place as this one goes.
  if (Transform* holder = transform->parent())
    for (Transform* other : holder->children())
      if (auto* button = other->gameObject->GetComponent<ButtonItemBuy>();
          button && button != this && button->codeItem != codeItem)
        button->AddForeDown();
  // A closed button still ends the guide it was the last step of.
  Destroy(gameObject, IsInvoking("RemoveGuide") ? kGuideEnd + kCloseTime : kCloseTime);
}

void ButtonItemBuy::Start() {
  if (auto* rect = GetComponent<RectTransform>()) restY_ = rect->anchoredPosition.y;
}

void ButtonItemBuy::FixedUpdate() {
  if (auto* rect = GetComponent<RectTransform>()) fall_.Step(*rect, restY_, Time::fixedDeltaTime);
}

// Only the target changes here; the following FixedUpdate steps do the moving.
void ButtonItemBuy::AddForeDown() {
  restY_ = 0;
}

// Called by name from the delayed Invoke, so the string there, the one in Close and the table
// entry must agree.
void ButtonItemBuy::RemoveGuide() {
  if (GameObject* panel = Modules::panelGameGuide.Get()) panel->SetActive(false);
  if (PageMainGame* page = PageMainGame::Current()) page->ShowMissionsChallenge();
}
