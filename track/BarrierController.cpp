#include "track/BarrierController.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "state/Modules.h"
#include "track/RunStateHiding.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
// Across and in height the runner must be this close for the horn to sound.
constexpr float kHornAcross = 5;
constexpr float kHornHeight = 7;
}  // namespace

bool BarrierController::HiddenByRunState() const {
  // The track around the runner is free of barriers at the start of a run and after a flight.
  return HiddenInRunState(transform->position().z - 0.5f * lengthBarrier <= ClearStretch());
}

float BarrierController::ClearStretch() const {
  // The stretch is what the track brings to the runner in its first second or so; a barrier
  // driving toward the runner on its own covers more in that time, so its stretch is longer.
  float stretch = Modules::rangeTakeOff;
  const TerrainController* track = TerrainController::Main();
  if (!track || track->numEditSpeed <= 0) return stretch;
  return stretch * ApproachSpeed(*track) / track->numEditSpeed;
}

float BarrierController::ApproachSpeed(const TerrainController& track) const {
  float own = speedMove < 0 && Time::fixedDeltaTime > 0 ? -speedMove / Time::fixedDeltaTime : 0;
  return track.numEditSpeed + own;
}

void BarrierController::CallStart() {
  if (Modules::gameGuide == "YES" || HiddenByRunState() ||
      ((Modules::useRocket || Modules::useCable) && lengthBarrier <= 3)) {
    gameObject->SetActive(false);
    return;
  }
  if (Random::Range(0, 100) < percentShow) {
    if (GameObject* lights = listLights.Get()) lights->SetActive(false);
    statusPlay = false;
    startNow = true;
    return;
  }
  if (GameObject* other = objectOther.Get()) TerrainInformation::ShowReplacement(*other);
  gameObject->SetActive(false);
}

void BarrierController::FixedUpdate() {
  if (!startNow || Modules::statusGame != StatusGame::play) return;
  Vector3 p = transform->position();
  float nearEnd = p.z - 0.5f * lengthBarrier;
  // Per physics step, not scaled by time: a moving barrier starts only within reach.
  if (nearEnd <= Modules::rangeRunObj && speedMove != 0) {
    p.z += speedMove * Modules::speedGame;
    transform->SetPosition(p);
  }
  if (nearEnd <= -lengthBarrier - Modules::rangeHireBack - farMoreHide) {
    gameObject->SetActive(false);
    return;
  }
  CheckHorn(p.z);
}

void BarrierController::CheckHorn(float z) {
  if (statusPlay || z > distancePlay) return;
  statusPlay = true;
  GameObject* runner = Modules::mainCharacter.Get();
  if (!runner) return;
  Vector3 r = runner->transform->position();
  Vector3 b = transform->position();
  if (std::fabs(r.x - b.x) >= kHornAcross || std::fabs(r.y - b.y) >= kHornHeight) return;
  if (Random::Range(0, 100) >= percentPlay) return;
  Modules::PlayAudioClipFree(audioHorn, false);
  if (GameObject* lights = listLights.Get()) lights->SetActive(true);
}
