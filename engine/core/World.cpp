#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
World* current = nullptr;
}

World::World() {
  if (current) Log::Error("a second world was created; the first one stops being current");
  current = this;
  Time::Reset();
  scenes_.push_back(std::make_unique<Scene>());
  activeScene_ = scenes_.back().get();
  persistentScene_.name = "DontDestroyOnLoad";
  components_.reserve(1024);
  routines_.reserve(64);
}

World::~World() {
  for (RoutineEntry& r : routines_) r.stopped = true;
  CompactRoutines();
  scheduler_ = Scheduler();
  // Callbacks run while objects are freed may destroy or even create more objects.
  while (!objects_.empty()) {
    for (Scene* scene : {activeScene_, &persistentScene_})
      while (!scene->roots.empty()) Destroy(*scene->roots.front()->gameObject);
    FreeDestroyed();
    for (auto& object : objects_)
      if (!object->transform->parent() && !object->IsDestroyed()) Destroy(*object);
    FreeDestroyed();
  }
  while (!systems_.empty()) systems_.pop_back();
  if (current == this) current = nullptr;
}

World& World::Current() {
  if (!current) {
    Log::Error("no world exists");
    std::abort();
  }
  return *current;
}

bool World::Exists() { return current != nullptr; }

// ---- frame ----

void World::Frame(float frameSeconds) {
  if (frameSeconds < 0) frameSeconds = 0;
  unscaledTime_ += frameSeconds;
  float scaled = std::min(frameSeconds, Time::maximumDeltaTime) * std::max(Time::timeScale, 0.0f);
  time_ += scaled;
  Time::unscaledDeltaTime = frameSeconds;
  Time::unscaledTime = static_cast<float>(unscaledTime_);
  Time::realtimeSinceStartup = Time::unscaledTime;
  Time::deltaTime = scaled;
  Time::time = static_cast<float>(time_);
  ++Time::frameCount;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();

  accumulator_ += scaled;
  const double step = Time::fixedDeltaTime;
  while (step > 0 && accumulator_ + 1e-7 >= step) {
    accumulator_ -= step;
    fixedTime_ += step;
    Time::inFixedTimeStep = true;
    Time::deltaTime = static_cast<float>(step);
    Time::time = Time::fixedTime = static_cast<float>(fixedTime_);
    RunPendingStarts();
    RunPhase(&Component::FixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(static_cast<float>(step));
  }
  Time::inFixedTimeStep = false;
  Time::deltaTime = scaled;
  Time::time = static_cast<float>(time_);

  RunPendingStarts();
  RunPhase(&Component::Update);
  scheduler_.Fire(time_);
  RunRoutines();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(scaled, frameSeconds);
  RunPendingStarts();
  RunPhase(&Component::LateUpdate);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();

  RunTimedDestroys();
  FreeDestroyed();
  FinishSceneLoad();
}

void World::RunPendingStarts() {
  // Starts may add components whose own starts then run in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    c->startQueued_ = false;
    if (c->IsDestroyed() || c->started_ || !c->live_) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStarts_.clear();
}

void World::RunPhase(void (Component::*phase)()) {
  // Components added during the phase wait for their start and the next phase.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c || !c->live_ || !c->started_ || c->IsDestroyed()) continue;
    (c->*phase)();
  }
}

// ---- objects ----

GameObject* World::CreateObject(std::string_view name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(name));
  GameObject* object = owned.get();
  object->worldIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent && !parent->gameObject->IsDestroyed()) {
    object->transform->parent_ = parent;
    parent->children_.push_back(object->transform);
    object->activeInHierarchy_ = parent->gameObject->activeInHierarchy_;
  } else {
    object->scene_ = activeScene_;
    activeScene_->roots.push_back(object->transform);
  }
  return object;
}

Scene* World::SceneOf(const GameObject& object) const {
  const Transform* t = object.transform;
  while (t->parent_) t = t->parent_;
  return t->gameObject->scene_;
}

const std::vector<Transform*>& World::RootTransforms(const GameObject& object) const {
  static const std::vector<Transform*> none;
  Scene* scene = SceneOf(object);
  return scene ? scene->roots : none;
}

void World::DetachFromSiblings(GameObject& object) {
  Transform* t = object.transform;
  std::vector<Transform*>* siblings = nullptr;
  if (t->parent_)
    siblings = &t->parent_->children_;
  else if (object.scene_)
    siblings = &object.scene_->roots;
  if (siblings) siblings->erase(std::remove(siblings->begin(), siblings->end(), t), siblings->end());
  t->parent_ = nullptr;
  object.scene_ = nullptr;
}

