#include "tests/support/UiFixture.h"

#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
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
  if (!found) return {-1, -1};
  OverlayRect r = found->gameObject->GetComponent<RectTransform>()->screenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}
