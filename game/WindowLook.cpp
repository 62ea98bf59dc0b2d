#include "game/WindowLook.h"

#include <algorithm>
#include <cmath>

namespace {
const Color kBlue = Color::FromBytes(58, 134, 255);  // the loading page's backdrop
const Color kInk = Color::FromBytes(29, 35, 64);     // the outlines of the game's icons
const Color kRoad = Color::FromBytes(92, 96, 110);
const Color kLine = Color::FromBytes(240, 240, 228);
const Color kCoin = Color::FromBytes(255, 204, 38);

// The colour at (u, v) in [0, 1]², v upwards; alpha 0 outside the rounded square.
Color IconAt(float u, float v) {
  // A rounded square with a dark rim.
  float dx = std::max(std::fabs(u - 0.5f) - 0.32f, 0.0f),
        dy = std::max(std::fabs(v - 0.5f) - 0.32f, 0.0f);
  float corner = std::sqrt(dx * dx + dy * dy);
  if (corner > 0.16f) return Color::clear();
  if (corner > 0.125f) return kInk;
  // The road narrows from the bottom edge towards a point on the horizon.
  const float horizon = 0.62f;
  if (v < horizon) {
    float depth = (horizon - v) / horizon;  // 1 at the bottom, 0 at the horizon
    float half = 0.05f + 0.33f * depth, off = (u - 0.5f) / half;
    if (std::fabs(off) < 1) {
      // Two lane lines, dashed towards the horizon.
      bool dash = std::fmod(std::pow(depth, 0.5f) * 6, 1.0f) < 0.6f;
      for (float lane : {-1.0f / 3, 1.0f / 3})
        if (dash && std::fabs(off - lane) < 0.06f) return kLine;
      return std::fabs(off) > 0.9f ? kInk : kRoad;
    }
  }
  // A coin above the road.
  float cx = u - 0.5f, cy = v - 0.72f, r = std::sqrt(cx * cx + cy * cy);
  if (r < 0.11f) return r > 0.085f ? kInk : (r < 0.045f && cx < 0 ? kLine : kCoin);
  return kBlue;
}
}  // namespace

Image GameIconPicture(int size) {
  Image icon = Image::Filled(size, size, 0, 0, 0, 0);
  // Four by four samples a pixel, so the edges are smooth at any size.
  const int n = 4;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          Color c = IconAt((x + (sx + 0.5f) / n) / size, (y + (sy + 0.5f) / n) / size);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      uint8_t* p = icon.Pixel(x, y);
      auto byte = [](float value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
      };
      if (a > 0) {
        p[0] = byte(r / a);
        p[1] = byte(g / a);
        p[2] = byte(b / a);
      }
      p[3] = byte(a / (n * n));
    }
  return icon;
}

WindowLook GameWindowLook() {
  WindowLook look;
  look.title = "Zorvane";
  look.icon = GameIconPicture(128);
  look.splash = kBlue;
  return look;
}
