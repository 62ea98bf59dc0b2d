#include "engine/physics/PhysicsSnapshot.h"

#include "engine/app/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {
nlohmann::json Vec(Vector3 v) {
  return nlohmann::json::array({v.x, v.y, v.z});
}

void Write(nlohmann::json& section) {
  PhysicsWorld* world = PhysicsWorld::Find();
  section["present"] = world != nullptr;
  if (!world) return;
  section["gravity"] = Vec(world->gravity());
  section["colliders"] = world->colliders().size();
  section["subSteps"] = world->lastSubSteps();
  section["entersThisFrame"] = world->entersThisFrame();
  section["exitsThisFrame"] = world->exitsThisFrame();
  nlohmann::json bodies = nlohmann::json::array();
  for (const Rigidbody* body : world->bodies())
    bodies.push_back({{"object", body->gameObject->name},
                      {"position", Vec(body->transform->position())},
                      {"velocity", Vec(body->velocity())},
                      {"isKinematic", body->isKinematic},
                      {"useGravity", body->useGravity},
                      {"sleeping", body->IsSleeping()}});
  section["bodies"] = std::move(bodies);
  nlohmann::json touching = nlohmann::json::array();
  for (const PhysicsWorld::Touch& t : world->touching())
    touching.push_back({{"a", t.a->gameObject->name},
                        {"b", t.b->gameObject->name},
                        {"trigger", t.trigger},
                        {"point", Vec(t.contact.point)}});
  section["touching"] = std::move(touching);
}
}  // namespace

void RegisterPhysicsSnapshot() {
  StateSnapshot::AddSection("physics", Write);
}
