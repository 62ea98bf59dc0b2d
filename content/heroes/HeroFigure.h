#pragma once
// The shared rig of every hero: a low-poly figure whose joints are named child objects, so clips
// animate the joints and accessories attach to a bone by name. The figure stands on its origin
// facing +z, about 2.2 units tall.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// Colours are what tells heroes apart on the one rig.
struct HeroLook {
  Color skin{0.96f, 0.78f, 0.62f};
  Color shirt{1.0f, 0.45f, 0.1f};
  Color trousers{0.15f, 0.3f, 0.75f};
  Color shoes{0.95f, 0.95f, 0.95f};
  Color hair{0.25f, 0.15f, 0.08f};
  Color cap{0.9f, 0.12f, 0.15f};
};

// Joint names, from the root of the figure down.
struct HeroBones {
  static constexpr const char* hips = "Hips";
  static constexpr const char* spine = "Spine";
  static constexpr const char* chest = "Chest";
  static constexpr const char* neck = "Neck";
  static constexpr const char* head = "Head";
  static constexpr const char* upperArmL = "UpperArmL";
  static constexpr const char* lowerArmL = "LowerArmL";
  static constexpr const char* handL = "HandL";
  static constexpr const char* upperArmR = "UpperArmR";
  static constexpr const char* lowerArmR = "LowerArmR";
  static constexpr const char* handR = "HandR";
  static constexpr const char* upperLegL = "UpperLegL";
  static constexpr const char* lowerLegL = "LowerLegL";
  static constexpr const char* footL = "FootL";
  static constexpr const char* upperLegR = "UpperLegR";
  static constexpr const char* lowerLegR = "LowerLegR";
  static constexpr const char* footR = "FootR";
};

// Builds the figure under parent as an object named "Model"; returns it.
GameObject* BuildHeroFigure(Transform* parent, const HeroLook& look);
// Hangs a piece of the figure on a joint ("Mesh", at offset in the joint's space), so it moves
// with the joint; figures on the rig add their own clothes and gear with it.
GameObject* AddRigMesh(Transform* joint, MeshPtr mesh, MaterialPtr paint, Vector3 offset,
                       Vector3 scale = {1, 1, 1});
