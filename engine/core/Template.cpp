/*
 * Stores recipes by name and turns them into object trees in the current world. Each way of
 * instantiating creates the root, runs the recipe and settles the placement between BeginBuild and
 * EndBuild, so components wake with their final fields and position.
 */
#include "engine/core/Template.h"

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {
// A deque keeps registered templates at stable addresses.
std::deque<Template>& Registry() {
  static std::deque<Template> templates;
  return templates;
}

GameObject* Build(const Template& recipe, Transform* parent) {
  World& world = World::Current();
  world.BeginBuild();
  GameObject* root = world.CreateObject(recipe.name + "(Clone)", parent);
  if (recipe.build) recipe.build(*root);
  world.EndBuild(root);
  return root;
}
}  // namespace

const Template& Templates::Register(Template recipe) {
  // Overwriting in place keeps references from earlier calls valid; they then see the new recipe.
  for (Template& t : Registry())
    if (t.name == recipe.name) return t = std::move(recipe);
  Registry().push_back(std::move(recipe));
  return Registry().back();
}

const Template* Templates::Find(std::string_view name) {
  for (const Template& t : Registry())
    if (t.name == name) return &t;
  return nullptr;
}

GameObject* Instantiate(const Template& recipe, Transform* parent, bool instantiateInWorldSpace) {
  // Without a parent, local and world placement are the same, so the plain path serves both.
  if (!instantiateInWorldSpace || !parent) return Build(recipe, parent);
  World& world = World::Current();
  world.BeginBuild();
  // The root is built without a parent so that the recipe's local values are world values.
  // SetParent then converts them to the parent's space before anything wakes.
  GameObject* root = world.CreateObject(recipe.name + "(Clone)", nullptr);
  if (recipe.build) recipe.build(*root);
  root->transform->SetParent(parent, true);
  world.EndBuild(root);
  return root;
}

GameObject* Instantiate(const Template& recipe, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  World& world = World::Current();
  world.BeginBuild();
  GameObject* root = world.CreateObject(recipe.name + "(Clone)", parent);
  if (recipe.build) recipe.build(*root);
  // Set after the recipe has run, so these world values override any root placement the recipe
  // chose.
  root->transform->SetPosition(position);
  root->transform->SetRotation(rotation);
  world.EndBuild(root);
  return root;
}
