/*
 * Each test gets a new World and canvas, while Screen and Input are static and so are set again in
 * SetUp. Frame() moves everything on: it opens the input frame, then runs the world, and the UI's
 * output lands in `overlay`. Tap() takes two frames, one for the press and one for the release.
 */
#pragma once
// A world with the UI system on a 480 x 800 screen, and helpers to build elements and to feed
// the pointer the way the platform does.

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::width = 480;
    Screen::height = 800;
    Input::Reset();
    world = std::make_unique<World>();
    ui = &UiSystem::Get();
    ui->overlay = &overlay;
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so without this the overlay would go before the
    // world.
    world.reset();
    Input::Reset();
  }

  RectTransform* Element(const char* name, Transform* parent, Vector2 position, Vector2 size,
                         Vector2 anchor = {0.5f, 0.5f}) {
    // A null parent stands for the canvas.
    return UiBuild::Element(name, parent ? parent : canvas->transform, anchor, position, size);
  }

  void Frame() {
    Input::BeginFrame();
    world->Frame(1.0f / 60.0f);
  }
  void Pointer(InputEvent::Kind kind, Vector2 at) {
    Input::Queue({kind, at});
    Frame();
  }
  void Tap(Vector2 at) {
    Pointer(InputEvent::Kind::PointerDown, at);
    Pointer(InputEvent::Kind::PointerUp, at);
  }

  std::unique_ptr<World> world;
  UiSystem* ui = nullptr;
  Overlay overlay;
  GameObject* canvas = nullptr;
};
