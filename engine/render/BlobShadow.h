#pragma once
// The runner's blob shadow: a soft dark disc on a flat quad facing up, drawn transparent and
// bent with the world. The game places it on the ground under the runner each frame.

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class GameObject;
class Transform;

struct BlobShadow {
  // A new shadow object size x size units under parent (or at the root).
  static GameObject* Create(Transform* parent = nullptr, float size = 1.6f);
  // Shared by every shadow: a 1 x 1 quad in the x-z plane facing +y, and the disc material.
  static const MeshPtr& FlatQuad();
  static const MaterialPtr& SharedMaterial();
  // A disc fading from opacity at the centre to nothing at the edge.
  static Image Disc(int size, float opacity);
};
