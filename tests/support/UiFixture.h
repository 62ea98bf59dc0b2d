#pragma once
// A page or dialog built on its own and driven by the frame loop: a press goes through the input
// queue as a finger's would, and the UI draws into this fixture's overlay, not the window's.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/Overlay.h"

class Transform;

struct UiFixture : ::testing::Test {
  World world;
  Overlay overlay;

  void SetUp() override;
  void Frame();
  void Frames(int n);
  // Down in one frame, up in the next.
  void Press(Vector2 at);
  // The screen centre of the element called `name` anywhere under `root`.
  static Vector2 CentreOf(Transform& root, const char* name);

  // The screens every page is laid out on: phones from 200 pixels wide, with and without a
  // notch, a tablet and a landscape window.
  struct TestScreen {
    int w, h, notch;
  };
  static const std::vector<TestScreen> screens;
  // Lays the page out on `screen`, then fails for each part (found by `find`) that leaves the
  // screen, reaches under the notch or meets a part named before it; parts that only touch
  // within `touch` pixels count as apart.
  void ExpectLaidApart(TestScreen screen, const std::vector<std::string>& parts,
                       const std::function<Transform*(const std::string&)>& find, float touch = 0);
};
