#include "content/pages/PanelCrackGlass.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace {
// Half the canvas: the cracks are drawn at this size and stretched over the screen.
constexpr int kWidth = 240, kHeight = 400;
constexpr int kRays = 11;
constexpr Vector2 kImpact{150, 250};

// Deterministic wobble, so the glass breaks the same way every time.
struct Wobble {
  unsigned state = 7;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
};

void Dot(Image& image, int x, int y, uint8_t alpha) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  uint8_t* p = image.Pixel(x, y);
  p[3] = std::max(p[3], alpha);
}

void Line(Image& image, Vector2 a, Vector2 b, uint8_t alpha) {
  float length = Vector2::Distance(a, b);
  int steps = std::max(1, static_cast<int>(length));
  for (int i = 0; i <= steps; ++i) {
    Vector2 p = Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps));
    // Two pixels wide with a soft edge: still a crack once stretched over the screen.
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    Dot(image, x, y, alpha);
    Dot(image, x + 1, y, alpha);
    Dot(image, x, y + 1, alpha / 2);
    Dot(image, x + 2, y, alpha / 3);
  }
}

// A crack from the impact outward in short kinked pieces, with a few side branches.
void Crack(Image& image, Wobble& w, float angle) {
  Vector2 at = kImpact;
  for (int piece = 0; piece < 14; ++piece) {
    angle += (w.Next() - 0.5f) * 0.6f;
    Vector2 next = at + Vector2{std::cos(angle), std::sin(angle)} * (14 + 20 * w.Next());
    Line(image, at, next, 230);
    if (w.Next() < 0.3f) {
      float side = angle + (w.Next() < 0.5f ? 0.9f : -0.9f);
      Line(image, next, next + Vector2{std::cos(side), std::sin(side)} * (10 + 18 * w.Next()), 160);
    }
    at = next;
  }
}

TexturePtr CrackTexture() {
  Image image = Image::Filled(kWidth, kHeight, 255, 255, 255, 0);
  Wobble w;
  for (int i = 0; i < kRays; ++i)
    Crack(image, w, 6.2832f * (static_cast<float>(i) + w.Next() * 0.5f) / kRays);
  // Rings of the impact: short pieces around it.
  for (float radius : {18.0f, 46.0f}) {
    for (int i = 0; i < 16; ++i) {
      float a0 = 6.2832f * static_cast<float>(i) / 16, a1 = a0 + 0.3f + 0.1f * w.Next();
      Line(image, kImpact + Vector2{std::cos(a0), std::sin(a0)} * radius,
           kImpact + Vector2{std::cos(a1), std::sin(a1)} * radius, 180);
    }
  }
  return std::make_shared<Texture>(std::move(image), "crack-glass");
}
}  // namespace

PanelCrackGlass PanelCrackGlass::Build(Transform* parent) {
  RectTransform* root = UiBuild::Filling("PanelCrackGlass", parent);
  root->gameObject->AddComponent<Canvas>();
  // A faint frost over the screen, the cracks on top.
  UiBuild::Panel(UiBuild::Filling("Frost", root->transform), Color{1, 1, 1, 0.08f})->raycastTarget =
      false;
  Picture* cracks = UiBuild::Panel(UiBuild::Filling("Cracks", root->transform), Color::white());
  cracks->sprite = Sprite::Whole(CrackTexture(), "crack-glass");
  cracks->raycastTarget = false;
  root->gameObject->SetActive(false);
  return {root->gameObject};
}
