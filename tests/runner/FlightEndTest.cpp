// The end of a flight at the top of its climb, on the real track: a jetpack or hoverbike stays up
// while its timer panel is shown; the fall ends the item with its clip and gives the camera its
// normal lag back.

#include "engine/core/GameObject.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "runner/PanelShowUseItem.h"
#include "state/Modules.h"
#include "tests/support/GameFixture.h"

namespace {
struct Flight {
  const char* name;
  bool* flag;
  TypeAniRun family;
  TypeItems panelKind;  // coin: no panel (the trampoline holds 2 s on its own)
  const char* model;    // "" for the trampoline, which wears none
  TypeAniRun fallClip;
};

const Flight kFlights[] = {
    {"jetpack", &Modules::useRocket, TypeAniRun::runRocket, TypeItems::jetpack, "Rocket",
     TypeAniRun::fallRocket},
    {"hoverbike", &Modules::useCable, TypeAniRun::runCableMagnet, TypeItems::hoverbike, "Cable",
     TypeAniRun::fallCable},
    {"trampoline", &Modules::useJumper, TypeAniRun::runJumper, TypeItems::coin, "",
     TypeAniRun::fallJumper},
};

void PrintTo(const Flight& f, std::ostream* os) {
  *os << f.name;
}

class FlightEnd : public RunningGame, public ::testing::WithParamInterface<Flight> {
 protected:
  // Puts the runner into the flight as taking the item would, with a fast climb to watch.
  void TakeOff(const Flight& f) {
    *f.flag = true;
    if (f.family == TypeAniRun::runCableMagnet) Modules::useMagnet = true;
    hero().typeAniRun = f.family;
    if (*f.model) GameObject::Create(f.model, Modules::mainCharacter->transform);
    if (f.panelKind != TypeItems::coin) {
      GameObject* column = GameObject::Create("ContainMesItems");
      Modules::containMesItems = column;
      panel = GameObject::Create("PanelShowEatItems", column->transform);
      auto* timer = panel->AddComponent<PanelShowUseItem>();
      timer->codeItemNow = f.panelKind;
      timer->timeUseItem = {60, 60};  // far longer than the test: the test takes it away
    }
    hero().speedJumpRocket = hero().speedJumpCable = hero().speedJumpJumper = 30;
    hero().CreateEffectItemFly(1);
    hero().JumpHero();
  }

  // Frames until the runner reaches the flight's height (at most 5 s).
  void ClimbToTheTop() {
    for (int i = 0; i < 300 && at().y < 20 - 1e-3f; ++i) Frame();
    ASSERT_NEAR(at().y, 20, 1e-3);
  }

  CameraController& camera() { return *CameraController::Main(); }

  GameObject* panel = nullptr;
};

TEST_P(FlightEnd, StaysUpWhileItsPanelIsShownThenFallsAndEndsTheItem) {
  const Flight& f = GetParam();
  TakeOff(f);
  ClimbToTheTop();
  ASSERT_GT(camera().timeFollow, camera().originTimeFollow) << "the climb lags the camera";
  int topFrames = 0;
  if (panel) {
    Seconds(3);  // far longer than every apex hold
    EXPECT_TRUE(hero().mesStartJump) << "held at the top while the panel is shown";
    EXPECT_NEAR(at().y, 20, 1e-3);
    EXPECT_TRUE(*f.flag);
    Destroy(panel);
  }
  while (hero().mesStartJump && topFrames < 400) {
    Frame();
    ++topFrames;
  }
  ASSERT_FALSE(hero().mesStartJump) << "the fall began";
  float expectedHold = panel ? 0.2f : 2.2f;  // after the panel, or the trampoline's own hold
  EXPECT_NEAR(topFrames * kFrame, expectedHold, 2.5f * kFrame);
  EXPECT_FALSE(*f.flag);
  EXPECT_TRUE(hero().checkFalling);
  EXPECT_EQ(hero().mesAniRunNow, f.fallClip);
  EXPECT_EQ(hero().typeAniRun, Modules::useMagnet ? TypeAniRun::runMagnet : TypeAniRun::runNormal)
      << "the family of what is still worn";
  EXPECT_FLOAT_EQ(camera().timeFollow, camera().originTimeFollow);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1) << "the flight effect ended";
  EXPECT_FLOAT_EQ(hero().myCollider->transform->localScale.x, hero().originScaleX);
  if (*f.model) {
    EXPECT_EQ(Modules::GetChildGameObject(Modules::mainCharacter.Get(), f.model), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Flights, FlightEnd, ::testing::ValuesIn(kFlights),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
