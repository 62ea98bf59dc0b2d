// The loading screen as built: the waiting label is centred in the lower part of the screen and
// starts empty for the resource list to fill; the six power-up icons stand in a row above it.

#include <gtest/gtest.h>

#include <vector>

#include "content/pages/PageLoading.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/UiFixture.h"

namespace {
using PageLoadingContent = UiFixture;

TEST_F(PageLoadingContent, WaitingLabelIsCentredLowOnTheScreenAndBuiltEmpty) {
  PageLoading page = PageLoading::Build(nullptr);
  ASSERT_TRUE(page.containLoading);
  ASSERT_TRUE(page.textWaitMoment);
  EXPECT_NE(page.containLoading->GetComponent<Canvas>(), nullptr);
  Frame();
  OverlayRect at = page.textWaitMoment->GetComponent<RectTransform>()->screenRect();
  EXPECT_GE(at.x, 0);
  EXPECT_LE(at.x + at.width, 480);
  EXPECT_NEAR(at.x + at.width / 2, 240, 0.5f);
  EXPECT_GT(at.y, 0);
  EXPECT_LT(at.y + at.height, 800 / 3) << "in the lower third";
  EXPECT_TRUE(page.textWaitMoment->text.empty());

  std::vector<Picture*> pictures;
  page.containLoading->GetComponentsInChildren(pictures);
  int icons = 0;
  for (const Picture* p : pictures)
    if (p->gameObject->name == "IconItem") {
      ++icons;
      EXPECT_NE(p->sprite, nullptr);
      OverlayRect r = p->GetComponent<RectTransform>()->screenRect();
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.x + r.width, 480);
      EXPECT_GT(r.y, at.y + at.height) << "above the label";
    }
  EXPECT_EQ(icons, 6) << "the six power-ups";
}
}  // namespace
