// The in-run display as built: the two counters sit in the top corners of the screen, and a
// swipe that starts on one still reaches the touch area under the display.

#include <gtest/gtest.h>

#include "content/pages/HudPlay.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {
class Touches : public Component {
 public:
  int downs = 0;
  void Down() { ++downs; }
  const MethodTable& Methods() const override {
    static const MethodTable table = [] {
      MethodTable t;
      t.Add<&Touches::Down>("Down");
      return t;
    }();
    return table;
  }
};

struct HudPlayContent : ::testing::Test {
  World world;
  Overlay overlay;
  void SetUp() override {
    Screen::width = 480;
    Screen::height = 800;
    Input::Reset();
    UiSystem::Get().overlay = &overlay;
  }
  void TearDown() override { Input::Reset(); }
  void Frame() {
    Input::BeginFrame();
    world.Frame(1.0f / 60);
  }
};

TEST_F(HudPlayContent, CountersSitInTheTopCornersAndLetSwipesThrough) {
  GameObject* under = GameObject::Create("Under");
  under->AddComponent<RectTransform>()->Stretch();
  under->AddComponent<Canvas>();
  auto* touches = under->AddComponent<Touches>();
  GameObject* area = GameObject::Create("Touch", under->transform);
  area->AddComponent<RectTransform>()->Stretch();
  area->AddComponent<TouchArea>()->onDown = {touches, "Down", {}};

  HudPlay hud = HudPlay::Build(nullptr);
  ASSERT_TRUE(hud.containUIPlay);
  ASSERT_TRUE(hud.textCoinPlay);
  ASSERT_TRUE(hud.textScorePlay);
  Frame();

  struct Case {
    Label* label;
    bool left;
  };
  for (const Case& c : {Case{hud.textCoinPlay.Get(), true}, Case{hud.textScorePlay.Get(), false}}) {
    SCOPED_TRACE(c.label->gameObject->name);
    OverlayRect at = c.label->GetComponent<RectTransform>()->screenRect();
    EXPECT_GE(at.x, 0);
    EXPECT_LE(at.x + at.width, 480);
    EXPECT_LE(at.y + at.height, 800);
    EXPECT_GT(at.y, 800 - 100) << "near the top";
    EXPECT_EQ(at.x + at.width / 2 < 240, c.left);

    int before = touches->downs;
    Vector2 middle{at.x + at.width / 2, at.y + at.height / 2};
    Input::Queue({InputEvent::Kind::PointerDown, middle});
    Frame();
    Input::Queue({InputEvent::Kind::PointerUp, middle});
    Frame();
    EXPECT_EQ(touches->downs, before + 1) << "the counter took the touch";
  }
}
}  // namespace
