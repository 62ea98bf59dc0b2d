/*
 * Steps a world by hand at 60 frames a second, sends pointer events through the input queue and
 * reads the laid-out rectangles back. SetUp points the shared UiSystem at this fixture's overlay,
 * so a derived fixture with a SetUp of its own has to call this one too.
 */
#include "tests/support/UiFixture.h"

#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

void UiFixture::SetUp() {
  UiSystem::Get().overlay = &overlay;
}

void UiFixture::Frame() {
  Input::BeginFrame();
  world.Frame(1.0f / 60);
}

void UiFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void UiFixture::Press(Vector2 at) {
  Input::Queue({InputEvent::Kind::PointerDown, at});
  Frame();
  Input::Queue({InputEvent::Kind::PointerUp, at});
  Frame();
}

Vector2 UiFixture::CentreOf(Transform& root, const char* name) {
  Transform* found = root.FindDeep(name);
  EXPECT_NE(found, nullptr) << name;
  // The expectation above does not stop the function, so a missing element needs this return
  // before the pointer is used.
  if (!found) return {-1, -1};
  OverlayRect r = found->gameObject->GetComponent<RectTransform>()->screenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

const std::vector<UiFixture::TestScreen> UiFixture::screens = {{200, 356, 0},   {480, 800, 0},
                                                               {720, 1280, 90}, {1080, 2400, 140},
                                                               {1536, 2048, 0}, {800, 480, 0}};

void UiFixture::ExpectLaidApart(TestScreen screen, const std::vector<std::string>& parts,
                                const std::function<Transform*(const std::string&)>& find,
                                float touch) {
  SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
  Screen::width = screen.w;
  Screen::height = screen.h;
  Screen::safeAreaTop = screen.notch;
  Frame();
  Frame();  // the safe area follows the inset, then the layout
  std::vector<OverlayRect> laid;
  for (const std::string& name : parts) {
    Transform* part = find(name);
    ASSERT_NE(part, nullptr) << name;
    OverlayRect r = part->gameObject->GetComponent<RectTransform>()->screenRect();
    EXPECT_GE(r.x, 0) << name;
    EXPECT_LE(r.x + r.width, screen.w + 0.5f) << name;
    EXPECT_GE(r.y, 0) << name;
    // y grows upward here: on the 1280-high screen with a notch of 90, a part's top may reach
    // 1190.5, the half pixel being slack for rounding.
    EXPECT_LE(r.y + r.height, screen.h - screen.notch + 0.5f) << name << " under the notch";
    for (size_t i = 0; i < laid.size(); ++i) {
      const OverlayRect& o = laid[i];
      // One separated axis is enough. With touch 2, a part starting at x 98 is still apart from
      // one ending at 100.
      bool apart = r.x >= o.x + o.width - touch || o.x >= r.x + r.width - touch ||
                   r.y >= o.y + o.height - touch || o.y >= r.y + r.height - touch;
      // parts[i] names laid[i], because a part that is not found ends the function before the two
      // lists can get out of step.
      EXPECT_TRUE(apart) << name << " meets " << parts[i];
    }
    laid.push_back(r);
  }
}
