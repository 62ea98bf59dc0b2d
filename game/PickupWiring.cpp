#include "game/PickupWiring.h"

#include "content/pickups/PickupObjects.h"
#include "engine/core/GameObject.h"
#include "runner/PickupDispatch.h"
#include "state/Modules.h"
#include "track/HighItemsController.h"
#include "track/ItemInformation.h"
#include "track/ItemTaking.h"

void WirePickups() {
  PickupDispatch::readPickup = [](GameObject& object, PickupTouch& touch) {
    auto* item = object.GetComponent<ItemInformation>();
    if (!item) return false;
    touch.kind = item->typeItem;
    touch.pulledByMagnet = item->IsPulled();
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
  // A fresh balloon where the pickup stands: live objects are never copied.
  PickupDispatch::makeCarriedBalloon = [](GameObject& pickup) {
    GameObject* balloon = PickupObjects::Build(nullptr, TypeItems::balloon);
    balloon->transform->SetPosition(pickup.transform->position());
    return balloon;
  };
  PickupDispatch::SetHandler(TypeItems::coin,
                             [](HeroController&, TypeItems, float) { ItemTaking::CountCoin(); });
}
