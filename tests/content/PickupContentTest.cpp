// The pickups' content: a look for every kind that is seen, the mission-kind and letter models,
// and coins on every theme where a player looks for them, clear of the barriers and in reach.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/pickups/PickupModels.h"
#include "content/pickups/PickupObjects.h"
#include "content/track/TrackContent.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "track/ItemInformation.h"
#include "track/MoveToMagnet.h"

// Kinds are walked as the numbers 0 to 19, and the map counts how often each mesh address turns
// up. The count is read before it is raised, so a first use gives 0 and a second kind with the
// same mesh gives 1 and fails.
TEST(PickupContent, EveryKindThatIsSeenHasALookOfItsOwn) {
  std::map<const Mesh*, int> used;
  for (int k = 0; k < 20; ++k) {
    TypeItems kind = static_cast<TypeItems>(k);
    // These five kinds must give a null look and the other fifteen must not, so a kind that
    // changes sides has to be moved here too.
    bool invisible = kind == TypeItems::missions || kind == TypeItems::challenge ||
                     kind == TypeItems::nextGate || kind == TypeItems::startTunner ||
                     kind == TypeItems::endTunner;
    MeshPtr look = PickupModels::Look(kind);
    EXPECT_EQ(look == nullptr, invisible) << k;
    if (!look) continue;
    // A plain box is 12 triangles, which is 36 indices.
    EXPECT_GT(look->indices.size(), 36u) << k << ": more than a box";
    EXPECT_EQ(look->colors.size(), look->vertices.size()) << k;
    EXPECT_EQ(used[look.get()]++, 0) << k << " shares a look";
    Vector3 size = look->boundsMax() - look->boundsMin();
    // The length is the diagonal of the bounds, not one side: a look 0.5 by 0.5 by 0.5 measures
    // about 0.87 and just passes.
    EXPECT_GT(size.magnitude(), 0.8f) << k << ": readable from the runner's camera";
    EXPECT_LT(size.magnitude(), 5.0f) << k;
  }
}

TEST(PickupContent, ModelsForEveryMissionKindAndLetterAndNoneOutside) {
  for (int k = 0; k < PickupModels::kMissionKinds; ++k) ASSERT_TRUE(PickupObjects::MissionModel(k));
  for (char c = 'A'; c <= 'Z'; ++c) {
    ASSERT_TRUE(PickupObjects::LetterModel(c)) << c;
    // Each letter is held against A, and A against B, since a look compared with itself would be
    // equal.
    EXPECT_NE(PickupModels::LetterLook(c), PickupModels::LetterLook(c == 'A' ? 'B' : 'A'));
  }
  // The valid numbers run from 0 to one below the count, so these two are the nearest on either
  // side.
  EXPECT_FALSE(PickupObjects::MissionModel(-1));
  EXPECT_FALSE(PickupObjects::MissionModel(PickupModels::kMissionKinds));
  EXPECT_FALSE(PickupObjects::LetterModel('a'));
  EXPECT_FALSE(PickupObjects::LetterModel('1'));
}

TEST(PickupContent, APickupsTriggerIsOnItsRootAndItsLookIsTheFirstChild) {
  World world;
  GameObject* coin = PickupObjects::Build(nullptr, TypeItems::coin);
  auto* item = coin->GetComponent<ItemInformation>();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->meshShow.Get(), coin->transform->GetChild(0)->gameObject);
  // A magnet switches the coin's pull on; it adds nothing to the coin in the run.
  auto* pull = coin->GetComponent<MoveToMagnet>();
  ASSERT_TRUE(pull);
  EXPECT_FALSE(pull->enabled());
  EXPECT_FALSE(item->IsPulled());
  GameObject* mission = PickupObjects::Build(nullptr, TypeItems::missions);
  EXPECT_EQ(mission->transform->childCount(), 0) << "its model comes with the mission data";
}

TEST(PickupContent, EveryThemeCarriesCoinsAlongLanesOverJumpsUnderBarsAndOnRoofs) {
  TrackContent content = GameTrackContent();
  for (const TrackTheme& theme : content.themes) {
    int coins = 0, arcs = 0, rolls = 0, roofs = 0, powerUps = 0;
    for (const SegmentDesign& d : content.designs) {
      // A design belongs to a theme by the first character of its code, so alternatives that the
      // theme's own list leaves out are counted as well.
      if (d.code[0] != theme.codes.front()[0]) continue;
      for (const PickupDesign& p : d.pickups) {
        int n = 0;
        // A row has count places and may leave some empty: five places with one gap add 4.
        for (int i = 0; i < p.count; ++i) n += p.Has(i);
        if (p.kind != TypeItems::coin) {
          powerUps += n;
          continue;
        }
        coins += n;
        // From here on rows are counted, not coins: an arc of five coins adds 5 to coins but 1 to
        // arcs.
        arcs += p.arc > 0 && n > 0;
        rolls += p.y < 1 && n > 0;
        roofs += p.y > 5 && n > 0;
      }
    }
    EXPECT_GE(coins, 60) << theme.name;
    EXPECT_GE(powerUps, theme.bonus ? 4 : 8) << theme.name;
    // A bonus theme answers for its coins and power-ups alone.
    if (theme.bonus) continue;
    EXPECT_GE(arcs, 2) << theme.name;
    EXPECT_GE(rolls, 2) << theme.name;
    EXPECT_GE(roofs, 1) << theme.name;
  }
  EXPECT_EQ(CheckTrackThemes(content, TrackContentRules{}), "");
}
