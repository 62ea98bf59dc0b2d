/*
 * Builds the police car from boxes and cylinders. Body, Wheels and LightBar append their parts to
 * one shared MeshBuilder, and BuildPoliceCar then puts the finished mesh on a child of the given
 * root. The colours travel in the vertices, so a single material draws the whole car.
 */
#include "content/pursuer/PoliceCar.h"

#include "content/track/BuildHelpers.h"
#include "content/track/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr Color kWhite{0.95f, 0.95f, 0.97f}, kBlack{0.08f, 0.08f, 0.1f};
constexpr Color kGlass{0.18f, 0.24f, 0.32f}, kTyre{0.05f, 0.05f, 0.05f};
constexpr Color kChrome{0.7f, 0.72f, 0.75f}, kRed{0.95f, 0.1f, 0.1f}, kBlue{0.1f, 0.3f, 1.0f};
constexpr Color kLamp{1.0f, 0.97f, 0.8f}, kGold{1.0f, 0.8f, 0.15f};

void Wheels(MeshBuilder& car) {
  const MeshPtr tyre = Mesh::Cylinder(0.5f, 1, 12);
  const Quaternion onSide = Quaternion::Euler({0, 0, 90});
  for (float x : {-0.88f, 0.88f})
    for (float z : {-1.4f, 1.45f}) {
      // The scale makes the tyre 0.84 across and 0.3 wide before it is turned on its side; its
      // radius of 0.42 equals its height, so it just touches the ground.
      car.Add(*tyre, {x, 0.42f, z}, {0.84f, 0.3f, 0.84f}, kTyre, onSide);
      // As wide as the tyre, the hub is moved out by about 0.018 to show beyond its face.
      car.Add(*tyre, {x * 1.02f, 0.42f, z}, {0.42f, 0.3f, 0.42f}, kChrome, onSide);
    }
}

void Body(MeshBuilder& car) {
  car.Box({0, 0.55f, 0}, {1.9f, 0.42f, 4.5f}, kBlack);        // lower body
  car.Box({0, 0.9f, 0}, {1.9f, 0.3f, 4.4f}, kWhite);          // doors and wings
  // The extra 0.02 of width lifts the stripe 0.01 off each door; at equal width the faces would
  // coincide and flicker.
  car.Box({0, 0.92f, 0.2f}, {1.92f, 0.1f, 1.6f}, kBlack);     // the stripe on the doors
  car.Box({0.97f, 0.86f, 0.2f}, {0.02f, 0.2f, 0.2f}, kGold);  // door badges
  car.Box({-0.97f, 0.86f, 0.2f}, {0.02f, 0.2f, 0.2f}, kGold);
  car.Box({0, 1.35f, -0.25f}, {1.7f, 0.6f, 2.3f}, kWhite);   // cabin
  car.Box({0, 1.37f, -0.25f}, {1.74f, 0.4f, 2.0f}, kGlass);  // side windows
  car.Box({0, 1.35f, 0.9f}, {1.6f, 0.45f, 0.06f}, kGlass);   // windscreen
  car.Box({0, 1.35f, -1.4f}, {1.6f, 0.42f, 0.06f}, kGlass);  // rear window
  car.Box({0, 0.5f, 2.27f}, {1.95f, 0.16f, 0.1f}, kChrome);  // bumpers
  car.Box({0, 0.5f, -2.27f}, {1.95f, 0.16f, 0.1f}, kChrome);
  for (float x : {-0.7f, 0.7f}) {
    car.Box({x, 0.85f, 2.22f}, {0.35f, 0.14f, 0.04f}, kLamp);
    car.Box({x, 0.85f, -2.22f}, {0.35f, 0.14f, 0.04f}, kRed);
  }
}

void LightBar(MeshBuilder& car) {
  // The cabin's roof is at 1.35 + 0.3 = 1.65, which is where this base begins.
  car.Box({0, 1.69f, -0.2f}, {1.3f, 0.08f, 0.34f}, kBlack);
  car.Box({-0.33f, 1.79f, -0.2f}, {0.6f, 0.14f, 0.3f}, kRed);
  car.Box({0.33f, 1.79f, -0.2f}, {0.6f, 0.14f, 0.3f}, kBlue);
}
}  // namespace

void BuildPoliceCar(GameObject& root) {
  MeshBuilder car;
  Body(car);
  Wheels(car);
  LightBar(car);
  AddRenderer(*Child(root, "Body"), car.Build("PoliceCar"), VertexColourMaterial());
}
