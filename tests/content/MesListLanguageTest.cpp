// The language list dialog as built: its shade is drawn over the page behind and takes the
// presses meant for it, so a press beside the box reaches nothing under the dialog.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/pages/dialogs/MesListLanguage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "tests/support/UiFixture.h"

namespace {
class Presses : public Component {
 public:
  int count = 0;
  void Pressed() { ++count; }
  const MethodTable& Methods() const override {
    static const MethodTable table = MethodTable().Add<&Presses::Pressed>("Pressed");
    return table;
  }
};

using MesListLanguageContent = UiFixture;

TEST_F(MesListLanguageContent, TheShadeDarkensThePageAndTakesItsPresses) {
  // The page under the dialog: one button over the whole screen.
  auto* presses = GameObject::Create("Behaviour")->AddComponent<Presses>();
  RectTransform* page = UiBuild::Filling("Page", nullptr);
  page->gameObject->AddComponent<Canvas>();
  UiBuild::MakeButton(UiBuild::Filling("ButtonUnder", page->transform), "", presses, "Pressed",
                      Color::white());
  MesListLanguage dialog = MesListLanguage::Build(nullptr);
  Frame();
  Press({20, 20});
  ASSERT_EQ(presses->count, 1);  // the dialog is built closed

  dialog.messageListLanguage->SetActive(true);
  Frames(20);
  // Drawn: a see-through dark quad reaching the screen's corner, over the white page.
  auto shadeCorner = [](const OverlayVertex& v) {
    return v.position == Vector2{0, 0} && v.color.a > 0.2f && v.color.a < 0.9f &&
           v.color.r < 0.1f && v.color.g < 0.1f && v.color.b < 0.1f;
  };
  EXPECT_TRUE(std::any_of(overlay.vertices.begin(), overlay.vertices.end(), shadeCorner));
  Press({20, 20});
  Press({460, 780});
  EXPECT_EQ(presses->count, 1);
  EXPECT_TRUE(dialog.messageListLanguage->activeSelf());  // swallowed, not a choice or a close
}
}  // namespace
