#include <gtest/gtest.h>

#include <cstdlib>

#include "OverlayRasterizer.h"
#include "UiFixture.h"
#include "engine/app/Snapshot.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiDemo.h"

class UiDemoTest : public UiFixture {};

// Every character of the eleven language lines is drawn by a face that has it (no empty boxes),
// and the page draws; set ZORVANE_UI_DEMO_PNG to look at it.
TEST_F(UiDemoTest, EveryLanguageLineFindsItsGlyphs) {
  canvas->SetActive(false);
  BuildUiDemo(*world);
  long long missingBefore = TextShaper::Shared().stats.missingGlyphs;
  Frame();
  Frame();
  EXPECT_EQ(TextShaper::Shared().stats.missingGlyphs, missingBefore);
  EXPECT_GT(overlay.vertices.size(), 200u);

  // A state dump shows the page's texts, each in its own script.
  nlohmann::json state = StateSnapshot::Take(*world);
  std::string texts = state["ui"].dump();
  for (const char* expected :
       {"LANGUAGE", "انقر للعب 300 مرة", "点击播放", "Tiếng Việt", "Побежали! Без имени"})
    EXPECT_NE(texts.find(expected), std::string::npos) << expected;

  Image picture = Image::Filled(Screen::width, Screen::height, 0, 0, 0);
  OverlayRasterizer::Draw(overlay, picture);
  if (const char* path = std::getenv("ZORVANE_UI_DEMO_PNG")) {
    std::string error;
    EXPECT_TRUE(OverlayRasterizer::WritePng(picture, path, error)) << error;
    // The same page with its list scrolled to the end.
    GameObject* content = GameObject::Find("Content");
    ASSERT_NE(content, nullptr);
    content->GetComponent<RectTransform>()->anchoredPosition.y = 260;
    Frame();
    picture = Image::Filled(Screen::width, Screen::height, 0, 0, 0);
    OverlayRasterizer::Draw(overlay, picture);
    EXPECT_TRUE(OverlayRasterizer::WritePng(picture, std::string(path) + ".scrolled.png", error))
        << error;
  }
}
