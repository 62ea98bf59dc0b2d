#pragma once
// The world owns every game object and runs the frame. Order inside a frame:
//   1. systems' BeginFrame (input events)
//   2. 0..n physics steps, each: pending starts, FixedUpdate, systems' PhysicsStep
//      (simulation, then contact and trigger callbacks)
//   3. pending starts, Update
//   4. delayed calls that are due (due-time order, ties in scheduling order)
//   5. routines that are due
//   6. systems' Animate (animation sampling and animation events)
//   7. pending starts, LateUpdate
//   8. systems' Render
//   9. timed destroys that are due, then the destroy queue is freed; a pending scene load runs
// Within a phase components run in scene order (the order they were added).
// At timeScale 0 no physics step runs and scaled timers stand still; updates still run.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

// A subsystem that takes part in the frame (physics, animation, rendering, input).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void BeginFrame() {}
  virtual void PhysicsStep(float step) {}
  virtual void Animate(float deltaTime, float unscaledDeltaTime) {}
  virtual void Render() {}
  // A component is about to be freed (after its OnDestroy); drop every pointer to it.
  virtual void ComponentFreed(Component& component) {}
  // Systems take each hook in order of this value, then in the order they were added; the one
  // that draws the picture others prepared in their Render (the UI's overlay) comes last.
  virtual int order() const { return 0; }
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that is running; exactly one exists at a time.
  static World& Current();
  static bool Exists();

  // One frame of unscaled length frameSeconds.
  void Frame(float frameSeconds);

  // The world owns its systems and frees them after every object, in reverse order of adding.
  // A system may be added from inside a phase (by code a system calls back); it joins at once.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& system = *owned;
    auto at = systems_.begin();
    while (at != systems_.end() && (*at)->order() <= system.order()) ++at;
    systems_.insert(at, std::move(owned));
    return system;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* match = dynamic_cast<T*>(s.get())) return match;
    return nullptr;
  }

  GameObject* CreateObject(std::string_view name, Transform* parent);
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component, float delay = 0);
  // Frees what was destroyed; the frame does this at its end.
  void FreeDestroyed();

  // Template and scene building: components added meanwhile wake when the outermost build ends.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild(GameObject* root);

  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return persistentScene_; }
  void MoveToPersistent(GameObject& root);
  // Requests a scene by name; it replaces the active scene at the end of this frame.
  AsyncOperation* LoadScene(std::string_view name);
  const std::vector<Transform*>& RootTransforms(const GameObject& object) const;

  Scheduler& scheduler() { return scheduler_; }
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  size_t RoutineCount() const;

  // Hierarchy changes (used by Transform).
  void Reparent(GameObject& object, GameObject* newParent);
  void MoveSibling(GameObject& object, int index);
  // Activation changes (used by GameObject and Component).
  void RefreshActivation(GameObject& object);
  void SetComponentEnabled(Component& component, bool value);
  void AddComponent(GameObject& object, Component& component);

  size_t ObjectCount() const { return objects_.size(); }
  double time() const { return time_; }
  // Visits every object of every loaded scene, depth-first in child order.
  template <class F>
  void ForEachObject(F&& visit) const {
    for (const Scene* scene : {static_cast<const Scene*>(activeScene_), &persistentScene_})
      for (Transform* root : scene->roots) VisitTree(root, visit);
  }

 private:
  template <class F>
  static void VisitTree(Transform* t, F& visit) {
    visit(*t->gameObject);
    for (Transform* child : t->children()) VisitTree(child, visit);
  }
  void RunPendingStarts();
  void RunPhase(void (Component::*phase)(), uint8_t idle);
  void WakeTree(GameObject& object);
  void GoLive(Component& c);
  void GoIdle(Component& c);
  void MarkTreeDestroyed(GameObject& object);
  void DetachFromSiblings(GameObject& object);
  void RunRoutines();
  void RunTimedDestroys();
  void FinishSceneLoad();
  void FreeTree(GameObject& object);
  void FinalizeComponent(Component& c);
  void CompactRoutines();
  Scene* SceneOf(const GameObject& object) const;

  struct RoutineEntry {
    Routine::Handle handle;
    Component* owner;
    RoutineId id;
    bool stopped;
  };
  struct TimedDestroy {
    double due;
    Ref<GameObject> object;
    Ref<Component> component;
  };

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // scene order; nullptr where one was freed
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> buildAdded_;
  std::vector<GameObject*> destroyedObjects_, freeingObjects_;
  std::vector<std::unique_ptr<Component>> destroyedComponents_, freeingComponents_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<RoutineEntry> routines_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  Scheduler scheduler_;
  Scene* activeScene_;
  Scene persistentScene_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::unique_ptr<AsyncOperation>> loads_;
  AsyncOperation* pendingLoad_ = nullptr;
  std::string pendingLoadName_;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  double accumulator_ = 0;
  int buildDepth_ = 0;
  int nextRoutineId_ = 1;
  bool componentsDirty_ = false;
};

// Engine-wide operations as the game calls them.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DontDestroyOnLoad(GameObject* object);
