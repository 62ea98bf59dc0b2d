/*
 * Hands the camera from its menu animation to a smoothed follow. CheckDoneAnimation polls the
 * animator through Invoke, then sets the followed object and the offsets, and LateUpdate moves the
 * camera from them. LateUpdate stays idle until that handover, and again while SetPointAngle holds
 * allowFollow down. CallStart takes the camera back to the polling stage.
 */
#include "runner/CameraController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "runner/HeroController.h"
#include "state/Modules.h"

const MethodTable& CameraController::Methods() const {
  static const MethodTable table =
      MethodTable()
          .Add<&CameraController::CheckDoneAnimation>("CheckDoneAnimation")
          .Add<&CameraController::StartAllowFollow>("StartAllowFollow")
          .Add<&CameraController::CallStart>("CallStart");
  return table;
}

CameraController* CameraController::Main() {
  ::Camera* camera = ::Camera::main();
  return camera ? camera->GetComponent<CameraController>() : nullptr;
}

void CameraController::Start() {
  allowFollow = true;
  // The lag set at start is what CallStart and ResetTimeFollow return to.
  originTimeFollow = timeFollow;
}

void CameraController::OnEnable() {
  CancelInvoke();
  Invoke("CheckDoneAnimation", 0.1f);
}

void CameraController::OnDisable() {
  CancelInvoke();
}

void CameraController::CallStart() {
  // This also drops a pending StartAllowFollow, so allowFollow is raised by hand below.
  CancelInvoke();
  deltaPoint = {};
  deltaAngle = {};
  allowFollow = true;
  ResetPointAngle();
  timeFollow = originTimeFollow;
  mesStartFollow = false;
  if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(true);
  Invoke("CheckDoneAnimation", 0.1f);
}

void CameraController::ResetPointAngle() {
  transform->SetPosition(originPoint);
  transform->SetEulerAngles(originAngle);
}

void CameraController::CheckDoneAnimation() {
  Animator* animator = GetComponent<Animator>();
  if (!animator || !animator->IsInState("CameraMenuRun")) {
    Invoke("CheckDoneAnimation", 0.1f);
    return;
  }
  objectFollow = Modules::mainCharacter.Get();
  animator->SetEnabled(false);
  // originPoint serves twice: as the position ResetPointAngle restores and as the offset from the
  // runner.
  originDeltaPoint = deltaPoint = originPoint;
  deltaAngle = originAngle;
  mesStartFollow = true;
}

// Holds the pose for timeStay seconds; newTimeFollow stays in force after that, until the lag is
// reset.
void CameraController::SetPointAngle(Vector3 newPoint, Vector3 newAngle, float timeStay,
                                     float newTimeFollow) {
  timeFollow = newTimeFollow;
  allowFollow = false;
  transform->SetPosition(newPoint);
  transform->SetEulerAngles(newAngle);
  Invoke("StartAllowFollow", timeStay);
}

float CameraController::FollowHeight(float y) const {
  float dy = deltaPoint.y;
  bool flight = Modules::useJumper || Modules::useRocket || Modules::useCable;
  const HeroController* hero =
      objectFollow ? objectFollow->GetComponent<HeroController>() : nullptr;
  bool hidden = hero && hero->hideMeshBonus;
  if (flight || Modules::statusGame == StatusGame::flyScene || hidden || Modules::allowUseHoverbike)
    return dy;
  // Under a ceiling the camera comes down as the runner climbs.
  float base = y < heightBasic ? heightUnder : heightBasic;
  // With the defaults, y = 4 gives base -1 and takes (4 + 1) / 2.5 = 2 off the offset. From 15
  // above the base the full offset applies again.
  if (y < base + heightMaxAllow) dy -= (y - base) / numConver;
  return dy;
}

void CameraController::LateUpdate() {
  GameObject* followed = objectFollow.Get();
  if (!mesStartFollow || !followed || !allowFollow) return;
  Vector3 at = followed->transform->position();
  Vector3 target = at + Vector3{deltaPoint.x, FollowHeight(at.y), deltaPoint.z};
  transform->SetPosition(Vector3::SmoothDamp(transform->position(), target, velocityPoint,
                                             timeFollow, Time::deltaTime));
  // Angles are smoothed as plain numbers, with no wrap at 360.
  Vector3 angles = transform->eulerAngles();
  // The target is the runner's angles plus deltaAngle, so the camera turns with the runner.
  Vector3 targetAngles = followed->transform->eulerAngles() + deltaAngle;
  transform->SetEulerAngles(
      Vector3::SmoothDamp(angles, targetAngles, velocityRotate, timeFollow, Time::deltaTime));
}
