#pragma once
// Small pieces every track builder uses: shared materials, child objects, boxes scaled by their
// transform (the shape colliders take), and a deterministic dice for designs.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class BarrierInformation;

// Small deterministic generator, so a design looks the same in every copy and every run.
struct Dice {
  unsigned state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
  int Pick(size_t n) {
    return static_cast<int>(Next() * static_cast<float>(n)) % static_cast<int>(n);
  }
};

Color Shade(Color c, float f);
MaterialPtr VertexColourMaterial();
MaterialPtr ColourMaterial(const std::string& name, Color colour);
GameObject* Child(GameObject& parent, const char* name);
void AddRenderer(GameObject& object, MeshPtr mesh, MaterialPtr material);
// A drawn unit box scaled by its transform, standing on the ground (no underside).
GameObject* ScaledBox(GameObject& parent, const char* name, Vector3 center, Vector3 size,
                      MaterialPtr material);
// An undrawn unit-box collider with a centred pivot, scaled by its transform, on a layer.
GameObject* ColliderBox(GameObject& parent, const char* name, Vector3 center, Vector3 size,
                        const char* layer, Quaternion rotation = Quaternion::identity());
// The same with a barrier record whose parentBarrier is owner.
BarrierInformation* BarrierBox(GameObject& parent, GameObject& owner, const char* name,
                               Vector3 center, Vector3 size, const char* layer,
                               Quaternion rotation = Quaternion::identity());
