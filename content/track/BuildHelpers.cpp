#include "content/track/BuildHelpers.h"

#include <map>
#include <memory>

#include "content/track/MeshBuilder.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "track/BarrierInformation.h"

Color Shade(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

MaterialPtr VertexColourMaterial() {
  static MaterialPtr material = std::make_shared<Material>("TrackVertexColour", Color::white());
  return material;
}

MaterialPtr ColourMaterial(const std::string& name, Color colour) {
  static std::map<std::string, MaterialPtr> cache;
  MaterialPtr& m = cache[name];
  if (!m) m = std::make_shared<Material>(name, colour);
  return m;
}

GameObject* Child(GameObject& parent, const char* name) {
  return GameObject::Create(name, parent.transform);
}

void AddRenderer(GameObject& object, MeshPtr mesh, MaterialPtr material) {
  object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

GameObject* ScaledBox(GameObject& parent, const char* name, Vector3 center, Vector3 size,
                      MaterialPtr material) {
  // Sliced along z so that the curved world can bend the long ground and walls. All of them
  // share the one mesh, so they are drawn together whatever their colours: the ground's sides
  // and the walls' outer faces, never seen, are kept for that.
  static const MeshPtr unit = MeshBuilder::SlicedUnitBox(12, BoxFaces::Standing());
  GameObject* box = Child(parent, name);
  box->transform->localPosition = center;
  box->transform->localScale = size;
  AddRenderer(*box, unit, std::move(material));
  return box;
}

GameObject* ColliderBox(GameObject& parent, const char* name, Vector3 center, Vector3 size,
                        const char* layer, Quaternion rotation) {
  GameObject* box = Child(parent, name);
  box->transform->localPosition = center;
  box->transform->localScale = size;
  box->transform->localRotation = rotation;
  box->layer = LayerMask::NameToLayer(layer);
  box->AddComponent<BoxCollider>();
  return box;
}

BarrierInformation* BarrierBox(GameObject& parent, GameObject& owner, const char* name,
                               Vector3 center, Vector3 size, const char* layer,
                               Quaternion rotation) {
  GameObject* box = ColliderBox(parent, name, center, size, layer, rotation);
  auto* record = box->AddComponent<BarrierInformation>();
  record->parentBarrier = &owner;
  return record;
}
