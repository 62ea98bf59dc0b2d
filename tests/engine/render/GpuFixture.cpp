/*
 * Gives a pixel test a new world, a hidden window and reset global render state, then turns what
 * was drawn into images the test can check. SetUp runs first, Open makes the window on that world,
 * the test fills the scene, and Draw steps the world, presents and reads the picture back. The
 * pixel helpers then compare red, green and blue against expected values.
 */
#include "GpuFixture.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/render/CurvedWorld.h"
#include "engine/render/Light.h"
#include "engine/render/Overlay.h"
#include "engine/render/PngFile.h"

void GpuTest::SetUp() {
  // The 1 replaces a value already in the environment. It must be set before SDL starts its video
  // side, which reads it then.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Time::Reset();
  // These settings are global and outlive a test, so one test's fog or sky would show up in the
  // next one's pixels.
  RenderSettings::fog = false;
  RenderSettings::skybox = nullptr;
  RenderSettings::ambientLight = {0.45f, 0.45f, 0.5f, 1};
  Overlay::Main().Clear();
  world = std::make_unique<World>();
}

void GpuTest::TearDown() {
  // The window was opened on this world, so it goes first.
  window.reset();
  world.reset();
  Overlay::Main().Clear();
}

void GpuTest::Open(int width, int height) {
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.paced = false;
  options.resizable = false;
  std::string error;
  window = SdlWindow::Open(*world, options, error);
  // The skip returns from Open alone: the test body runs on, with window null.
  if (!window) GTEST_SKIP() << "no GL context here: " << error;
}

Image GpuTest::Draw() {
  world->Frame(1.0f / 60);
  window->Present();
  Image frame;
  EXPECT_TRUE(window->ReadFrame(frame));
  // For looking at what a test drew: ZORVANE_TEST_FRAMES=dir keeps every frame as a PNG.
  if (const char* dir = std::getenv("ZORVANE_TEST_FRAMES")) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Shared by the tests of one run, so a test that draws several times keeps all its pictures.
    static int frameNumber = 0;
    std::string error;
    PngFile::Write(std::string(dir) + "/" + info->test_suite_name() + "." + info->name() + "." +
                       std::to_string(frameNumber++) + ".png",
                   frame, error);
  }
  return frame;
}

Camera* GpuTest::PixelCamera(int width, int height, Color background) {
  GameObject* g = GameObject::Create("MainCamera");
  Camera* c = g->AddComponent<Camera>();
  c->orthographic = true;
  // This is half the view's height: for 30 pixels it is 15, and y runs from -15 to 15.
  c->orthographicSize = height / 2.0f;
  c->nearClipPlane = 0.1f;
  c->farClipPlane = 100;
  c->clearFlags = Camera::ClearFlags::SolidColor;
  c->backgroundColor = background;
  (void)width;
  return c;
}

GameObject* GpuTest::Rect(float x0, float y0, float x1, float y1, float z, Color color) {
  GameObject* g = GameObject::Create("Rect");
  // For corners (-20, -15) and (0, 0) the centre is (-10, -7.5) and the scale 20 by 15.
  g->transform->localPosition = {(x0 + x1) / 2, (y0 + y1) / 2, z};
  g->transform->localScale = {x1 - x0, y1 - y0, 1};
  auto material = std::make_shared<Material>("Rect", color);
  material->lit = false;
  g->AddComponent<MeshRenderer>(Mesh::Box(), material);
  return g;
}

bool Near(const uint8_t* p, int r, int g, int b, int tolerance) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
         std::abs(p[2] - b) <= tolerance;
}

testing::AssertionResult PixelIs(const Image& image, int x, int y, int r, int g, int b,
                                 int tolerance) {
  // Checked before the pixel is fetched, so a wrong coordinate fails with a message instead of
  // reading outside the image.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height)
    return testing::AssertionFailure()
           << "pixel " << x << "," << y << " is outside " << image.width << "x" << image.height;
  const uint8_t* p = image.Pixel(x, y);
  if (Near(p, r, g, b, tolerance)) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "pixel " << x << "," << y << " is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
         << ", expected " << r << "," << g << "," << b;
}
