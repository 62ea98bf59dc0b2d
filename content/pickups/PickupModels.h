#pragma once
// The looks of the pickups: low-poly figures of coloured primitives merged into one mesh each,
// in the strong colours of the heroes, centred on their own middle so that they spin in place.
// One mesh per look, shared by every copy.

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "state/TypeItems.h"

struct PickupModels {
  // The look of a kind, or nullptr for the kinds that are never seen (missions and challenge take
  // theirs from the mission data, the gate and the tunnel markers are invisible).
  static MeshPtr Look(TypeItems kind);
  // The mission kinds in the order the score server numbers them: star, gem, crown, heart, bolt.
  static constexpr int kMissionKinds = 5;
  static MeshPtr MissionLook(int kind);  // nullptr outside 0..kMissionKinds-1
  // A challenge letter's tile, 'A'..'Z'; nullptr for anything else.
  static MeshPtr LetterLook(char letter);
  // The material every look is drawn with: the colours are in the vertices.
  static MaterialPtr Paint();
};
