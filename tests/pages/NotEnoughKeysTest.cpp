// The not-enough-keys dialog as the player meets it after a crash: save me pressed without the
// keys opens it with the price and the keys owned; cancel ends the run, apply tries the revival
// again and ends the run only when the keys still lack.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/MainPageSnapshot.h"
#include "pages/PageMainGame.h"
#include "state/Modules.h"
#include "tests/support/GameFixture.h"

namespace {
class NotEnoughKeys : public RunningGame {
 protected:
  nlohmann::json DialogsOpen() {
    nlohmann::json s;
    WriteMainPageSection(s);
    return s["dialogsOpen"];
  }
  void Tap(const OverlayRect& r) {
    Play("tap " + std::to_string(r.x + r.width / 2) + " " + std::to_string(r.y + r.height / 2));
    Frames(3);
  }
  // A finger on the named element of the dialog.
  void TapOn(GameObject& dialog, const char* name) {
    Transform* at = dialog.transform->FindDeep(name);
    ASSERT_NE(at, nullptr) << name;
    Tap(at->gameObject->GetComponent<RectTransform>()->screenRect());
  }
  static std::string Text(const Ref<Label>& label) { return label ? label->text : "(none)"; }
};

TEST_F(NotEnoughKeys, SaveMeWithoutTheKeysSaysSoAndCancelOrAFailedApplyEndsTheRun) {
  struct Case {
    const char* name;
    const char* button;
    int keysMeanwhile;  // keys the player has by the time of the answer
    bool revived;
  };
  const Case cases[] = {
      {"cancel", "ButtonCancel", 0, false},
      {"apply, the keys still lack", "ButtonApply", 0, false},
      {"apply, the key now there", "ButtonApply", 1, true},
  };
  PageMainGame& page = *PageMainGame::Current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Modules::totalKey = 0;
    Modules::bonusFirst = 1;  // a settled run goes straight to the end-of-run panel
    // The runner keeps to its lane until it runs into something.
    for (int i = 0; i < 60 * 60 && !Modules::mesSaveMeBox->activeSelf(); ++i) Frame();
    ASSERT_TRUE(Modules::mesSaveMeBox->activeSelf());
    Frames(20);  // opened
    ASSERT_NO_FATAL_FAILURE(TapOn(*Modules::mesSaveMeBox.Get(), "ButtonSaveMe"));
    ASSERT_NE(Modules::mesNotEnoughKey.Get(), nullptr);
    GameObject& dialog = *Modules::mesNotEnoughKey.Get();
    ASSERT_TRUE(dialog.activeSelf());
    Frames(20);  // the save-me box has closed, this one opened
    EXPECT_EQ(DialogsOpen(), nlohmann::json::array({"MesNotEnoughKey"}));
    EXPECT_EQ(Text(page.textNeedKeys), "NEED KEYS: 1");
    EXPECT_EQ(Text(page.textTotalKeySave), "0");
    EXPECT_FALSE(Modules::runSettled) << "the run waits for the answer";
    // The in-run display's pause button lies under the shade, which takes the press.
    Tap(page.buttonPause->GetComponent<RectTransform>()->screenRect());
    EXPECT_EQ(DialogsOpen(), nlohmann::json::array({"MesNotEnoughKey"}));

    Modules::totalKey = c.keysMeanwhile;
    ASSERT_NO_FATAL_FAILURE(TapOn(dialog, c.button));
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_EQ(Modules::runSettled, !c.revived);
    EXPECT_EQ(Modules::statusGame, c.revived ? StatusGame::play : StatusGame::over);
    EXPECT_EQ(Modules::totalKey, 0);
    if (!c.revived) {
      GameObject::Find("RunEndPanel")->SendMessage("ButtonPlayClick");
      ASSERT_NO_FATAL_FAILURE(WaitForTheRun());
    }
    Frames(30);
  }
}
}  // namespace
