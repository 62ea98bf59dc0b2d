// What each item kind does when the runner takes it on the track or the player uses it from the
// stock: counters, timed power-ups with their timer panels, launches and flights, the hoverboard
// ridden from the stock, the score multiplier, and the ends of the timed items.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Picture.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "runner/PanelShowUseItem.h"
#include "runner/TutorialGuide.h"
#include "state/KeptCopies.h"
#include "state/Modules.h"

namespace {
// The timer panel icons by their number in listIconItem.
enum IconItem { iconSkis = 0, iconPower, iconMagnet, iconRocket, iconXPoint, iconCable };

SpritePtr Icon(int index) {
  const auto& icons = Modules::listIconItem;
  return index < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(index)] : nullptr;
}

// The timer panel of an item that starts, marked with where the item came from.
void StartPanel(TypeItems kind, int icon, bool fromStock) {
  Modules::SetPanelShowItem(kind, Icon(icon));
  if (PanelShowUseItem* panel = PanelShowUseItem::Find(kind)) panel->fromStock = fromStock;
}

void AddToStock(int& total, int limit) {
  total = std::min(total + 1, limit);  // an extra pickup beyond the limit is lost
}

GameObject* Character() {
  return Modules::mainCharacter.Get();
}
}  // namespace

void HeroController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
  switch (codeItem) {
    case TypeItems::coin:
      Modules::coinPlayer += 1;
      if (Label* label = Modules::textCoinPlay.Get())
        label->text = std::to_string(Modules::coinPlayer);
      break;
    case TypeItems::key:
      Modules::totalKey += 1;  // saved with the run's settlement
      break;
    case TypeItems::sneaker:
      if (!Modules::usePower) {
        Modules::SetModelUseItem(Character(), codeBody, Modules::itemShoeLeft, "ShoeLeft", true);
        Modules::SetModelUseItem(Character(), codeBody, Modules::itemShoeRight, "ShoeRight", true);
      }
      Modules::usePower = true;
      StartPanel(TypeItems::sneaker, iconPower, useBuy);
      break;
    case TypeItems::magnet:
      if (!Modules::useMagnet)
        Modules::SetModelUseItem(Character(), codeBody, Modules::itemMagnet, "Magnet", true);
      Modules::useMagnet = true;
      StartPanel(TypeItems::magnet, iconMagnet, useBuy);
      SetAniAddMagnet();
      break;
    case TypeItems::jetpack:
      if (!Modules::useRocket)
        Modules::SetModelUseItem(Character(), codeBody, Modules::itemRocket, "Rocket", true);
      SetLaneFollowItem(pointXItems);
      Modules::distanceEnemy = 2;
      Modules::useRocket = true;
      StartPanel(TypeItems::jetpack, iconRocket, useBuy);
      CreateEffectItemFly(1);
      SetAniAddRocket();
      JumpHero();
      break;
    case TypeItems::trampoline:
      SetLaneFollowItem(pointXItems);
      Modules::distanceEnemy = 2;
      Modules::useJumper = true;
      CreateEffectItemFly(0.75f);
      SetAniAddJumper();
      JumpHero();
      break;
    case TypeItems::xpoint:
      if (!Modules::useXPoint) {
        Modules::numberXpoint = Modules::xPointPlayer;
        Modules::xPointPlayer += Modules::numberXpoint;  // the multiplier doubles
        Modules::ShowPanelEffectAddPoint(Modules::numberXpoint, {},
                                         Modules::containEffectAddPoint.Get(), 0.3f);
        Invoke("UpdateXPoint", 0.3f);
      }
      Modules::useXPoint = true;
      StartPanel(TypeItems::xpoint, iconXPoint, useBuy);
      break;
    case TypeItems::hoverboard:
      AddToStock(Modules::totalSkis, Modules::maxHoverboard);
      break;
    case TypeItems::scoreBooster:
      if (useBuy) {
        Modules::xPointPlayer += 1;
        Modules::ShowPanelEffectAddPoint(1, {}, Modules::containEffectAddPoint.Get(), 0.3f);
        Invoke("UpdateXPoint", 0.3f);
      } else {
        AddToStock(Modules::totalScoreBooster, Modules::maxScorebooster);
      }
      break;
    case TypeItems::headStart:
      AddToStock(Modules::totalHeadStart, Modules::maxHeadstart);
      break;
    case TypeItems::mysteryBox:
      Modules::totalMysteryBox += 1;  // opened after the run
      break;
    case TypeItems::hoverbike:
      if (!Modules::useCable)
        Modules::SetModelUseItem(Character(), codeBody, Modules::itemCable, "Cable", true);
      SetLaneFollowItem(pointXItems);
      Modules::distanceEnemy = 2;
      Modules::useCable = true;
      StartPanel(TypeItems::hoverbike, iconCable, useBuy);
      CreateEffectItemFly(1);
      SetAniAddCable();
      JumpHero();
      break;
    case TypeItems::balloon:
      SetLaneFollowItem(pointXItems);
      RemoveEffectItemFly();
      doneBackHero = doneMoveLeftRight = doneJumpHero = true;
      mesStartMove = mesStartJump = mesStartBack = false;
      Modules::distanceEnemy = 2;
      Modules::statusGame = StatusGame::flyScene;
      SetAniAddBalloon();
      if (CameraController* c = Camera()) c->UpdateDeltaPoint({0, 3, 0});
      // The sky trail of coins belongs to the rocket and cable; the pickups hide it (their part).
      break;
    case TypeItems::missions:
    case TypeItems::challenge:
    case TypeItems::roadBonus:
    case TypeItems::boxBonus:
      // Counted by the missions and the bonus road, which take these kinds themselves.
      break;
    case TypeItems::nextGate:
    case TypeItems::startTunner:
    case TypeItems::endTunner:
      break;  // handled where the pickup is touched; nothing to apply
    default:
      Log::Warning("RunFunctionItem: no item kind " + std::to_string(static_cast<int>(codeItem)) +
                   "; ignored");
      break;
  }
}

