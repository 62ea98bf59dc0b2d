/*
 * Keeps one process-wide table of scene builders by name and passes loading and the active scene
 * name on to the current world. Registering and looking up need no world; LoadSceneAsync and
 * activeSceneName do, because World::Current() aborts without one.
 */
#include "engine/core/Scene.h"

#include <map>

#include "engine/core/World.h"

namespace {
std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
  // Built on first use, so registration during static initialization finds it ready.
  static std::map<std::string, SceneManager::Builder, std::less<>> builders;
  return builders;
}
}  // namespace

void SceneManager::Register(std::string_view name, Builder build) {
  // A repeated name replaces the earlier builder.
  Builders()[std::string(name)] = std::move(build);
}

bool SceneManager::Has(std::string_view name) {
  return Builders().find(name) != Builders().end();
}

const SceneManager::Builder* SceneManager::Find(std::string_view name) {
  auto it = Builders().find(name);
  return it == Builders().end() ? nullptr : &it->second;
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name) {
  return World::Current().LoadScene(name);
}

const std::string& SceneManager::activeSceneName() {
  return World::Current().activeScene().name;
}
