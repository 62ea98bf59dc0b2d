#include "runner/PanelShowUseItem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "runner/HeroController.h"
#include "state/KeptCopies.h"
#include "state/Modules.h"

namespace {
// Reused from call to call: the panels are looked up every frame while one shows, and no caller
// looks them up again while it walks the list.
const std::vector<PanelShowUseItem*>& Shown() {
  static std::vector<PanelShowUseItem*> panels;
  panels.clear();
  if (GameObject* container = Modules::containMesItems.Get())
    container->GetComponentsInChildren(panels);  // shown ones only
  return panels;
}
}  // namespace

const MethodTable& PanelShowUseItem::Methods() const {
  static const MethodTable table =
      MethodTable().Add<&PanelShowUseItem::DestroyPanel>("DestroyPanel");
  return table;
}

RectTransform* PanelShowUseItem::Rect() const {
  return GetComponent<RectTransform>();
}

float PanelShowUseItem::RestY() const {
  return firstRowY_ + Modules::kItemPanelRow * static_cast<float>(numberSlot / 2);
}

void PanelShowUseItem::Start() {
  if (!entered_) Enter();                      // made by hand rather than by the run flow
  if (totalTime == 0) ResetTime(timeUseItem);  // not drawn where it was made
  if (GameObject* bar = Modules::GetChildGameObject(gameObject, "RunTime"))
    imgProgressBar = bar->GetComponent<Picture>();
}

void PanelShowUseItem::Enter() {
  // The run flow placed the panel in its row; it enters from above and drops into it.
  entered_ = true;
  handleContent = true;
  fromStock = false;
  fall_ = {};
  if (RectTransform* rect = Rect()) {
    firstRowY_ = rect->anchoredPosition.y - Modules::kItemPanelRow * (numberSlot / 2);
    rect->anchoredPosition.y += kEnterHeight;
  }
  Drop();
}

void PanelShowUseItem::ResetTime(Vector2 newTime) {
  timeUseItem = newTime;
  // A whole number of seconds; a half goes to the even one.
  float d = std::nearbyint(Random::Range(newTime.x, newTime.y));
  totalTime = Modules::SecondsToTimePerFrame(d);
  runTimeCool = 0;
  // Taken again while it was closing: the panel stays and its item with it.
  CancelInvoke("DestroyPanel");
}

bool PanelShowUseItem::CountsNow() const {
  // A flight's own panel runs in the air; every other item waits out flights, the balloon, the
  // bonus road and pauses.
  if (codeItemNow == TypeItems::jetpack || codeItemNow == TypeItems::hoverbike) return true;
  bool flight = Modules::useRocket || Modules::useJumper || Modules::useCable;
  return !flight && Modules::statusGame == StatusGame::play;
}

void PanelShowUseItem::FixedUpdate() {
  if (Modules::statusGame == StatusGame::over) {
    // The run went over: the panel goes, the item stays until the revival or the next reset.
    KeptCopies::KeepOrDestroy(gameObject);
    return;
  }
  Drop();
  if (runTimeCool < totalTime) {
    if (CountsNow()) ++runTimeCool;
    if (Picture* bar = imgProgressBar.Get())
      bar->fillAmount = totalTime > 0 ? static_cast<float>(totalTime - runTimeCool) /
                                            static_cast<float>(totalTime)
                                      : 0;
    return;
  }
  if (Picture* bar = imgProgressBar.Get()) bar->fillAmount = 0;
  SetClosePanel();
}

float PanelShowUseItem::SecondsLeft() const {
  return static_cast<float>(std::max(totalTime - runTimeCool, 0)) * Time::fixedDeltaTime;
}

void PanelShowUseItem::Drop() {
  if (RectTransform* rect = Rect()) fall_.Step(*rect, RestY(), Time::fixedDeltaTime);
}

void PanelShowUseItem::SetClosePanel() {
  // Checked every step until it goes: one close, one destroy.
  if (IsInvoking("DestroyPanel")) return;
  if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("TriClose");
  Invoke("DestroyPanel", 0.3f);
}

void PanelShowUseItem::RemovePanel(bool handleContentInput) {
  handleContent = handleContentInput;
  runTimeCool = totalTime;
}

void PanelShowUseItem::DestroyPanel() {
  if (handleContent) {
    HeroController* hero = HeroController::Main();
    switch (codeItemNow) {
      case TypeItems::sneaker:
        if (hero) hero->RemovePowerItem();
        break;
      case TypeItems::magnet:
        if (hero) hero->RemoveMagnetItem(true);
        break;
      case TypeItems::xpoint:
        if (hero) hero->RemoveXPointItem();
        break;
      case TypeItems::hoverboard:
        if (hero) hero->RemoveSkisItem(true);
        break;
      default:
        break;  // the flights end at the top of their climb
    }
  }
  // The panels above in this column drop into the freed place.
  for (PanelShowUseItem* other : Shown()) {
    if (other == this || other->numberSlot % 2 != numberSlot % 2) continue;
    if (other->numberSlot > numberSlot) other->numberSlot -= 2;
  }
  KeptCopies::KeepOrDestroy(gameObject);
}

PanelShowUseItem* PanelShowUseItem::Find(TypeItems kind) {
  for (PanelShowUseItem* panel : Shown())
    if (panel->codeItemNow == kind) return panel;
  return nullptr;
}

void PanelShowUseItem::RemoveProgress(TypeItems kind) {
  for (PanelShowUseItem* panel : Shown())
    if (panel->codeItemNow == kind) panel->RemovePanel(true);
}
