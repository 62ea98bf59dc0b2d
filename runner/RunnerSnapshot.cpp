/*
 * Adds a "runner" section to the JSON state snapshot. WriteRunner is registered with StateSnapshot
 * and copies fields of the hero and the camera rig, both found through Main(), into the JSON
 * object it is given. The two parts do not depend on each other, so a scene with only one of them
 * still gives that one's keys.
 */
#include "runner/RunnerSnapshot.h"

#include "engine/anim/Animation.h"
#include "engine/app/Snapshot.h"
#include "engine/core/GameObject.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "state/Modules.h"

namespace {
// The braces build a JSON array, so (1, 2, 3) becomes [1, 2, 3].
nlohmann::json Vec(Vector3 v) {
  return {v.x, v.y, v.z};
}

void WriteRunner(nlohmann::json& s) {
  HeroController* hero = HeroController::Main();
  // Written with or without a hero; the other hero keys appear only when this is true.
  s["present"] = hero != nullptr;
  if (hero) {
    s["position"] = Vec(hero->transform->position());
    s["numberLaneOld"] = hero->numberLaneOld;
    s["numberLaneNew"] = hero->numberLaneNew;
    // Enums go out as their integer values, so reordering the enumerators changes what a snapshot
    // shows.
    s["statusHero"] = static_cast<int>(hero->statusHero);
    s["mesAniRunNow"] = static_cast<int>(hero->mesAniRunNow);
    s["typeAniRun"] = static_cast<int>(hero->typeAniRun);
    s["doneMoveLeftRight"] = hero->doneMoveLeftRight;
    s["doneJumpHero"] = hero->doneJumpHero;
    s["doneBackHero"] = hero->doneBackHero;
    s["mesStartMove"] = hero->mesStartMove;
    s["mesStartJump"] = hero->mesStartJump;
    s["mesStartBack"] = hero->mesStartBack;
    s["addMoreMove"] = hero->addMoreMove;
    s["isDown"] = hero->isDown;
    s["checkFalling"] = hero->checkFalling;
    // Contacts, the bounce-back and the wall ride.
    s["typeCollider"] = static_cast<int>(hero->typeCollider);
    s["checkEnterExitCol"] = hero->checkEnterExitCol;
    s["handleJumpSkisWall"] = hero->handleJumpSkisWall;
    s["speedBack"] = hero->speedBack;
    s["sightCheckBack"] = hero->sightCheckBack;
    s["stopMoveLeftRight"] = hero->stopMoveLeftRight;
    s["listCollCheck"] = hero->listCollCheck.size();
    s["oldPointBefore"] = Vec(hero->oldPointBefore);
    // The jump's target and its apex counters.
    s["maxHeightJump"] = hero->maxHeightJump;
    s["timeBeginJump"] = hero->timeBeginJump;
    s["countTimeFallNormal"] = hero->countTimeFallNormal;
    s["countTimeFallPower"] = hero->countTimeFallPower;
    s["countTimeFallJumper"] = hero->countTimeFallJumper;
    // No animation, no playing state or a state without a clip all end as a JSON null under
    // clipPlaying.
    const AnimationState* playing = hero->aniHero ? hero->aniHero->playingState() : nullptr;
    s["clipPlaying"] =
        playing && playing->clip() ? nlohmann::json(playing->clip()->name) : nlohmann::json();
    // Without a collider object these two keys are left out, not written as null.
    if (GameObject* c = hero->myCollider.Get()) {
      s["colliderLocalScale"] = Vec(c->transform->localScale);
      s["colliderLocalPosition"] = Vec(c->transform->localPosition);
    }
  }
  // The camera has no flag like present: without a rig its keys are simply missing.
  if (CameraController* rig = CameraController::Main()) {
    s["cameraPosition"] = Vec(rig->transform->position());
    s["cameraTimeFollow"] = rig->timeFollow;
    s["cameraOriginTimeFollow"] = rig->originTimeFollow;
    s["cameraFollowing"] = rig->mesStartFollow;
    s["cameraAllowFollow"] = rig->allowFollow;
    s["cameraRotation"] = Vec(rig->transform->eulerAngles());
    s["cameraDeltaPoint"] = Vec(rig->deltaPoint);
    s["cameraDeltaAngle"] = Vec(rig->deltaAngle);
    GameObject* followed = rig->objectFollow.Get();
    s["cameraObjectFollow"] = followed ? nlohmann::json(followed->name) : nlohmann::json();
  }
}
}  // namespace

void AddRunnerSnapshotSection() {
  // Only the function is handed over. It looks up the hero and the rig on each run, so neither has
  // to exist yet.
  StateSnapshot::AddSection("runner", WriteRunner);
}