void World::Reparent(GameObject& object, GameObject* newParent) {
  Scene* scene = SceneOf(object);
  DetachFromSiblings(object);
  if (newParent) {
    object.transform->parent_ = newParent->transform;
    newParent->transform->children_.push_back(object.transform);
  } else {
    object.scene_ = scene ? scene : activeScene_;
    object.scene_->roots.push_back(object.transform);
  }
  RefreshActivation(object);
}

void World::MoveSibling(GameObject& object, int index) {
  Transform* t = object.transform;
  std::vector<Transform*>& siblings =
      t->parent_ ? t->parent_->children_ : const_cast<std::vector<Transform*>&>(RootTransforms(object));
  auto it = std::find(siblings.begin(), siblings.end(), t);
  if (it == siblings.end()) return;
  siblings.erase(it);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, t);
}

void World::MoveToPersistent(GameObject& root) {
  if (root.transform->parent_) {
    Log::Warning("only a root object can survive scene loads: " + root.name);
    return;
  }
  if (root.scene_ == &persistentScene_) return;
  DetachFromSiblings(root);
  root.scene_ = &persistentScene_;
  persistentScene_.roots.push_back(root.transform);
}

// ---- lifecycle ----

void World::AddComponent(GameObject& object, Component& c) {
  c.gameObject = &object;
  c.transform = object.transform;
  c.sceneIndex_ = components_.size();
  components_.push_back(&c);
  if (buildDepth_ > 0) {
    buildAdded_.push_back(&c);
    return;
  }
  if (!object.activeInHierarchy_) return;
  c.awoken_ = true;
  c.Awake();
  if (c.enabled_ && !c.live_ && !c.IsDestroyed() && object.activeInHierarchy_) GoLive(c);
}

void World::EndBuild(GameObject*) {
  if (--buildDepth_ > 0) return;
  for (size_t i = 0; i < buildAdded_.size(); ++i) {
    Component& c = *buildAdded_[i];
    if (c.IsDestroyed() || c.awoken_ || !c.gameObject->activeInHierarchy_) continue;
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && !c.live_ && !c.IsDestroyed() && c.gameObject->activeInHierarchy_) GoLive(c);
  }
  buildAdded_.clear();
}

void World::GoLive(Component& c) {
  c.live_ = true;
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
  }
  c.OnEnable();
}

void World::GoIdle(Component& c) {
  c.live_ = false;
  c.OnDisable();
}

void World::SetComponentEnabled(Component& c, bool value) {
  if (c.enabled_ == value) return;
  c.enabled_ = value;
  if (!c.awoken_ || buildDepth_ > 0 || c.IsDestroyed()) return;
  if (value && !c.live_ && c.gameObject->activeInHierarchy_)
    GoLive(c);
  else if (!value && c.live_)
    GoIdle(c);
}

void World::RefreshActivation(GameObject& object) {
  Transform* parent = object.transform->parent_;
  bool now = object.activeSelf_ && (!parent || parent->gameObject->activeInHierarchy_);
  bool was = object.activeInHierarchy_;
  object.activeInHierarchy_ = now;
  if (now != was && buildDepth_ == 0 && !object.IsDestroyed()) {
    // Indices, not iterators: callbacks may add components or children.
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      if (!object.activeInHierarchy_) {
        if (c.live_) GoIdle(c);
        continue;
      }
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
      }
      if (c.enabled_ && !c.live_ && !c.IsDestroyed() && object.activeInHierarchy_) GoLive(c);
    }
  }
  for (size_t i = 0; i < object.transform->children_.size(); ++i)
    RefreshActivation(*object.transform->children_[i]->gameObject);
}

// ---- destruction ----

void World::Destroy(GameObject& object, float delay) {
  if (object.IsDestroyed()) return;
  if (delay > 0) {
    timedDestroys_.push_back({time_ + delay, Ref<GameObject>(&object), Ref<Component>()});
    return;
  }
  DetachFromSiblings(object);
  MarkTreeDestroyed(object);
  destroyedObjects_.push_back(&object);
}

void World::Destroy(Component& component, float delay) {
  if (component.IsDestroyed()) return;
  if (delay > 0) {
    timedDestroys_.push_back({time_ + delay, Ref<GameObject>(), Ref<Component>(&component)});
    return;
  }
  scheduler_.Cancel(component);
  StopRoutines(component);
  auto& list = component.gameObject->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it == list.end()) return;
  component.MarkDestroyed();
  destroyedComponents_.push_back(std::move(*it));
  list.erase(it);
}

