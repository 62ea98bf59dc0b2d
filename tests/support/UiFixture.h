#pragma once
// A page or dialog built on its own and driven by the frame loop: a press goes through the input
// queue as a finger's would, and the UI draws into this fixture's overlay, not the window's.

#include <gtest/gtest.h>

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
};
