// What the items worn change on the runner: the run family (which clips fit what is worn) as items
// start and end, the flight effect of a launch, the ends of the three flights.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "runner/HeroController.h"
#include "runner/PanelShowUseItem.h"
#include "runner/PlaySparksSkis.h"
#include "state/Modules.h"

// ---- run families ----

const AnimationClipPtr* HeroController::RunClipOf(TypeAniRun family) const {
  // The order must match the enum values from runNormal on, since the family's distance from
  // runNormal is the index: runRocket, 6, less runNormal, 2, gives entry 4.
  const AnimationClipPtr* runClips[9] = {&aniRunNormal,     &aniRunMagnet,      &aniRunSkis,
                                         &aniRunSkisMagnet, &aniRunRocket,      &aniRunRocketMagnet,
                                         &aniRunCable,      &aniRunCableMagnet, &aniRunJumper};
  int index = static_cast<int>(family) - static_cast<int>(TypeAniRun::runNormal);
  // A value outside the nine families gives null, and PlayRunClip then leaves the current clip as
  // it is.
  return index >= 0 && index < 9 ? runClips[index] : nullptr;
}

void HeroController::PlayRunClip(TypeAniRun family) {
  const AnimationClipPtr* clip = RunClipOf(family);
  if (!clip) return;
  if (family == TypeAniRun::runJumper)
    CallAniNew(*clip, family, false, 1, 0, -1);  // the launch plays once
  else
    CallAniNew(*clip, family, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

// Does nothing when the family is already set, so the run clip is not restarted. The launches
// below assign typeAniRun themselves and so start their clip every time.
void HeroController::SetFamily(TypeAniRun family) {
  if (family == typeAniRun) return;
  typeAniRun = family;
  PlayRunClip(family);
}

// The handle is kept only when a board was found. SetReturnRunBasic uses it to show the board
// again once a skis family runs.
void HeroController::HideBoard() {
  if (GameObject* board = Modules::HideModelUseItem(Modules::mainCharacter.Get(), "Skis"))
    skisHide = board;
}

void HeroController::PlayBoardSparks(bool left) {
  // Without a board, or with a board that has no spark component, nothing plays.
  GameObject* board = skisNow.Get();
  if (auto* sparks = board ? board->GetComponent<PlaySparksSkis>() : nullptr)
    sparks->PlayParticle(left);
}

void HeroController::SetAniAddMagnet() {
  // The magnet's families sit one above their plain ones: 2, 4, 6, 8 become 3, 5, 7, 9.
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
    case TypeAniRun::runSkis:
    case TypeAniRun::runRocket:
    case TypeAniRun::runCable:
      SetFamily(Offset(typeAniRun, 1));
      break;
    // Families that already include the magnet come here, so a second magnet cannot shift them
    // again. The jumper has no magnet family and stays as it is.
    default:
      break;
  }
  // Ends a roll and restores the full collider, with neither a push nor a check for falling.
  ResetDown(false, false);
}

// The reverse step, 3, 5, 7, 9 back to 2, 4, 6, 8. Plain families are left alone, so removing a
// magnet twice does not shift them below their own.
void HeroController::SetAniRemoveMagnet() {
  switch (typeAniRun) {
    case TypeAniRun::runMagnet:
    case TypeAniRun::runSkisMagnet:
    case TypeAniRun::runRocketMagnet:
    case TypeAniRun::runCableMagnet:
      SetFamily(Offset(typeAniRun, -1));
      break;
    default:
      break;
  }
  ResetDown(false, false);
}

// Takes over from a cable flight by clearing its panel, flag and model directly. RemoveCableItem
// is not used, as it would also reset the flight speed and the collider width through
// RemoveEffectItemFly.
void HeroController::SetAniAddRocket() {
  typeAniRun = Modules::useMagnet ? TypeAniRun::runRocketMagnet : TypeAniRun::runRocket;
  PlayRunClip(typeAniRun);
  PanelShowUseItem::RemoveProgress(TypeItems::hoverbike);
  HideBoard();
  if (Modules::useCable) {
    // EndFlightAtTheFall ends one flight per fall and tests the rocket first, so a cable flag left
    // set would outlast this flight.
    Modules::useCable = false;
    Modules::RemoveModelUseItem(Modules::mainCharacter.Get(), "Cable");
  }
  Modules::useJumper = false;
}

// Mirrors SetAniAddRocket with the roles swapped.
void HeroController::SetAniAddCable() {
  typeAniRun = Modules::useMagnet ? TypeAniRun::runCableMagnet : TypeAniRun::runCable;
  PlayRunClip(typeAniRun);
  PanelShowUseItem::RemoveProgress(TypeItems::jetpack);
  HideBoard();
  if (Modules::useRocket) {
    // JumpHero tests useRocket before useCable, so a flag left set would send this flight to the
    // rocket's height.
    Modules::useRocket = false;
    Modules::RemoveModelUseItem(Modules::mainCharacter.Get(), "Rocket");
  }
  Modules::useJumper = false;
}

// The jumper has one family, with or without a magnet; what is worn counts again when the flight
// ends.
void HeroController::SetAniAddJumper() {
  typeAniRun = TypeAniRun::runJumper;
  PlayRunClip(typeAniRun);
  PanelShowUseItem::RemoveProgress(TypeItems::jetpack);
  PanelShowUseItem::RemoveProgress(TypeItems::hoverbike);
  HideBoard();
  // Each also ends the flight effect the launch has just started: the track runs at its own speed.
  if (Modules::useCable) RemoveCableItem(false);
  // False matters here: typeAniRun is already runJumper, so asking for the animation would start
  // the jumper's fall clip during its launch.
  if (Modules::useRocket) RemoveRocketItem(false);
  ResetDown(false, false);
}

void HeroController::SetAniAddBalloon() {
  // Stores the family to run in after the flight, from the skis and magnet worn now. The clip
  // played next is the lift-off, and SetReturnRunBasic uses the stored family at touch-down.
  typeAniRun = SetAniAfterFall();
  CallAniNew(aniMoveUp, TypeAniRun::balloonUp, false, 1, 0, -1);
  PanelShowUseItem::RemoveProgress(TypeItems::jetpack);
  PanelShowUseItem::RemoveProgress(TypeItems::hoverbike);
  HideBoard();
  Modules::useCable = Modules::useRocket = Modules::useJumper = false;
  Modules::RemoveModelUseItem(Modules::mainCharacter.Get(), "Cable");
  Modules::RemoveModelUseItem(Modules::mainCharacter.Get(), "Rocket");
}

// Keeps the magnet when the board goes. A flight family is not touched, because SetAniAfterFall
// reads useSkis when that flight ends.
void HeroController::SetAniRemoveSkis() {
  if (typeAniRun == TypeAniRun::runSkis)
    SetFamily(TypeAniRun::runNormal);
  else if (typeAniRun == TypeAniRun::runSkisMagnet)
    SetFamily(TypeAniRun::runMagnet);
  ResetDown(false, false);
}

// ---- flight effect ----

void HeroController::CreateEffectItemFly(float factor) {
  // The flight's extra speed is scaled by the caller: speedAddUseRocket 3 with factor 0.5 gives
  // 1.5.
  Modules::speedAddMoreUse = Modules::speedAddUseRocket * factor;
  if (GameObject* effect = Modules::parSpeedFly.Get())
    if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
  // A wider body in the air, so the sky trail is easy to take.
  if (GameObject* c = myCollider.Get()) c->transform->localScale.x = 2 * originScaleX;
}

// Writes fixed values back instead of halving the width, so a second call changes nothing more.
void HeroController::RemoveEffectItemFly() {
  Modules::speedAddMoreUse = 1;
  if (GameObject* effect = Modules::parSpeedFly.Get())
    if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Stop();
  if (GameObject* c = myCollider.Get()) c->transform->localScale.x = originScaleX;
}

// ---- flight ends ----

void HeroController::RemoveRocketItem(bool setAni) {
  Modules::useRocket = false;
  Modules::RemoveModelUseItem(Modules::mainCharacter.Get(), "Rocket");
  // Must run while typeAniRun still holds the flight's family, because that picks the fall clip.
  // With setAni false the caller has already chosen the family.
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
}

void HeroController::RemoveCableItem(bool setAni) {
  Modules::useCable = false;
  Modules::RemoveModelUseItem(Modules::mainCharacter.Get(), "Cable");
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
}

// Works like the other two flight ends but has no model to remove.
void HeroController::RemoveJumperItem(bool setAni) {
  Modules::useJumper = false;
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
}

// ---- after a flight ----

TypeAniRun HeroController::SetAniAfterFall() const {
  // Looks only at skis and magnet, never at the flight flags: both worn give runSkisMagnet,
  // neither gives runNormal.
  if (Modules::useSkis) return Modules::useMagnet ? TypeAniRun::runSkisMagnet : TypeAniRun::runSkis;
  return Modules::useMagnet ? TypeAniRun::runMagnet : TypeAniRun::runNormal;
}

void HeroController::SetAniRemoveJumperRocketCable() {
  // The fall clip belongs to the flight that ends; the family afterwards to what is still worn.
  TypeAniRun flight = typeAniRun;
  typeAniRun = SetAniAfterFall();
  switch (flight) {
    case TypeAniRun::runRocket:
    case TypeAniRun::runRocketMagnet:
      CallAniNew(aniFallRocket, TypeAniRun::fallRocket, false, 1, 0, -1);
      break;
    case TypeAniRun::runCable:
    case TypeAniRun::runCableMagnet:
      CallAniNew(aniFallCable, TypeAniRun::fallCable, false, 1, 0, -1);
      break;
    case TypeAniRun::runJumper:
      CallAniNew(aniFallJumper, TypeAniRun::fallJumper, false, 1, 0, -1);
      break;
    // When the family was not a flight, no fall clip starts and only the family is refreshed.
    default:
      break;
  }
}
