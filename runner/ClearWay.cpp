/*
 * Resets and hides what stands in the runner's way, in two ways. ClearWayAround asks the physics
 * world for colliders in a sphere and takes barriers and pickups, while ClearLanding walks the
 * laid segments' object lists and picks barriers by distance along z. Both deactivate objects and
 * count them.
 */
#include "runner/ClearWay.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "runner/PickupDispatch.h"
#include "state/Modules.h"
#include "track/BarrierController.h"
#include "track/BarrierInformation.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
bool HideBarrier(BarrierInformation& record) {
  GameObject* parent = record.parentBarrier.Get();
  // A parent already hidden returns false, so a barrier with several colliders is counted once.
  if (record.neverDestroy || !parent || !parent->activeSelf()) return false;
  if (auto* behaviour = parent->GetComponent<BarrierController>()) behaviour->ResetBarrier();
  parent->SetActive(false);
  return true;
}

// How far ahead a barrier is that reaches the runner within kLandingClearTime.
float LandingReach(const TerrainController& track, const BarrierController& barrier) {
  // ApproachSpeed works as a factor: at speedGame 10 and a factor of 1.5 the reach is 2 * 10 * 1.5
  // = 30.
  return kLandingClearTime * Modules::speedGame * barrier.ApproachSpeed(track);
}

bool HidePickup(GameObject& object, bool keepGates) {
  PickupTouch touch;
  if (!PickupDispatch::ReadPickup(object, touch)) return false;
  if (touch.kind == TypeItems::startTunner || touch.kind == TypeItems::endTunner) return false;
  if (keepGates && touch.kind == TypeItems::nextGate) return false;
  PickupDispatch::ResetPickup(object);
  object.SetActive(false);
  return true;
}
}  // namespace

int ClearWayAround(Vector3 center, float radius, bool keepGates) {
  int hidden = 0;
  // The list is a copy: hiding an object takes its colliders out of the world as we go.
  for (Collider* collider : Physics::OverlapSphere(center, radius)) {
    // Hiding an earlier entry may have destroyed or deactivated this one.
    if (collider->IsDestroyed()) continue;
    GameObject* object = collider->gameObject;
    if (!object->activeInHierarchy()) continue;
    if (auto* record = object->GetComponent<BarrierInformation>())
      hidden += HideBarrier(*record) ? 1 : 0;
    else
      hidden += HidePickup(*object, keepGates) ? 1 : 0;
  }
  return hidden;
}

int ClearLanding() {
  TerrainController* track = TerrainController::Main();
  if (!track) return 0;
  int hidden = 0;
  for (TerrainInformation* segment : track->listShowTerrain)
    for (const std::vector<GameObject*>* group : {&segment->listDisplays, &segment->listInsteads})
      for (GameObject* object : *group) {
        auto* barrier = object->activeSelf() ? object->GetComponent<BarrierController>() : nullptr;
        if (!barrier) continue;
        float z = object->transform->position().z, half = 0.5f * barrier->lengthBarrier;
        // The runner is taken to be at z = 0. A barrier 10 long at z = -4 still ends at 1 and is
        // hidden; at z = -6 it ends at -1 and is left.
        if (z + half < 0 || z - half > LandingReach(*track, *barrier)) continue;
        barrier->ResetBarrier();
        object->SetActive(false);
        ++hidden;
      }
  return hidden;
}
