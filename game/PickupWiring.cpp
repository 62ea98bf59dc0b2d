/*
 * Fills the dispatch's static hooks with lambdas that capture nothing and look up the touched
 * object's ItemInformation or the shared item pool on each call, so the wiring itself needs
 * neither to exist yet.
 */
#include "game/PickupWiring.h"

#include "engine/core/GameObject.h"
#include "runner/HeroController.h"
#include "runner/PickupDispatch.h"
#include "track/HighItemsController.h"
#include "track/ItemInformation.h"

void WirePickups() {
  PickupDispatch::readPickup = [](GameObject& object, PickupTouch& touch) {
    auto* item = object.GetComponent<ItemInformation>();
    // An object without ItemInformation returns false before anything in touch is written.
    if (!item) return false;
    touch.kind = item->typeItem;
    touch.pulledByMagnet = item->IsPulled();
    // Inverted on purpose: the item tells whether its first child is shown, the touch keeps
    // whether it is hidden.
    touch.firstChildHidden = !item->FirstChildShown();
    touch.valueText = item->valueText;
    touch.indexText = item->indexText;
    touch.pointFllow = item->pointFllow.Get();
    return true;
  };
  PickupDispatch::resetPickup = [](GameObject& object) {
    if (auto* item = object.GetComponent<ItemInformation>()) item->ResetItem();
  };
  PickupDispatch::playEatEffect = [](TypeItems kind, Vector3 at) {
    HighItemsController* pool = HighItemsController::Pool();
    if (!pool) return;
    if (kind == TypeItems::coin)
      pool->PlayEffectEatCoins(at);
    else
      pool->PlayEffectEatItems(at);
  };
  // A balloon ride hides the sky trail: the ride has no trail of its own.
  PickupDispatch::SetHandler(TypeItems::balloon,
                             [](HeroController& runner, TypeItems kind, float x) {
                               // The false marks a pickup taken on the track;
                               // RunSeams::useItemBought passes true.
                               runner.RunFunctionItem(kind, x, false);
                               if (HighItemsController* pool = HighItemsController::Pool())
                                 pool->ResetAllItems();
                             });
}
