/*
 * Builds the hero as a tree of empty joints with simple meshes hung on them. A joint's position is
 * given in the space of its parent joint, so turning one carries everything below it: the chest
 * takes the neck and arms along, the hips take the whole body. Mesh offsets and scales sit on
 * separate leaf objects, which leaves the joints unscaled and free for clips to turn.
 */
#include "content/heroes/HeroFigure.h"

#include <memory>

#include "engine/render/MeshRenderer.h"

namespace {
// Makes a new material per call, so figures don't share colours. Within one figure the pieces of a
// garment share it: changing the shirt material recolours torso and upper arms together.
MaterialPtr Paint(const char* name, Color c) {
  return std::make_shared<Material>(name, c);
}

// A joint: an empty pivot at the joint with the limb's mesh hanging below (or above) it.
GameObject* Joint(const char* name, Transform* parent, Vector3 at) {
  GameObject* j = GameObject::Create(name, parent);
  j->transform->localPosition = at;
  return j;
}

// Left and right differ in the sign of the shoulder's x and in the joint names. Each mesh reaches
// from its joint to about the next one: the upper arm is 0.38 long and centred at -0.17, so it
// ends at -0.36, where the elbow sits. Change a length and the next joint must move with it.
void Arm(Transform* chest, bool left, MaterialPtr shirt, MaterialPtr skin) {
  float side = left ? -1.0f : 1.0f;
  GameObject* upper =
      Joint(left ? HeroBones::upperArmL : HeroBones::upperArmR, chest, {side * 0.3f, 0.28f, 0});
  AddRigMesh(upper->transform, Mesh::Box({0.16f, 0.38f, 0.16f}), shirt, {0, -0.17f, 0});
  GameObject* lower =
      Joint(left ? HeroBones::lowerArmL : HeroBones::lowerArmR, upper->transform, {0, -0.36f, 0});
  AddRigMesh(lower->transform, Mesh::Box({0.13f, 0.34f, 0.13f}), skin, {0, -0.16f, 0});
  GameObject* hand =
      Joint(left ? HeroBones::handL : HeroBones::handR, lower->transform, {0, -0.34f, 0});
  AddRigMesh(hand->transform, Mesh::Sphere(0.09f, 4, 6), skin, {0, -0.04f, 0});
}

// The drops add up to the hips height: 1.02 - 0.04 - 0.48 - 0.46 leaves the ankle 0.04 above the
// figure's origin. Longer legs need higher hips here and in the poses.
void Leg(Transform* hips, bool left, MaterialPtr trousers, MaterialPtr shoes) {
  float side = left ? -1.0f : 1.0f;
  GameObject* upper =
      Joint(left ? HeroBones::upperLegL : HeroBones::upperLegR, hips, {side * 0.14f, -0.04f, 0});
  AddRigMesh(upper->transform, Mesh::Box({0.2f, 0.5f, 0.2f}), trousers, {0, -0.24f, 0});
  GameObject* lower =
      Joint(left ? HeroBones::lowerLegL : HeroBones::lowerLegR, upper->transform, {0, -0.48f, 0});
  AddRigMesh(lower->transform, Mesh::Box({0.17f, 0.46f, 0.17f}), trousers, {0, -0.22f, 0});
  GameObject* foot =
      Joint(left ? HeroBones::footL : HeroBones::footR, lower->transform, {0, -0.46f, 0});
  AddRigMesh(foot->transform, Mesh::Box({0.18f, 0.1f, 0.32f}), shoes, {0, -0.04f, 0.07f});
}
}  // namespace

GameObject* AddRigMesh(Transform* joint, MeshPtr mesh, MaterialPtr paint, Vector3 offset,
                       Vector3 scale) {
  GameObject* m = GameObject::Create("Mesh", joint);
  m->transform->localPosition = offset;
  m->transform->localScale = scale;
  m->AddComponent<MeshRenderer>(std::move(mesh), std::move(paint));
  return m;
}

GameObject* BuildHeroFigure(Transform* parent, const HeroLook& look) {
  MaterialPtr skin = Paint("HeroSkin", look.skin), shirt = Paint("HeroShirt", look.shirt);
  MaterialPtr trousers = Paint("HeroTrousers", look.trousers),
              shoes = Paint("HeroShoes", look.shoes);
  MaterialPtr hair = Paint("HeroHair", look.hair), cap = Paint("HeroCap", look.cap);

  GameObject* model = GameObject::Create("Model", parent);
  // The poses count from this same height: HeroMotions::Crouch starts at 1.02 and lowers the hips
  // from there.
  GameObject* hips = Joint(HeroBones::hips, model->transform, {0, 1.02f, 0});
  AddRigMesh(hips->transform, Mesh::Box({0.42f, 0.2f, 0.24f}), trousers, {0, 0, 0});
  GameObject* spine = Joint(HeroBones::spine, hips->transform, {0, 0.1f, 0});
  AddRigMesh(spine->transform, Mesh::Box({0.4f, 0.26f, 0.24f}), shirt, {0, 0.13f, 0});
  GameObject* chest = Joint(HeroBones::chest, spine->transform, {0, 0.26f, 0});
  AddRigMesh(chest->transform, Mesh::Box({0.5f, 0.32f, 0.28f}), shirt, {0, 0.14f, 0});
  GameObject* neck = Joint(HeroBones::neck, chest->transform, {0, 0.3f, 0});
  AddRigMesh(neck->transform, Mesh::Cylinder(0.07f, 0.1f, 6), skin, {0, 0.04f, 0});
  GameObject* head = Joint(HeroBones::head, neck->transform, {0, 0.1f, 0});
  AddRigMesh(head->transform, Mesh::Sphere(0.2f, 6, 8), skin, {0, 0.17f, 0});
  // The hair is a slightly larger sphere, flattened and shifted up and back. Its front reaches
  // 0.175 against the head's 0.2, so the face stays clear.
  AddRigMesh(head->transform, Mesh::Sphere(0.205f, 6, 8), hair, {0, 0.2f, -0.03f}, {1, 0.85f, 1});
  AddRigMesh(head->transform, Mesh::Cylinder(0.21f, 0.08f, 10), cap, {0, 0.32f, 0});
  // The peak of the cap: it reaches to 0.29 in front, 0.08 beyond the cap's edge.
  AddRigMesh(head->transform, Mesh::Box({0.3f, 0.03f, 0.18f}), cap, {0, 0.3f, 0.2f});
  Arm(chest->transform, true, shirt, skin);
  Arm(chest->transform, false, shirt, skin);
  Leg(hips->transform, true, trousers, shoes);
  Leg(hips->transform, false, trousers, shoes);
  return model;
}
