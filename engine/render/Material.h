#pragma once
// How a surface looks: a main colour (with alpha), an optional texture, lit by the one
// directional light plus ambient or unlit, and named float properties ("_Rotation" of the sky).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

class Material {
 public:
  explicit Material(std::string materialName = {}, Color mainColor = Color::white())
      : name(std::move(materialName)), color(mainColor) {}

  std::string name;
  Color color = Color::white();
  TexturePtr mainTexture;
  bool lit = true;
  bool transparent = false;  // drawn after opaque surfaces, blended by alpha
  bool curved = true;        // bent by the curved-world effect (every world material is)
  bool fog = true;

  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property, float fallback = 0) const;
  bool HasFloat(std::string_view property) const;

 private:
  std::vector<std::pair<std::string, float>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

inline void Material::SetFloat(std::string_view property, float value) {
  for (auto& [name, v] : floats_)
    if (name == property) {
      v = value;
      return;
    }
  floats_.emplace_back(std::string(property), value);
}

inline float Material::GetFloat(std::string_view property, float fallback) const {
  for (const auto& [name, v] : floats_)
    if (name == property) return v;
  return fallback;
}

inline bool Material::HasFloat(std::string_view property) const {
  for (const auto& p : floats_)
    if (p.first == property) return true;
  return false;
}
