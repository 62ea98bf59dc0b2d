#pragma once
// The game camera: plays its menu animation until the animator reaches "CameraMenuRun", then
// follows the runner at an offset with smoothed position and rotation. The runner changes the
// lag (timeFollow) in jumps and flights; the bonus road parks the camera for a while.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CameraController : public Component {
 public:
  float timeFollow = 0.25f;
  float originTimeFollow = 0.25f;
  Vector3 originDeltaPoint{};
  Vector3 originPoint{};
  Vector3 originAngle{};
  Vector3 deltaPoint{};
  Vector3 deltaAngle{};
  bool mesStartFollow = false;
  Vector3 velocityPoint{}, velocityRotate{};
  Ref<GameObject> objectFollow;
  float heightBasic = -1;
  float heightUnder = -20.7f;
  float numConver = 2.5f;
  float heightMaxAllow = 15;
  bool allowFollow = true;

  void CallStart();
  void SetPointAngle(Vector3 newPoint, Vector3 newAngle, float timeStay, float newTimeFollow);
  void UpdateDeltaPoint(Vector3 addMore) { deltaPoint += addMore; }
  void ResetDeltaPoint() { deltaPoint = originDeltaPoint; }
  void ResetTimeFollow() { timeFollow = originTimeFollow; }
  void SetObjectFollow(GameObject* newObject) { objectFollow = newObject; }
  void ResetPointAngle();
  void StartAllowFollow() { allowFollow = true; }
  void CheckDoneAnimation();
  // The height the camera aims at above the followed object's, after the ceiling adaptation.
  float FollowHeight(float followedY) const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  const MethodTable& Methods() const override;

  // The rig on the current main camera, if there is one.
  static CameraController* Main();
};
