// The end-of-run panel as built: inactive until shown, its box on the screen, and each button a
// press that reaches its own method and nothing under the panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/pages/PanelRunEnd.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/UiFixture.h"

namespace {
class Presses : public Component {
 public:
  std::vector<std::string> calls;
  void Home() { calls.push_back("home"); }
  void Play() { calls.push_back("play"); }
  const MethodTable& Methods() const override {
    static const MethodTable table = MethodTable()
                                         .Add<&Presses::Home>("ButtonGoHomeClick")
                                         .Add<&Presses::Play>("ButtonPlayClick");
    return table;
  }
};

using PanelRunEndContent = UiFixture;

TEST_F(PanelRunEndContent, BuiltHiddenWithTwoButtonsThatCallTheirOwnMethods) {
  auto* presses = GameObject::Create("Behaviour")->AddComponent<Presses>();
  PanelRunEnd panel = PanelRunEnd::Build(nullptr, presses);
  ASSERT_TRUE(panel.panelRunEnd && panel.textTitle && panel.textScore && panel.textCoin &&
              panel.textBestScore && panel.buttonGoHome && panel.buttonPlay);
  EXPECT_FALSE(panel.panelRunEnd->activeSelf());
  panel.panelRunEnd->SetActive(true);
  Frame();

  for (Button* button : {panel.buttonGoHome.Get(), panel.buttonPlay.Get()}) {
    OverlayRect at = button->GetComponent<RectTransform>()->screenRect();
    EXPECT_GE(at.x, 0);
    EXPECT_LE(at.x + at.width, 480);
    EXPECT_GE(at.y, 0);
    Press({at.x + at.width / 2, at.y + at.height / 2});
  }
  EXPECT_EQ(presses->calls, (std::vector<std::string>{"home", "play"}));
  Press({20, 20});  // on the shade: taken, and nothing is called
  EXPECT_EQ(presses->calls.size(), 2u);
}
}  // namespace
