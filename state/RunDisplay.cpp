// Small pieces of the in-run display that the run flow owns: the power-up timer panels and where
// each goes, the floating plus-points label and the head start's lock.

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "state/ItemTimerPanel.h"
#include "state/KeptCopies.h"
#include "state/Modules.h"
#include "state/RunSeams.h"

namespace {
// Every timer panel shown under containMesItems, in one list reused from call to call.
const std::vector<ItemTimerPanel*>& ShownPanels() {
  static std::vector<ItemTimerPanel*> panels;
  panels.clear();
  if (GameObject* container = Modules::containMesItems.Get())
    container->GetComponentsInChildren(panels);
  return panels;
}

void FillChildren(GameObject& panel, TypeItems kind, const SpritePtr& icon) {
  if (GameObject* child = Modules::GetChildGameObject(&panel, "Icon"))
    if (auto* picture = child->GetComponent<Picture>()) picture->sprite = icon;
  if (GameObject* child = Modules::GetChildGameObject(&panel, "RunTime"))
    if (auto* picture = child->GetComponent<Picture>()) picture->fillAmount = 1;
  if (GameObject* child = Modules::GetChildGameObject(&panel, "Number"))
    if (auto* label = child->GetComponent<Label>())
      label->text =
          kind == TypeItems::hoverboard ? std::to_string(Modules::totalSkis - 1) : std::string();
}
}  // namespace

int Modules::ItemPanelSlot(const std::vector<int>& usedSlots) {
  // The in-run item buttons take the bottom-left place while the player owns any head start or
  // score booster: only the right column (odd slots) is left.
  bool onlyOdd = totalHeadStart != 0 || totalScoreBooster != 0;
  if (usedSlots.empty()) return onlyOdd ? 1 : 0;
  // A handful of panels: searched as they are, with no sorted copy made.
  int last = *std::max_element(usedSlots.begin(), usedSlots.end()) + 2;
  for (int s = 0; s <= last; ++s) {
    if (onlyOdd && s % 2 == 0) continue;
    if (std::find(usedSlots.begin(), usedSlots.end(), s) == usedSlots.end()) return s;
  }
  return last;  // not reached: one of the two slots past the highest is free and allowed
}

void Modules::SetPanelShowItem(TypeItems codeItem, const SpritePtr& icon) {
  const std::vector<ItemTimerPanel*>& shown = ShownPanels();
  for (ItemTimerPanel* panel : shown) {
    if (panel->codeItemNow != codeItem) continue;
    if (auto* animator = panel->GetComponent<Animator>()) {
      animator->ResetTrigger("TriOpen");
      animator->ResetTrigger("TriClose");
      animator->SetTrigger("TriOpen");
    }
    panel->ResetTime(GetTimeItemUse(codeItem));
    return;
  }
  GameObject* container = containMesItems.Get();
  static std::vector<int> used;
  used.clear();
  for (const ItemTimerPanel* panel : shown) used.push_back(panel->numberSlot);
  int slot = ItemPanelSlot(used);
  const Template* recipe = slot % 2 == 0 ? panelShowEatItemsLeft : panelShowEatItemsRight;
  if (!container || !recipe) return;
  GameObject* copy = KeptCopies::Take(*recipe, container->transform);
  auto* panel = copy->GetComponent<ItemTimerPanel>();
  if (!panel) {
    Destroy(copy);  // a template without a timer is no timer panel
    return;
  }
  panel->numberSlot = slot;
  panel->codeItemNow = codeItem;
  // Drawn now, so that a panel ended in the frame it starts (a crash on a board just ridden) ends.
  panel->ResetTime(GetTimeItemUse(codeItem));
  // The template stands in its column's first row; each row lies kItemPanelRow higher.
  if (auto* rect = copy->GetComponent<RectTransform>())
    rect->anchoredPosition.y += kItemPanelRow * static_cast<float>(slot / 2);
  panel->Enter();
  FillChildren(*copy, codeItem, icon);
  if (auto* animator = copy->GetComponent<Animator>()) {
    animator->ResetTrigger("TriClose");  // a kept panel may have closed with one still set
    animator->SetTrigger("TriOpen");
  }
}

void Modules::PrepareItemPanels() {
  // Three rows a column: more timed items than that at once are rare, and a fourth is made then.
  for (const Template* recipe : {panelShowEatItemsLeft, panelShowEatItemsRight})
    if (recipe) KeptCopies::Prepare(*recipe, 3);
}

void Modules::ShowPanelEffectAddPoint(int pointAdd, Vector3 location, GameObject* parent,
                                      float timeDestroy) {
  if (!panelEffectAddPoint || !parent) return;
  GameObject* copy = Instantiate(*panelEffectAddPoint, parent->transform);
  if (auto* rect = copy->GetComponent<RectTransform>())
    rect->anchoredPosition = {location.x, location.y};
  else
    copy->transform->localPosition = location;
  if (GameObject* child = GetChildGameObject(copy, "TextXPoint"))
    if (auto* label = child->GetComponent<Label>()) label->text = "+" + std::to_string(pointAdd);
  Destroy(copy, timeDestroy);
}

void Modules::SetAllowHoverbike(bool valueSet) {
  if (allowUseHoverbike == valueSet) return;
  allowUseHoverbike = valueSet;
  if (RunSeams::showHeadStartLock) RunSeams::showHeadStartLock(!valueSet);
}
