#pragma once
// The runner's side of taking a pickup. The collectibles tell what a touched object is (its
// record) and reset it; the power-ups say what each kind does once taken. Each plugs in here:
// the runner's trigger handling calls only this table. A kind with no handler yet is logged once
// and otherwise ignored, so the track may carry pickups whose effect lands later.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "state/TypeItems.h"

class GameObject;
class HeroController;

// What the runner reads of a pickup record when it touches one.
struct PickupTouch {
  TypeItems kind = TypeItems::coin;
  bool pulledByMagnet = false;    // a coin a magnet is pulling: the magnet takes it
  bool firstChildHidden = false;  // a coin whose row is not shown yet
  std::string valueText;          // challenge pickups: the letter, and its place in the word
  int indexText = -1;
  GameObject* pointFllow = nullptr;  // nextGate pickups: the point the camera follows past it
};

struct PickupDispatch {
  // True, with touch filled, when the object carries a pickup record. Unwired: nothing is one.
  static inline std::function<bool(GameObject& object, PickupTouch& touch)> readPickup;
  // The record's ResetItem.
  static inline std::function<void(GameObject& object)> resetPickup;
  // The pickup pool's effect where a pickup was taken (the coin's own for coins).
  static inline std::function<void(TypeItems kind, Vector3 at)> playEatEffect;
  // The balloon the runner carries away, made from a taken balloon pickup (without a collider).
  // Unwired: the ride has no balloon to show.
  static inline std::function<GameObject*(GameObject& pickup)> makeCarriedBalloon;

  // What taking a kind does to the runner and the run (RunFunctionItem for that kind); x is the
  // pickup's x.
  using Handler = std::function<void(HeroController& runner, TypeItems kind, float x)>;
  static void SetHandler(TypeItems kind, Handler handler);
  static bool HasHandler(TypeItems kind);
  static void RunFunctionItem(HeroController& runner, TypeItems kind, float x);

  static bool ReadPickup(GameObject& object, PickupTouch& touch);
  static void ResetPickup(GameObject& object);

  // Every hook and handler unwired again (tests).
  static void Clear();

 private:
  static constexpr size_t kKinds = static_cast<size_t>(TypeItems::endTunner) + 1;
  static inline std::array<Handler, kKinds> handlers_{};
  static inline std::array<bool, kKinds> reported_{};
};
