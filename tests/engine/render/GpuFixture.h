#pragma once
// A world with a small hidden window drawn off screen (EGL, no display), for tests that look
// at pixels. Skips when this machine cannot make a GL context at all.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

class GpuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Opens the window; call once per test before drawing.
  void Open(int width, int height);
  // Runs one frame and returns what the screen shows.
  Image Draw();

  // An ortho camera at the origin looking along +z whose view is one world unit per pixel.
  Camera* PixelCamera(int width, int height, Color background);
  // An unlit box of that colour spanning the world rectangle [x0, x1] x [y0, y1] at depth z.
  GameObject* Rect(float x0, float y0, float x1, float y1, float z, Color color);

  std::unique_ptr<World> world;
  std::unique_ptr<SdlWindow> window;
};

bool Near(const uint8_t* pixel, int r, int g, int b, int tolerance = 2);
testing::AssertionResult PixelIs(const Image& image, int x, int y, int r, int g, int b,
                                 int tolerance = 2);
