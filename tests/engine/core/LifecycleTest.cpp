/*
 * Checks when components get their callbacks and in what order the phases of a frame run. Recorder
 * components and a small world system write a line to a shared Journal at each callback, and the
 * tests compare those lines after calling World::Frame. A Journal is declared before its World,
 * because tearing down the world still writes to it. Time settings are static, so a test that
 * changes them sets them back.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

TEST(Lifecycle, AwakeAndEnableAtOnceStartAfterCreatingCodeReturns) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  GameObject* g = GameObject::Create("A");
  Recorder* r = g->AddComponent<Recorder>(j, "a");
  // AddComponent itself runs Awake and OnEnable, while Start waits for the next frame. This lets
  // the creating code set fields that Start relies on, but not ones that Awake needs.
  EXPECT_EQ(j.Joined(), "a.Awake a.OnEnable");
  r->value = 7;  // set after adding: Start must see it
  r->recordFrames = true;
  world.Frame(kFrame);
  ASSERT_GE(j.lines.size(), 3u);
  EXPECT_EQ(j.lines[2], "a.Start(value=7)");
  EXPECT_EQ(j.lines.back(), "a.LateUpdate");
}

TEST(Lifecycle, TemplateComponentsWakeAfterTheRecipeSetsTheirFields) {
  Journal j;
  World world;
  // Inside a recipe the components stay asleep until the recipe returns, so even Awake sees the
  // fields it set. Outside one, AddComponent wakes them at once.
  Template recipe{"Coin", [&](GameObject& root) {
                    Recorder* r = root.AddComponent<Recorder>(j, "coin");
                    j.Add("recipe-added");
                    r->value = 3;
                  }};
  GameObject* clone = Instantiate(recipe);
  EXPECT_EQ(clone->name, "Coin(Clone)");
  EXPECT_EQ(j.Joined(), "recipe-added coin.Awake coin.OnEnable");
  world.Frame(kFrame);
  EXPECT_EQ(j.lines.back(), "coin.Start(value=3)");
}

TEST(Lifecycle, ActivationReachesEveryDescendant) {
  Journal j;
  World world;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent->transform);
  parent->SetActive(false);
  // The child's own flag is on, but the inactive parent keeps its components from waking.
  child->AddComponent<Recorder>(j, "c");
  EXPECT_TRUE(j.lines.empty()) << "an inactive object does not wake its components";
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(j.Joined(), "c.Awake c.OnEnable");
  parent->SetActive(false);
  EXPECT_EQ(j.lines.back(), "c.OnDisable");
  // Now the child is off by itself, so activating the parent adds no line and the OnDisable from
  // before stays the last one.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(j.lines.back(), "c.OnDisable") << "child stays inactive by its own flag";
}

TEST(Lifecycle, InactiveComponentGetsNoUpdateAndStartsWhenEnabled) {
  Journal j;
  World world;
  GameObject* g = GameObject::Create("A");
  Recorder* r = g->AddComponent<Recorder>(j, "a");
  r->recordFrames = true;
  // Disabled before its first frame, so Start has not run yet. It is put off, not lost: it comes
  // in the first frame after enabling.
  r->SetEnabled(false);
  world.Frame(kFrame);
  EXPECT_EQ(j.Joined(), "a.Awake a.OnEnable a.OnDisable");
  r->SetEnabled(true);
  world.Frame(kFrame);
  EXPECT_EQ(j.lines[3], "a.OnEnable");
  EXPECT_EQ(j.lines[4], "a.Start(value=0)");
}

// A phase of its own, or one inherited from a class between it and Component.
class OnlyUpdate : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
// Overrides nothing itself. Its Update must still be found, so looking only at the class that was
// added would miss it.
class BelowOnlyUpdate : public OnlyUpdate {};

TEST(Lifecycle, APhaseOfItsOwnRunsEveryFrameWhileTheBasePhasesAreLeftOut) {
  World world;
  GameObject* g = GameObject::Create("A");
  auto* own = g->AddComponent<OnlyUpdate>();
  auto* inherited = g->AddComponent<BelowOnlyUpdate>();
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  EXPECT_EQ(own->updates, 3);
  EXPECT_EQ(inherited->updates, 3);
}

// A system that notes the hooks it is given, to show where they sit in the frame.
class NoteSystem : public WorldSystem {
 public:
  explicit NoteSystem(Journal& j) : j_(j) {}
  void BeginFrame() override { j_.Add("input"); }
  void PhysicsStep(float) override { j_.Add("physics"); }
  void Animate(float, float) override { j_.Add("animate"); }
  void Render() override { j_.Add("render"); }

 private:
  // Held by reference: the journal must outlive the world that owns this system.
  Journal& j_;
};

TEST(Frame, PhasesRunInTheDocumentedOrder) {
  Journal j;
  World world;
  world.AddSystem<NoteSystem>(j);
  GameObject* g = GameObject::Create("A");
  Recorder* r = g->AddComponent<Recorder>(j, "a");
  // A frame of length 0 gets Start out of the way, so it does not show up in the order compared
  // below.
  world.Frame(0);  // Start happens here; no physics step is due yet
  r->recordFrames = true;
  r->Invoke("Ping", 0);
  // The journal is a parameter rather than a capture. The lambda object is gone after this
  // statement, and a coroutine resumed later would read its captures from freed storage;
  // parameters are kept in the coroutine's own frame.
  r->StartRoutine([](Journal& jj) -> Routine {
    co_await WaitFrame{};
    jj.Add("routine");
  }(j));
  j.lines.clear();
  // Physics steps are 0.02 s, so 0.025 holds one and leaves 0.005; a second would need 0.04.
  world.Frame(0.025f);  // exactly one physics step is due
  r->CancelInvoke();
  EXPECT_EQ(j.Joined(),
            "input a.FixedUpdate physics a.Update a.Ping routine animate a.LateUpdate render");
}

TEST(Frame, TimeScaleZeroStopsPhysicsButNotUpdates) {
  Journal j;
  World world;
  GameObject* g = GameObject::Create("A");
  Recorder* r = g->AddComponent<Recorder>(j, "a");
  world.Frame(kFrame);
  r->recordFrames = true;
  Time::timeScale = 0;
  j.lines.clear();
  for (int i = 0; i < 10; ++i) world.Frame(kFrame);
  EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "a.FixedUpdate"), 0);
  EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "a.Update"), 10);
  // deltaTime is scaled too: updates still run, but see no time pass.
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.0f);
  Time::timeScale = 1;
  j.lines.clear();
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "a.FixedUpdate"), 50)
      << "0.02 s steps in 1 s";
}

TEST(Messages, ReachEveryComponentWithTheNameAndIgnoreUnknownNames) {
  Journal j;
  World world;
  GameObject* g = GameObject::Create("A");
  g->AddComponent<Recorder>(j, "a");
  g->AddComponent<Recorder>(j, "b");
  j.lines.clear();
  g->SendMessage("Take", 4);
  // Converting to int cuts off the fraction, so 2.9 arrives as 2.
  g->SendMessage("Take", 2.9f);  // numbers convert
  g->SendMessage("NoSuchMethod");
  g->SendMessage("Take", std::string("x"));  // wrong kind: refused
  // Each message goes to all matching components, in the order they were added, before the next
  // one is sent. The unknown name and the string leave no line.
  EXPECT_EQ(j.Joined(), "a.Take(4) b.Take(4) a.Take(2) b.Take(2)");
}
}  // namespace
