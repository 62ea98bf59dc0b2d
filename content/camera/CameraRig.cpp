/*
 * Assembles the camera object in code: lens settings, an animator for the menu views and the
 * follow rig. The clips drive the camera's local position and angles, and the swing ends on the
 * same offset and pitch that the rig is given, so the hand-over has no jump. Both sides read these
 * numbers from the CameraRig constants, which keeps them equal.
 */
#include "content/camera/CameraRig.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "runner/CameraController.h"

namespace {
std::shared_ptr<AnimationClip> Placement(const char* name, WrapMode wrap,
                                         const std::vector<std::pair<float, Vector3>>& position,
                                         const std::vector<std::pair<float, Vector3>>& angles) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->wrapMode = wrap;
  clip->SetVectorCurve("", AnimatedProperties::LocalPosition, position);
  clip->SetVectorCurve("", AnimatedProperties::LocalEulerAngles, angles);
  return clip;
}

AnimatorControllerPtr MenuController() {
  const Vector3 front{0, 2.6f, 6.5f}, frontAngles{12, 180, 0};
  const Vector3 behind{0, CameraRig::followHeight, CameraRig::followBack};
  // The yaw is written as 360, not 0, so the swing keeps turning one way: 180, 270, 360. Ending on
  // 0 would turn the camera back through 270 degrees in the last half second.
  const Vector3 behindAngles{CameraRig::followPitch, 360, 0};
  auto c = std::make_shared<AnimatorController>();
  c->name = "CameraMenu";
  // The menu view drifts a little so the page never looks frozen.
  c->AddState("CameraMenuIdle",
              Placement("CameraMenuIdle", WrapMode::Loop,
                        {{0, front}, {3, front + Vector3{0.4f, 0.2f, 0}}, {6, front}},
                        {{0, frontAngles}, {3, frontAngles + Vector3{0, 4, 0}}, {6, frontAngles}}));
  std::shared_ptr<AnimationClip> play = Placement(
      "CameraMenuPlay", WrapMode::Once, {{0, front}, {0.5f, {6.5f, 4, 0}}, {1.0f, behind}},
      {{0, frontAngles}, {0.5f, {14, 270, 0}}, {1.0f, behindAngles}});
  // The main page's start animation begins as the camera swings round.
  play->AddEvent(0, "StartMainGame");
  c->AddState("CameraMenuPlay", play);
  c->AddState("CameraMenuRun",
              Placement("CameraMenuRun", WrapMode::Once, {{0, behind}}, {{0, behindAngles}}));
  c->AddTransition("CameraMenuIdle", "TriPlay", "CameraMenuPlay");
  // This change needs no trigger: it follows when the one-second swing has played out.
  c->AddEndTransition("CameraMenuPlay", "CameraMenuRun");
  c->AddAnyStateTransition("TriReset", "CameraMenuIdle");
  return c;
}
}  // namespace

GameObject* CameraRig::Build(Transform* parent) {
  GameObject* cam = GameObject::Create("MainCamera", parent);
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 62;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 400;
  auto* animator = cam->AddComponent<Animator>();
  animator->SetController(MenuController());
  auto* rig = cam->AddComponent<CameraController>();
  rig->originPoint = {0, followHeight, followBack};
  rig->originAngle = {followPitch, 0, 0};
  rig->timeFollow = 0.12f;
  return cam;
}
