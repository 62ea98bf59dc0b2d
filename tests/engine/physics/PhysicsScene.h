#pragma once
// A small headless scene for physics tests: a world with a PhysicsWorld, boxes, and a runner
// shaped like the game's (a body on the root, its box collider on a child).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

// Writes down every contact and trigger call its object receives.
struct Recorder : Component {
  struct Entry {
    std::string what;   // "enter", "exit", "trigger enter", "trigger exit"
    std::string other;  // the other object's name
    std::vector<ContactPoint> contacts;
  };
  std::vector<Entry> entries;

  void OnCollisionEnter(const Collision& c) override {
    entries.push_back({"enter", c.gameObject->name, {c.contacts.begin(), c.contacts.end()}});
  }
  void OnCollisionExit(const Collision& c) override {
    entries.push_back({"exit", c.gameObject->name, {}});
  }
  void OnTriggerEnter(Collider& other) override {
    entries.push_back({"trigger enter", other.gameObject->name, {}});
  }
  void OnTriggerExit(Collider& other) override {
    entries.push_back({"trigger exit", other.gameObject->name, {}});
  }

  int Count(const std::string& what, const std::string& other) const {
    int n = 0;
    for (const Entry& e : entries) n += e.what == what && e.other == other;
    return n;
  }
  const Entry* First(const std::string& what, const std::string& other) const {
    for (const Entry& e : entries)
      if (e.what == what && e.other == other) return &e;
    return nullptr;
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  GameObject* runner = nullptr;
  GameObject* myCollider = nullptr;
  Recorder* heard = nullptr;

  GameObject* Box(const std::string& name, Vector3 position, Vector3 scale, bool trigger = false,
                  int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->transform->localPosition = position;
    g->transform->localScale = scale;
    g->layer = layer;
    g->AddComponent<BoxCollider>()->isTrigger = trigger;
    return g;
  }

  // The runner's feet are at its origin: a 1 x 2 x 1 box on a child one unit up.
  void MakeRunner(Vector3 position) {
    runner = GameObject::Create("Runner");
    runner->transform->localPosition = position;
    runner->layer = LayerMask::NameToLayer("ZRV-Hero");
    auto* body = runner->AddComponent<Rigidbody>();
    body->freezeRotation = true;
    heard = runner->AddComponent<Recorder>();
    myCollider = GameObject::Create("myCollider", runner->transform);
    myCollider->transform->localPosition = {0, 1, 0};
    myCollider->transform->localScale = {1, 2, 1};
    myCollider->layer = runner->layer;
    myCollider->AddComponent<BoxCollider>();
  }

  Rigidbody& body() { return *runner->GetComponent<Rigidbody>(); }
  Vector3 Local(Vector3 worldPoint) const {
    return myCollider->transform->InverseTransformPoint(worldPoint);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(0.02f);
  }
  // Steps, moving the object by delta before each frame, until the recorder hears `what`.
  bool StepUntil(const std::string& what, const std::string& other, int frames,
                 GameObject* mover = nullptr, Vector3 delta = {}) {
    for (int i = 0; i < frames; ++i) {
      if (mover) mover->transform->localPosition += delta;
      Step();
      if (heard->Count(what, other) > 0) return true;
    }
    return false;
  }
  // A runner standing on a wide ground whose top is at y = 0.
  void StandOnGround(float groundLength = 200) {
    Box("Ground", {0, -0.5f, 0}, {30, 1, groundLength}, false,
        LayerMask::NameToLayer("ZRV-Terrain"));
    MakeRunner({0, 0.5f, 0});
    ASSERT_TRUE(StepUntil("enter", "Ground", 100));
    Step(10);
    heard->entries.clear();
  }
};