void HeroController::SetLaneFollowItem(float x) {
  // A half goes to the even number.
  float r = std::nearbyint(x);
  int lane = r < -1 ? -1 : (r > 1 ? 1 : 0);
  numberLaneOld = numberLaneNew = lane;
  Vector3 p = transform->position();
  transform->SetPosition({lane * moveLeftRight, p.y, 0});
  oldPointBefore = transform->position();
}

// ---- the hoverboard from the stock ----

void HeroController::UseSkis() {
  if (Modules::statusGame != StatusGame::play || Modules::useBonus || Modules::useSkis ||
      FlightItem() || Modules::totalSkis < 1)
    return;
  if (Modules::gameGuide == "YES" && Modules::stepGuide == 4) {
    Modules::stepGuide = 5;
    GameObject* panel = Modules::panelGameGuide.Get();
    if (Modules::totalHeadStart >= 1) {
      // The tutorial goes on at the head-start button.
      Modules::SetAllowHoverbike(true);
      if (panel) {
        ShowGuideText(*panel, "playUseHoverbike");
        if (GameObject* icon = Modules::GetChildGameObject(panel, "IconItemBuy"))
          if (auto* picture = icon->GetComponent<Picture>()) picture->SetEnabled(true);
      }
    } else {
      if (panel) ShowGuideText(*panel, "playBeginMove");
      Modules::gameGuide = "NO";
      Modules::SaveGameGuide();
      Invoke("RemoveGuide", 1);
    }
  }
  if (Modules::gameGuide == "YES" && Modules::stepGuide != 5) return;
  Modules::PlayAudioClipFree(Modules::audioUpSkis, false);
  StartPanel(TypeItems::hoverboard, iconSkis, true);
  Modules::useSkis = true;
  Modules::totalSkis -= 1;
  Modules::SaveSkis();
  skisNow = Modules::SetModelUseItem(Character(), codeBody, mySkis, "Skis", true);
  if (typeAniRun == TypeAniRun::runNormal) typeAniRun = TypeAniRun::runSkis;
  if (typeAniRun == TypeAniRun::runMagnet) typeAniRun = TypeAniRun::runSkisMagnet;
  if (aniCallSkis) {
    // The board's run clip follows when the call ends.
    CallAniNew(aniCallSkis, TypeAniRun::callSkis, false, 1, 0, -1);
  } else {
    RemoveSpeedSlow();
    CallAniNew(typeAniRun == TypeAniRun::runSkisMagnet ? aniRunSkisMagnet : aniRunSkis, typeAniRun,
               true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
  }
  ResetDown(false, false);
}

void HeroController::RemoveGuide() {
  if (GameObject* panel = Modules::panelGameGuide.Get()) panel->SetActive(false);
}

// ---- ends of the timed items ----

void HeroController::RemoveSkisItem(bool setAni) {
  Modules::useSkis = false;
  Modules::RemoveModelUseItem(Character(), "Skis");
  skisNow = skisHide = nullptr;  // kept for the next ride, not to be shown again after a flight
  if (setAni) SetAniRemoveSkis();
}

void HeroController::RemovePowerItem() {
  Modules::usePower = false;
  Modules::RemoveModelUseItem(Character(), "ShoeLeft");
  Modules::RemoveModelUseItem(Character(), "ShoeRight");
}

void HeroController::RemoveMagnetItem(bool setAni) {
  Modules::useMagnet = false;
  Modules::RemoveModelUseItem(Character(), "Magnet");
  if (setAni) SetAniRemoveMagnet();
}

// ---- the score multiplier ----

void HeroController::UpdateXPoint() {
  if (Label* label = Modules::textXPointPlay.Get())
    label->text = "x" + std::to_string(Modules::xPointPlayer);
}

void HeroController::RemoveXPointItem() {
  if (!Modules::useXPoint) return;
  Modules::xPointPlayer -= Modules::numberXpoint;
  UpdateXPoint();
  Modules::useXPoint = false;
}

void HeroController::AudoHideChallenge() {
  if (GameObject* panel = Modules::panelChallenge.Get()) panel->SetActive(false);
}

void HeroController::PrepareWornItems() const {
  const ItemAddHero* worn[] = {mySkis,
                               Modules::itemShoeLeft,
                               Modules::itemShoeRight,
                               Modules::itemMagnet,
                               Modules::itemRocket,
                               Modules::itemCable};
  for (const ItemAddHero* item : worn) {
    if (!item || !item->model) continue;
    int sharing = 0;  // two items may wear the same model at once
    for (const ItemAddHero* other : worn) sharing += other && other->model == item->model;
    KeptCopies::Prepare(*item->model, sharing);
  }
}

void HeroController::ResetItemUse() {
  for (const char* name : {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Parasol", "Cable"})
    Modules::RemoveModelUseItem(Character(), name);
  skisNow = skisHide = nullptr;
  if (Modules::useXPoint) {
    Modules::xPointPlayer -= Modules::numberXpoint;
    UpdateXPoint();
  }
}
