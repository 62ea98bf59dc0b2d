/*
 * Checks the life of objects: destroying, searching, moving under a parent, loading scenes and
 * building from templates. Much of this happens in two steps: a call takes effect for lookups at
 * once or only notes the request, and World::Frame finishes the work. The tests therefore look at
 * the state both before and after a frame. Ref handles show whether an object still counts as
 * alive.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

TEST(Destroy, DetachesAtOnceFreesAtFrameEnd) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent->transform);
  child->AddComponent<Recorder>(j, "c");
  // A Ref notices the destruction by itself; the plain child pointer does not and must not be used
  // after the frame that frees the object.
  Ref<GameObject> handle = child;
  j.lines.clear();
  Destroy(child);
  EXPECT_FALSE(handle) << "a handle reads empty once its object is destroyed";
  EXPECT_EQ(parent->transform->childCount(), 0) << "detached at once";
  EXPECT_EQ(parent->transform->Find("Child"), nullptr);
  EXPECT_TRUE(j.lines.empty()) << "callbacks wait for the end of the frame";
  world.Frame(kFrame);
  EXPECT_EQ(j.Joined(), "c.OnDisable c.OnDestroy");
  // Only the parent is left.
  EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST(Destroy, AfterADelayInScaledTime) {
  World world;
  GameObject* g = GameObject::Create("Effect");
  Ref<GameObject> handle = g;
  Destroy(g, 0.5f);
  // 0.5 s is 30 frames. After 29, at about 0.483 s, the object is still there, and the next frame
  // takes it.
  for (int i = 0; i < 29; ++i) world.Frame(kFrame);
  EXPECT_TRUE(handle);
  world.Frame(kFrame);
  EXPECT_FALSE(handle);
}

TEST(Destroy, ComponentHandlesAndRemoval) {
  Journal j;
  World world;
  GameObject* g = GameObject::Create("A");
  Recorder* r = g->AddComponent<Recorder>(j, "r");
  Ref<Recorder> handle = r;
  // Destroys only the component; its object lives on. Lookups miss it at once, but OnDestroy waits
  // for the frame.
  Destroy(r);
  EXPECT_FALSE(handle);
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
  world.Frame(kFrame);
  EXPECT_EQ(j.lines.back(), "r.OnDestroy");
  EXPECT_EQ(g->components().size(), 0u);
}

// a ─┬─ b ─── target(1)
//    ├─ c
//    └─ target(2)
TEST(Hierarchy, ChildSearchIsDepthFirstInChildOrder) {
  World world;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a->transform);
  // The search goes into b before it looks at b's siblings, so this one is found first although
  // the other target is closer to a.
  GameObject* deep = GameObject::Create("target", b->transform);
  GameObject::Create("c", a->transform);
  GameObject* shallow = GameObject::Create("target", a->transform);
  EXPECT_EQ(a->transform->FindDeep("target"), deep->transform);
  EXPECT_EQ(a->transform->Find("target"), shallow->transform) << "direct children only";
  EXPECT_EQ(a->transform->FindDeep("missing"), nullptr);
  EXPECT_EQ(a->transform->GetChild(2), shallow->transform);
  // Moves the object to the front and the others back, which changes what GetChild and the
  // searches meet first.
  shallow->transform->SetSiblingIndex(0);
  EXPECT_EQ(a->transform->GetChild(0), shallow->transform);
}

TEST(Hierarchy, FindSeesOnlyActiveObjects) {
  World world;
  GameObject* a = GameObject::Create("PreSyncServer(Clone)");
  EXPECT_EQ(GameObject::Find("PreSyncServer(Clone)"), a);
  // The object still exists and the pointer stays good; it is only hidden from the search by name.
  a->SetActive(false);
  EXPECT_EQ(GameObject::Find("PreSyncServer(Clone)"), nullptr);
}

TEST(Hierarchy, ReparentKeepsWorldOrLocalPlacement) {
  World world;
  GameObject* p = GameObject::Create("P");
  p->transform->localPosition = {10, 0, 0};
  p->transform->localScale = {2, 2, 2};
  p->transform->SetLocalEulerAngles({0, 90, 0});
  GameObject* c = GameObject::Create("C");
  c->transform->localPosition = {1, 2, 3};
  // With true the world placement is kept and the local values are worked out anew. Under a parent
  // scaled by 2, the local scale must become 0.5 for the total to stay 1.
  c->transform->SetParent(p->transform, true);
  Vector3 w = c->transform->position();
  EXPECT_NEAR(w.x, 1, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  EXPECT_NEAR(w.z, 3, 1e-4);
  EXPECT_NEAR(c->transform->lossyScale().x, 1, 1e-4);
  GameObject* d = GameObject::Create("D");
  d->transform->localPosition = {1, 0, 0};
  // With false the local values stay and the object moves in the world: its offset of 1 along x is
  // doubled, turned to -2 along z and added to the parent's x of 10.
  d->transform->SetParent(p->transform, false);
  EXPECT_EQ(d->transform->localPosition, Vector3(1, 0, 0));
  Vector3 dw = d->transform->position();  // rotated 90 about y and scaled 2: x -> -z
  EXPECT_NEAR(dw.x, 10, 1e-4);
  EXPECT_NEAR(dw.z, -2, 1e-4);
  // The inverse undoes position, rotation and scale, which leads back to the local x of 1.
  EXPECT_NEAR(p->transform->InverseTransformPoint(dw).x, 1, 1e-4);
}

TEST(Scenes, LoadReplacesTheActiveSceneAndKeepsPersistentObjects) {
  World world;
  int built = 0;
  SceneManager::Register("MainGame", [&] {
    ++built;
    GameObject::Create("Track");
  });
  GameObject* pool = GameObject::Create("Pool");
  // Without this the pool would go with the old scene, as the Loading object does.
  DontDestroyOnLoad(pool);
  GameObject::Create("Loading");
  // Only asks for the load. The next frame removes the old scene's objects and runs the registered
  // builder, after which the operation reads as done.
  AsyncOperation* load = SceneManager::LoadSceneAsync("MainGame");
  ASSERT_NE(load, nullptr);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(built, 0) << "loading does not block the caller";
  world.Frame(kFrame);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(SceneManager::activeSceneName(), "MainGame");
  EXPECT_EQ(GameObject::Find("Loading"), nullptr);
  EXPECT_NE(GameObject::Find("Track"), nullptr);
  EXPECT_EQ(GameObject::Find("Pool"), pool);
  // An unregistered name gives null instead of an operation, so callers must check for it.
  EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
}

TEST(Templates, RegisteredByNameAndPlacedUnderAParent) {
  World world;
  Templates::Register({"Segment", [](GameObject& root) {
                         root.transform->localPosition = {0, 0, 5};
                         GameObject::Create("Ground", root.transform);
                       }});
  GameObject* parent = GameObject::Create("Track");
  parent->transform->localPosition = {0, 0, 100};
  // Without the third argument, the recipe's position counts as local to the parent: 100 + 5 =
  // 105.
  GameObject* local = Instantiate(*Templates::Find("Segment"), parent->transform);
  EXPECT_EQ(local->name, "Segment(Clone)");
  EXPECT_NEAR(local->transform->position().z, 105, 1e-4);
  // With true it counts as a place in the world, so z stays 5 although the parent is at 100.
  GameObject* world_ = Instantiate(*Templates::Find("Segment"), parent->transform, true);
  EXPECT_NEAR(world_->transform->position().z, 5, 1e-4);
  EXPECT_NE(world_->transform->Find("Ground"), nullptr);
  // Two clones of one template are separate objects with ids of their own.
  EXPECT_NE(local->GetInstanceID(), world_->GetInstanceID());
}
}  // namespace
