// The loading screen as built: the waiting label is centred in the lower part of the screen and
// starts empty for the resource list to fill.

#include <gtest/gtest.h>

#include "content/pages/PageLoading.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {
TEST(PageLoadingContent, WaitingLabelIsCentredLowOnTheScreenAndBuiltEmpty) {
  World world;
  Overlay overlay;
  Screen::width = 480;
  Screen::height = 800;
  UiSystem::Get().overlay = &overlay;
  PageLoading page = PageLoading::Build(nullptr);
  ASSERT_TRUE(page.containLoading);
  ASSERT_TRUE(page.textWaitMoment);
  EXPECT_NE(page.containLoading->GetComponent<Canvas>(), nullptr);
  world.Frame(1.0f / 60);
  OverlayRect at = page.textWaitMoment->GetComponent<RectTransform>()->screenRect();
  EXPECT_GE(at.x, 0);
  EXPECT_LE(at.x + at.width, 480);
  EXPECT_NEAR(at.x + at.width / 2, 240, 0.5f);
  EXPECT_GT(at.y, 0);
  EXPECT_LT(at.y + at.height, 800 / 3) << "in the lower third";
  EXPECT_TRUE(page.textWaitMoment->text.empty());
  UiSystem::Get().overlay = nullptr;
}
}  // namespace
