// The main camera: the first live camera in scene order, one named "MainCamera" before any other;
// it follows cameras going live and idle without walking the scene.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

Camera* CameraOn(const char* name, Transform* parent = nullptr) {
  return GameObject::Create(name, parent)->AddComponent<Camera>();
}

// One scene is changed step by step, and main must give the right answer after each change, so the
// order of the steps matters.
TEST(CameraMainTest, TheFirstLiveCameraInSceneOrderAndMainCameraBeforeAnyOther) {
  World world;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* pageA = GameObject::Create("pageA");
  GameObject* pageB = GameObject::Create("pageB");
  Camera* inB = CameraOn("cam", pageB->transform);
  // The holder is pageB's second child, so this camera comes after inB in scene order.
  Camera* deepInB = CameraOn("deep", GameObject::Create("holder", pageB->transform)->transform);
  EXPECT_EQ(Camera::main(), inB) << "a child before its later sibling's child";
  Camera* inA = CameraOn("cam", pageA->transform);
  EXPECT_EQ(Camera::main(), inA) << "the earlier root first, whatever the order of adding";

  pageA->SetActive(false);
  EXPECT_EQ(Camera::main(), inB);
  // This switches off the component alone, where the step before switched off a whole parent
  // object. Both must take a camera out of the running.
  inB->SetEnabled(false);
  EXPECT_EQ(Camera::main(), deepInB);
  Camera* named = CameraOn("MainCamera", pageB->transform);
  pageA->SetActive(true);
  EXPECT_EQ(Camera::main(), named) << "the named camera wins over one earlier in order";

  Camera* kept = CameraOn("MainCamera");
  DontDestroyOnLoad(kept->gameObject);
  EXPECT_EQ(Camera::main(), named) << "the loaded scene's camera before the kept one";
  Destroy(named->gameObject);
  // Destroyed objects are freed here, before main is asked again.
  world.FreeDestroyed();
  EXPECT_EQ(Camera::main(), kept);
  Destroy(kept->gameObject);
  world.FreeDestroyed();
  // With both named cameras gone, scene order decides again. inA is live because pageA was
  // switched back on, while inB is still disabled.
  EXPECT_EQ(Camera::main(), inA);
}

}  // namespace
