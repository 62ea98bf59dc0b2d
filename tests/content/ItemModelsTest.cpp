// The models a runner wears for its items, on every hero: each has its place on the hero's body,
// hangs under a bone the figure has, is drawn, and sits on the figure rather than beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/heroes/Heroes.h"
#include "content/heroes/ItemModels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "runner/HeroController.h"
#include "state/Modules.h"

namespace {
struct Wearable {
  const char* name;  // the name the runner wears it under
  const ItemAddHero& (*item)();
};

const Wearable kWearables[] = {
    {"ShoeLeft", ItemModels::ShoeLeft}, {"ShoeRight", ItemModels::ShoeRight},
    {"Magnet", ItemModels::Magnet},     {"Rocket", ItemModels::Rocket},
    {"Cable", ItemModels::Cable},       {"Skis", ItemModels::Board},
};

struct ItemModelsOnHeroes : ::testing::Test {
  World world;
  void SetUp() override { Heroes::Register(); }
};

TEST_F(ItemModelsOnHeroes, EveryWearableHasOnePlaceOnEveryBody) {
  for (const Wearable& w : kWearables)
    for (const char* body : ItemModels::bodies) {
      const auto& places = w.item().setupItem;
      long count = std::count_if(places.begin(), places.end(),
                                 [&](const SetupItemBody& s) { return s.codeBody == body; });
      EXPECT_EQ(count, 1) << w.name << " on " << body;
    }
}

TEST_F(ItemModelsOnHeroes, EachHeroWearsEveryItemOnItsFigure) {
  for (const char* id : Heroes::all) {
    SCOPED_TRACE(id);
    GameObject* root = Instantiate(*Templates::Find(id));
    auto* hero = root->GetComponent<HeroController>();
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(std::find(std::begin(ItemModels::bodies), std::end(ItemModels::bodies),
                        std::string(hero->codeBody)),
              std::end(ItemModels::bodies))
        << "a body the placements cover";
    for (const Wearable& w : kWearables) {
      GameObject* worn = Modules::SetModelUseItem(root, hero->codeBody, &w.item(), w.name, true);
      ASSERT_NE(worn, nullptr) << w.name;
      std::vector<MeshRenderer*> parts;
      worn->GetComponentsInChildren(parts);
      EXPECT_GE(parts.size(), 1u) << w.name << " is drawn";
      // On the figure: within a stride of the hero's middle, not left at the origin of a bone.
      Vector3 at = worn->transform->position() - root->transform->position();
      EXPECT_LT(std::abs(at.x), 1.0f) << w.name;
      EXPECT_LT(std::abs(at.z), 1.0f) << w.name;
      EXPECT_GT(at.y, -0.1f) << w.name;
      EXPECT_LT(at.y, 2.2f) << w.name;
      Modules::RemoveModelUseItem(root, w.name);
    }
    Destroy(root);
  }
}
}  // namespace
