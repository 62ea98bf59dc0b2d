// The in-run display as built: the two counters sit in the top corners of the screen, a swipe
// that starts on one still reaches the touch area under the display, and nothing of it meets
// anything else or the notch on any phone from 200 pixels wide up, a tablet or a wide window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/pages/HudPlay.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/UiFixture.h"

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

using HudPlayContent = UiFixture;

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
    Press({at.x + at.width / 2, at.y + at.height / 2});
    EXPECT_EQ(touches->downs, before + 1) << "the counter took the touch";
  }
}

TEST_F(HudPlayContent, NothingOverlapsAndTheTopKeepsClearOfTheNotch) {
  HudPlay hud = HudPlay::Build(nullptr);
  for (GameObject* hidden : {hud.panelHighScoreNow.Get(), hud.panelMissions.Get(),
                             hud.panelChallenge.Get(), hud.panelGameGuide.Get()})
    hidden->SetActive(true);
  const std::vector<std::string> parts = {
      "TextCoinPlayPlate",   "ButtonPause",       "TextScorePlayPlate",
      "TextXPointPlayPlate", "PanelHighScoreNow", "PanelMissions",
      "PanelChallenge",      "ContainButtonBuy",  "PanelGameGuide"};
  Transform* safeArea = hud.containUIPlay->transform->Find("SafeArea");
  for (TestScreen screen : screens) {
    ExpectLaidApart(screen, parts, [&](const std::string& name) { return safeArea->Find(name); });
  }
}
}  // namespace
