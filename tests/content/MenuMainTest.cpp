// The main menu as built: a tap anywhere outside its buttons, the screen's centre included, is the
// tap to play, while a shown button takes its own press; and nothing of it meets anything else or
// the notch on any phone from 200 pixels wide up, a tablet or a wide window, with every button
// that will later be shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/pages/MenuMain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UiFixture.h"

namespace {
class MenuHandlers : public Component {
 public:
  int taps = 0, settings = 0;
  void Tap() { ++taps; }
  void Setting() { ++settings; }
  const MethodTable& Methods() const override {
    static const MethodTable table = MethodTable()
                                         .Add<&MenuHandlers::Tap>("ButtonTapToPlayClick")
                                         .Add<&MenuHandlers::Setting>("ButtonSettingClick");
    return table;
  }
};

using MenuMainContent = UiFixture;

TEST_F(MenuMainContent, ATapOutsideTheButtonsPlaysAndAShownButtonTakesItsOwnPress) {
  auto* handlers = GameObject::Create("Page")->AddComponent<MenuHandlers>();
  MenuMain menu = MenuMain::Build(nullptr, handlers);
  ASSERT_TRUE(menu.buttonTapToPlay && menu.textTotalSkis && menu.textTotalKeys &&
              menu.textTapToPlay && menu.parentSkis && menu.parentKey);
  EXPECT_FALSE(menu.menuButtons.empty());
  for (const Ref<Button>& b : menu.menuButtons)
    EXPECT_FALSE(b->gameObject->activeSelf()) << b->gameObject->name << " hidden until it opens";
  Frame();
  Press({240, 400});
  EXPECT_EQ(handlers->taps, 1) << "the screen's centre";
  Transform& root = *menu.containUIMenu->transform;
  Press(CentreOf(root, "TextTotalKeysPlate"));
  EXPECT_EQ(handlers->taps, 2) << "a counter is shown only";

  // Where the settings button stands once it is shown (a hidden element is not laid out).
  GameObject* button = root.FindDeep("ButtonSetting")->gameObject;
  button->SetActive(true);
  Frame();
  Vector2 setting = CentreOf(root, "ButtonSetting");
  button->SetActive(false);
  Frame();
  Press(setting);
  EXPECT_EQ(handlers->taps, 3) << "a hidden button is no button";
  button->SetActive(true);
  Frame();
  Press(setting);
  EXPECT_EQ(handlers->settings, 1);
  EXPECT_EQ(handlers->taps, 3);
}

TEST_F(MenuMainContent, NothingOverlapsAndTheTopKeepsClearOfTheNotch) {
  auto* handlers = GameObject::Create("Page")->AddComponent<MenuHandlers>();
  MenuMain menu = MenuMain::Build(nullptr, handlers);
  for (const Ref<Button>& b : menu.menuButtons) b->gameObject->SetActive(true);
  const std::vector<std::string> parts = {
      "TextTotalSkisPlate", "TextTotalKeysPlate", "TextGameName", "TapToPlay",    "Hand",
      "ButtonTopRun",       "ButtonHero",         "ButtonShop",   "ButtonOnline", "ButtonMissions",
      "ButtonChallenge",    "ButtonSetting"};
  // The tapping hand hangs under its line and pulses with it: touching is apart.
  for (TestScreen screen : screens) {
    ExpectLaidApart(
        screen, parts,
        [&](const std::string& name) { return menu.containUIMenu->transform->FindDeep(name); },
        0.5f);
  }
}
}  // namespace
