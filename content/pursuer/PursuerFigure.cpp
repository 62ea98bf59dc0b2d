/*
 * Dresses the heroes' figure as a police officer. BuildPursuerFigure has the hero rig built in the
 * colours of Uniform, enlarges it, and then fixes extra pieces to its head, chest and hips. As
 * they hang on bones, the pieces follow whatever clip moves the rig.
 */
#include "content/pursuer/PursuerFigure.h"

#include <memory>

#include "content/heroes/HeroFigure.h"

namespace {
MaterialPtr Paint(const char* name, Color c) {
  return std::make_shared<Material>(name, c);
}

// The name must be a bone of the rig, since the result goes straight to AddRigMesh.
Transform* Bone(GameObject& model, const char* name) {
  return model.transform->FindDeep(name);
}

const HeroLook& Uniform() {
  // Designated initialisers have to keep the order in which HeroLook declares its fields.
  static const HeroLook look{.skin = {0.93f, 0.74f, 0.58f},
                             .shirt = {0.16f, 0.24f, 0.52f},
                             .trousers = {0.08f, 0.1f, 0.24f},
                             .shoes = {0.07f, 0.07f, 0.08f},
                             .hair = {0.2f, 0.13f, 0.07f},
                             .cap = {0.05f, 0.05f, 0.07f}};  // the cap's peak
  return look;
}
}  // namespace

GameObject* BuildPursuerFigure(Transform* parent) {
  GameObject* model = BuildHeroFigure(parent, Uniform());
  // The scale is on the model above the bones, so the pieces below are sized in the rig's own
  // units and grow with it.
  model->transform->localScale = {1.12f, 1.08f, 1.12f};
  MaterialPtr navy = Paint("PoliceNavy", {0.1f, 0.14f, 0.32f});
  MaterialPtr white = Paint("PoliceBand", {0.95f, 0.95f, 0.95f});
  MaterialPtr gold = Paint("PoliceGold", {1.0f, 0.8f, 0.15f});
  MaterialPtr black = Paint("PoliceBlack", {0.05f, 0.05f, 0.06f});
  MaterialPtr hair = Paint("PoliceMoustache", Uniform().hair);

  // The peaked cap over the rig's own cap, whose peak stays in front.
  Transform* head = Bone(*model, HeroBones::head);
  AddRigMesh(head, Mesh::Cylinder(0.245f, 0.13f, 12), navy, {0, 0.38f, 0});
  // Narrower than the crown, the band shows only where it hangs lower, from 0.295 to 0.315.
  AddRigMesh(head, Mesh::Cylinder(0.235f, 0.05f, 12), white, {0, 0.32f, 0});
  AddRigMesh(head, Mesh::Box({0.08f, 0.08f, 0.02f}), gold, {0, 0.38f, 0.245f});
  AddRigMesh(head, Mesh::Box({0.32f, 0.06f, 0.05f}), black, {0, 0.2f, 0.19f});
  AddRigMesh(head, Mesh::Box({0.17f, 0.04f, 0.04f}), hair, {0, 0.1f, 0.185f});

  Transform* chest = Bone(*model, HeroBones::chest);
  AddRigMesh(chest, Mesh::Box({0.07f, 0.24f, 0.02f}), black, {0, 0.12f, 0.145f});
  AddRigMesh(chest, Mesh::Box({0.09f, 0.1f, 0.02f}), gold, {-0.14f, 0.2f, 0.145f});

  Transform* hips = Bone(*model, HeroBones::hips);
  AddRigMesh(hips, Mesh::Box({0.45f, 0.08f, 0.27f}), black, {0, 0.07f, 0});
  // The belt's front is at 0.135, so this plate stands out by 0.015.
  AddRigMesh(hips, Mesh::Box({0.09f, 0.065f, 0.02f}), gold, {0, 0.07f, 0.14f});
  AddRigMesh(hips, Mesh::Cylinder(0.035f, 0.4f, 6), black, {0.26f, -0.1f, 0.03f});
  return model;
}
