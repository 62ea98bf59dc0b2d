#include "runner/RunnerSnapshot.h"

#include "engine/app/Snapshot.h"
#include "engine/core/GameObject.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "state/Modules.h"

namespace {
nlohmann::json Vec(Vector3 v) {
  return {v.x, v.y, v.z};
}

void WriteRunner(nlohmann::json& s) {
  HeroController* hero = HeroController::Main();
  s["present"] = hero != nullptr;
  if (hero) {
    s["position"] = Vec(hero->transform->position());
    s["numberLaneOld"] = hero->numberLaneOld;
    s["numberLaneNew"] = hero->numberLaneNew;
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
    if (GameObject* c = hero->myCollider.Get()) {
      s["colliderLocalScale"] = Vec(c->transform->localScale);
      s["colliderLocalPosition"] = Vec(c->transform->localPosition);
    }
  }
  if (CameraController* rig = CameraController::Main()) {
    s["cameraPosition"] = Vec(rig->transform->position());
    s["cameraTimeFollow"] = rig->timeFollow;
    s["cameraOriginTimeFollow"] = rig->originTimeFollow;
    s["cameraFollowing"] = rig->mesStartFollow;
  }
}
}  // namespace

void AddRunnerSnapshotSection() {
  StateSnapshot::AddSection("runner", WriteRunner);
}
