// The save-me dialog and the cracked screen as built: hidden until shown, the save button a press
// that pays and revives, the shade around the box a press that ends the run, the ring emptying
// over the offer's seconds; the cracks take no press.

#include <gtest/gtest.h>

#include "content/pages/PanelCrackGlass.h"
#include "content/pages/dialogs/MesSaveMe.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "pages/dialogs/MessageSaveMe.h"
#include "state/Modules.h"
#include "tests/support/UiFixture.h"

namespace {
struct MesSaveMeContent : UiFixture {
  MesSaveMe dialog;
  void SetUp() override {
    UiFixture::SetUp();
    dialog = MesSaveMe::Build(nullptr);
    Modules::statusGame = StatusGame::over;
    Modules::bonusFirst = 1;
  }
  void Open() {
    dialog.mesSaveMeBox->SetActive(true);
    dialog.mesSaveMeBox->SendMessage("StartShowMessage");
    Frames(20);  // opened
  }
  Vector2 CentreOf(const char* name) {
    return UiFixture::CentreOf(*dialog.mesSaveMeBox->transform, name);
  }
};

TEST_F(MesSaveMeContent, TheSaveButtonPaysTheKeysAndRevives) {
  ASSERT_TRUE(dialog.mesSaveMeBox && dialog.message);
  MessageSaveMe& m = *dialog.message;
  ASSERT_TRUE(m.iconCooldown && m.textKey && m.totalTextKey && m.textSaveMe);
  EXPECT_FALSE(dialog.mesSaveMeBox->activeSelf());
  Modules::totalKey = 3;
  Modules::timeSaveMe = 1;
  Open();
  EXPECT_EQ(m.textKey->text, "2");
  EXPECT_EQ(m.totalTextKey->text, "3");
  EXPECT_EQ(m.textSaveMe->text, "Save me!");
  float fill = m.iconCooldown->fillAmount;
  EXPECT_LT(fill, 1);
  EXPECT_GT(fill, 0.9f);
  Press(CentreOf("ButtonSaveMe"));
  EXPECT_EQ(Modules::totalKey, 1);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_FALSE(m.mesShow);
}

TEST_F(MesSaveMeContent, TheShadeAroundTheBoxDeclines) {
  Modules::totalKey = 3;
  Open();
  Press({20, 20});
  EXPECT_TRUE(Modules::runSettled);
  EXPECT_EQ(Modules::totalKey, 3);
  EXPECT_FALSE(dialog.mesSaveMeBox->activeSelf());
}

TEST_F(MesSaveMeContent, TheCrackedScreenIsBuiltHiddenAndTakesNoPress) {
  PanelCrackGlass crack = PanelCrackGlass::Build(nullptr);
  ASSERT_TRUE(crack.panelCrackGlass);
  EXPECT_FALSE(crack.panelCrackGlass->activeSelf());
  crack.panelCrackGlass->SetActive(true);
  Frame();
  EXPECT_EQ(UiSystem::Get().HitTest({240, 400}), nullptr);
}
}  // namespace
