// The balloon flight: after its lift-off clip the runner climbs to balloonHeight, a new scene is
// laid below at the top, and after timeFlying the runner drops back onto the track, where the
// balloon stays behind for a few seconds.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "track/TerrainController.h"

void HeroController::FlyBalloon() {
  checkFalling = false;
  ResetTimeFollow();
  speedFlying = numSpeedAct * speedBalloonFly;
  if (Rigidbody* body = Body()) {
    body->isKinematic = true;
    body->useGravity = false;
    body->interpolation = RigidbodyInterpolation::None;
  }
  mesFlyBalloon = true;
  runTimeFlying = 0;
}

void HeroController::RunFlyBalloon() {
  if (!mesFlyBalloon) return;
  Vector3 p = transform->position();
  Vector3 target{p.x, balloonHeight, 0};
  transform->SetPosition(Vector3::MoveTowards(p, target, speedFlying * Time::deltaTime));
  if (transform->position().y < balloonHeight) {
    PlayCameraPitchDown();
    return;
  }
  if (!isFlying) {
    // A new scene is laid below while the runner is up in the sky.
    ::Camera* camera = ::Camera::main();
    if (auto* track = camera ? camera->GetComponent<TerrainController>() : nullptr)
      track->SetNewScene(-1);
    isFlying = true;
  }
  runTimeFlying += Time::deltaTime;
  if (runTimeFlying >= timeFlying) SetFallBalloon();
}

void HeroController::SetFallBalloon() {
  RemoveSpeedSlow();
  isFlying = false;
  checkFalling = true;
  mesFlyBalloon = false;
  SetRigibodyNormal();
  if (CameraController* c = Camera()) c->ResetDeltaPoint();
}

void HeroController::PlayCameraPitchDown() {
  CameraController* c = Camera();
  if (!c) return;
  Vector3 e = c->transform->eulerAngles();
  c->transform->SetEulerAngles({std::max(e.x - 70 * Time::deltaTime, 0.0f), e.y, e.z});
}
