/*
 * A timed sphere search narrows what it finds to shown coins that are not yet pulled and hands
 * each to its MoveToMagnet, which moves it from then on. The hand-over switches the coin's
 * collider off and takes it out of its segment.
 */
#include "track/MagnetController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "state/Modules.h"
#include "track/ItemInformation.h"
#include "track/MoveToMagnet.h"

namespace {
// Across, the runner's lane is this wide for the shoes and the board.
constexpr float kLaneHalfWidth = 0.5f;
}  // namespace

bool MagnetController::SourceActive() const {
  switch (typeMagnet) {
    case TypeMagnet::magnet:
      return Modules::useMagnet;
    case TypeMagnet::sneaker:
      return Modules::usePower && !Modules::useMagnet;
    case TypeMagnet::hoverboard:
      return Modules::useSkis && !Modules::useMagnet && !Modules::usePower;
  }
  return false;
}

void MagnetController::FixedUpdate() {
  // The time is renewed before the source test, so a source put on between two searches waits up
  // to 0.1 s for its first pull.
  if (Time::time - oldTime < kSearchPeriod) return;
  oldTime = Time::time;
  if (!SourceActive()) return;
  GameObject* runner = Modules::mainCharacter.Get();
  Vector3 r = runner ? runner->transform->position() : Vector3{};
  int count = Physics::OverlapSphereNonAlloc(transform->position(), radiusMagnet, found_);
  for (int i = 0; i < count; ++i) {
    GameObject* coin = found_[static_cast<size_t>(i)]->gameObject;
    auto* item = coin->GetComponent<ItemInformation>();
    if (!item || item->typeItem != TypeItems::coin || item->IsPulled() || !item->FirstChildShown())
      continue;
    if (typeMagnet == TypeMagnet::magnet) {
      SetupCoins(*coin, *gameObject);
      continue;
    }
    if (!runner) continue;
    Vector3 c = coin->transform->position();
    // With the runner at x 0, y 1, z 0, a coin at x 0.4, y 0.5, z -0.2 is pulled; at x 0.6 it
    // would lie outside the lane and stay.
    if (std::fabs(r.x - c.x) <= kLaneHalfWidth && r.y > c.y && r.z > c.z)
      SetupCoins(*coin, *runner);
  }
}

void MagnetController::SetupCoins(GameObject& coinSet, GameObject& objectFollow) {
  MoveToMagnet::Of(coinSet).Pull(objectFollow, speedMove, radiusEnd);
}
