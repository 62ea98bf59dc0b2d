// Loading a scene by name at the end of the frame; the persistent scene survives.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

// Records the request alone; FinishSceneLoad carries it out. The world owns the operation, so the
// returned pointer is borrowed.
AsyncOperation* World::LoadScene(std::string_view name) {
  if (!SceneManager::Has(name)) {
    Log::Warning("no scene named " + std::string(name));
    return nullptr;
  }
  loads_.push_back(std::make_unique<AsyncOperation>());
  pendingLoad_ = loads_.back().get();
  pendingLoadName_ = std::string(name);
  return pendingLoad_;
}

void World::FinishSceneLoad() {
  if (!pendingLoad_) return;
  AsyncOperation* load = pendingLoad_;
  // Cleared first, so a LoadScene called by the new scene's builder stays pending for the next
  // call.
  pendingLoad_ = nullptr;
  while (!activeScene_->roots.empty()) Destroy(*activeScene_->roots.front()->gameObject);
  FreeDestroyed();
  scenes_.clear();
  scenes_.push_back(std::make_unique<Scene>());
  activeScene_ = scenes_.back().get();
  activeScene_->name = pendingLoadName_;
  if (const SceneManager::Builder* build = SceneManager::Find(pendingLoadName_)) {
    // Inside a build, Awake waits until the builder has made the whole scene.
    BeginBuild();
    (*build)();
    EndBuild(nullptr);
  }
  load->progress = 1;
  load->isDone = true;
}
