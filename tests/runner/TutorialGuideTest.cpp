// The tutorial's line shows each step's hint in the current language, in its font, with the
// hint's colour applied.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "localisation/AllLanguages.h"
#include "runner/TutorialGuide.h"
#include "state/Modules.h"

TEST(TutorialGuide, ShowsTheStepsHintInTheCurrentLanguageAndFont) {
  World world;
  Modules::ResetAll();
  GameObject* panel = GameObject::Create("PanelGameGuide");
  Label* line = GameObject::Create("TextGuide", panel->transform)->AddComponent<Label>();
  for (int language : {0, 6, 9}) {
    Modules::indexLanguage = language;
    ShowGuideText(*panel, "playUseHoverboard");
    const std::string& hint = AllLanguages::Text(AllLanguages::Texts().playUseHoverboard, language);
    EXPECT_EQ(line->text, hint);
    EXPECT_TRUE(line->richText) << "the hint's colour markup is applied";
    EXPECT_EQ(line->shownText().find("<color"), std::string::npos);
    EXPECT_EQ(line->font, AllLanguages::FontA(language));
  }
  ShowGuideText(*panel, "noSuchHint");  // an unknown hint leaves the line as it was
  EXPECT_EQ(line->text, AllLanguages::Text(AllLanguages::Texts().playUseHoverboard, 9));
  Modules::ResetAll();
}
