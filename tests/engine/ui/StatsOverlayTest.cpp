// The frame statistics overlay: F3 shows and hides it, and it shows the statistics as they stand.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/FrameStats.h"
#include "engine/ui/Label.h"
#include "engine/ui/StatsOverlay.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
using Overlay = UiFixture;

// Press and release are queued together; the caller runs Frame() to have them handled.
void PressF3() {
  Input::Queue({InputEvent::Kind::KeyDown, {}, KeyCode::F3});
  Input::Queue({InputEvent::Kind::KeyUp, {}, KeyCode::F3});
}

TEST_F(Overlay, F3ShowsTheStatisticsAndHidesThemAgain) {
  // The statistics are static, so they are reset here and again at the end to keep this frame
  // apart from other tests.
  FrameStats::Reset();
  FrameStats::BeginFrame();
  // 2500 microseconds must appear as "renderSubmit 2.50": milliseconds with two decimals.
  FrameStats::AddPhase(FramePhase::RenderSubmit, std::chrono::microseconds(2500));
  FrameStats::SetDrawn(47, 23103);
  FrameStats::EndFrame();
  StatsOverlay* overlay = StatsOverlay::Install();
  Frame();
  EXPECT_FALSE(overlay->panel->activeSelf()) << "hidden until asked for";
  EXPECT_TRUE(overlay->text->text.empty());

  PressF3();
  Frame();
  ASSERT_TRUE(overlay->panel->activeSelf());
  // A reference into the label, so the checks on it come before the next frame can rewrite the
  // text.
  const std::string& shown = overlay->text->text;
  EXPECT_NE(shown.find("fps"), std::string::npos) << shown;
  EXPECT_NE(shown.find("renderSubmit 2.50"), std::string::npos) << shown;
  EXPECT_NE(shown.find("47 draws  23103 triangles"), std::string::npos) << shown;

  PressF3();
  Frame();
  EXPECT_FALSE(overlay->panel->activeSelf());
  FrameStats::Reset();
}
}  // namespace
