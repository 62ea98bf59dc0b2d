#pragma once
// The game camera: a "MainCamera" object with the camera, its follow rig and the menu animation.
// The menu shows the hero from the front; "TriPlay" swings the camera round behind the runner and
// ends in the state "CameraMenuRun", where the rig takes over; "TriReset" returns to the menu view.

class GameObject;
class Transform;

struct CameraRig {
  static GameObject* Build(Transform* parent);
  // Where the rig follows the runner from, relative to it, and its rotation.
  static constexpr float followHeight = 5.5f;
  static constexpr float followBack = -9.0f;
  static constexpr float followPitch = 16.0f;
};
