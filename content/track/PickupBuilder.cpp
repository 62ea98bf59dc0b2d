#include "content/track/PickupBuilder.h"

#include <vector>

#include "content/pickups/PickupObjects.h"
#include "engine/core/GameObject.h"
#include "track/ItemInformation.h"
#include "track/PickupGroup.h"

namespace {
GameObject* BuildGroup(GameObject& parent, const PickupDesign& p, const SegmentDesign& d) {
  GameObject* group =
      GameObject::Create(p.kind == TypeItems::coin ? "CoinRow" : "PickupSpot", parent.transform);
  for (int i = 0; i < p.count; ++i) {
    if (!p.Has(i)) continue;
    GameObject* pickup = PickupObjects::Build(group->transform, p.kind);
    Vector3 at = p.At(i);
    // Design z runs from the near end but the group is centred: at length 60, z 10 lands at -20.
    pickup->transform->localPosition = {at.x, at.y, -d.length * 0.5f + at.z};
    pickup->GetComponent<ItemInformation>()->percentShow = p.percentShow;
  }
  // After its pickups, so that it finds them however it is built.
  group->AddComponent<PickupGroup>();
  return group;
}
}  // namespace

void BuildPickups(GameObject& displays, GameObject& insteads, const SegmentDesign& d) {
  std::vector<GameObject*> standIns;
  for (const PickupDesign& p : d.pickupInsteads) standIns.push_back(BuildGroup(insteads, p, d));
  for (const PickupDesign& p : d.pickups) {
    GameObject* group = BuildGroup(displays, p, d);
    if (p.other < 0) continue;
    for (Transform* child : group->transform->children())
      child->gameObject->GetComponent<ItemInformation>()->objectOther =
          standIns[static_cast<size_t>(p.other)];
  }
}
