#pragma once
// The pickup objects: a pickup record with its trigger on the root and, as the first child, the
// spinning look. Mission and challenge pickups have no look of their own: the mission data
// names the model they show, one of the mission-kind and letter models registered here.

#include "engine/core/GameObject.h"
#include "state/TypeItems.h"

struct Template;

struct PickupObjects {
  // A pickup of the kind under parent, at its local origin; heightItem for the ones taken in the
  // air. The name is the kind's ("Coin", "Magnet", ...).
  static GameObject* Build(Transform* parent, TypeItems kind, bool heightItem = false);
  // The height above the track of a kind's centre when it stands on the ground.
  static float GroundHeight(TypeItems kind);
  // Where a ground piece's trigger sits above its origin.
  static constexpr float kGroundTouchHeight = 0.7f;
  // The radius of the part the runner touches.
  static float TouchRadius(TypeItems kind);
  // The model a mission kind (0..4) or a letter ('A'..'Z') pickup shows; nullptr outside.
  static const Template* MissionModel(int kind);
  static const Template* LetterModel(char letter);
  static const char* KindName(TypeItems kind);
};
