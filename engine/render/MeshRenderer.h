#pragma once
// Draws a mesh with a material at its object's placement. The object's layer is its render
// layer: a camera draws the layers in its culling mask.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

  MeshPtr mesh;
  MaterialPtr material;
  bool castShadows = false;
};