void World::MarkTreeDestroyed(GameObject& object) {
  for (auto& c : object.components_) {
    scheduler_.Cancel(*c);
    StopRoutines(*c);
    c->MarkDestroyed();
  }
  object.MarkDestroyed();
  for (Transform* child : object.transform->children_) MarkTreeDestroyed(*child->gameObject);
}

void World::RunTimedDestroys() {
  if (timedDestroys_.empty()) return;
  for (size_t i = 0; i < timedDestroys_.size();) {
    TimedDestroy entry = timedDestroys_[i];
    if (entry.due > time_) {
      ++i;
      continue;
    }
    timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
    if (GameObject* o = entry.object.Get()) Destroy(*o);
    if (Component* c = entry.component.Get()) Destroy(*c);
  }
}

void World::FinalizeComponent(Component& c) {
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ComponentFreed(c);
  components_[c.sceneIndex_] = nullptr;
  componentsDirty_ = true;
}

void World::FreeTree(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) FinalizeComponent(*object.components_[i]);
  for (size_t i = 0; i < object.transform->children_.size(); ++i)
    FreeTree(*object.transform->children_[i]->gameObject);
  // Swap-remove from the owner list; the moved object learns its new index.
  size_t index = object.worldIndex_;
  if (index != objects_.size() - 1) {
    std::swap(objects_[index], objects_.back());
    objects_[index]->worldIndex_ = index;
  }
  objects_.pop_back();
}

void World::FreeDestroyed() {
  // Nothing may keep a pointer to memory about to go.
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                      [](Component* c) { return c->IsDestroyed(); }),
                       pendingStarts_.end());
  CompactRoutines();
  while (!destroyedComponents_.empty() || !destroyedObjects_.empty()) {
    freeingComponents_.swap(destroyedComponents_);
    for (auto& c : freeingComponents_) FinalizeComponent(*c);
    freeingComponents_.clear();
    freeingObjects_.swap(destroyedObjects_);
    for (GameObject* o : freeingObjects_) FreeTree(*o);
    freeingObjects_.clear();
  }
  if (componentsDirty_) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
    componentsDirty_ = false;
  }
}

// ---- routines ----

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle || owner.IsDestroyed()) {
    Routine::DestroyFrame(handle);
    return 0;
  }
  RoutineId id = nextRoutineId_++;
  routines_.push_back({handle, &owner, id, false});
  handle.resume();
  if (handle.done()) StopRoutine(id);
  return id;
}

void World::StopRoutine(RoutineId id) {
  for (RoutineEntry& r : routines_)
    if (r.id == id) r.stopped = true;
}

void World::StopRoutines(const Component& owner) {
  for (RoutineEntry& r : routines_)
    if (r.owner == &owner) r.stopped = true;
}

size_t World::RoutineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return !r.stopped; }));
}

void World::RunRoutines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].stopped) continue;
    Routine::Handle h = routines_[i].handle;
    if (Routine::Advance(h)) routines_[i].stopped = true;
  }
  CompactRoutines();
}

void World::CompactRoutines() {
  auto done = std::stable_partition(routines_.begin(), routines_.end(),
                                    [](const RoutineEntry& r) { return !r.stopped; });
  for (auto it = done; it != routines_.end(); ++it) Routine::DestroyFrame(it->handle);
  routines_.erase(done, routines_.end());
}

// ---- scenes ----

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
  pendingLoad_ = nullptr;
  while (!activeScene_->roots.empty()) Destroy(*activeScene_->roots.front()->gameObject);
  FreeDestroyed();
  scenes_.clear();
  scenes_.push_back(std::make_unique<Scene>());
  activeScene_ = scenes_.back().get();
  activeScene_->name = pendingLoadName_;
  if (const SceneManager::Builder* build = SceneManager::Find(pendingLoadName_)) {
    BeginBuild();
    (*build)();
    EndBuild(nullptr);
  }
  load->progress = 1;
  load->isDone = true;
}

// ---- engine-wide operations ----

void Destroy(GameObject* object, float delay) {
  if (object) World::Current().Destroy(*object, delay);
}

void Destroy(Component* component, float delay) {
  if (component) World::Current().Destroy(*component, delay);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) World::Current().MoveToPersistent(*object);
}
