// The pursuer and its car as content: six clips that move bones the officer really has, a figure
// that does not pass for a hero, and a car that stands in one lane.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/heroes/Heroes.h"
#include "content/pursuer/Pursuer.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "track/EnemyController.h"

namespace {
// Gives each test a fresh world with one officer and one hero made from their templates. If the
// officer has no controller, the fatal check in SetUp keeps the test body from running on a null
// pointer.
struct PursuerContent : ::testing::Test {
  World world;
  EnemyController* enemy = nullptr;
  GameObject* hero = nullptr;
  void SetUp() override {
    // Both registrations come before the lookups below, whose results are dereferenced at once.
    Heroes::Register();
    Pursuer::Register();
    enemy = Instantiate(*Templates::Find(Pursuer::enemyTemplate))->GetComponent<EnemyController>();
    hero = Instantiate(*Templates::Find(Heroes::firstHero));
    ASSERT_NE(enemy, nullptr);
  }
  static std::vector<Color> Colours(const GameObject& object) {
    std::vector<MeshRenderer*> renderers;
    object.GetComponentsInChildren(renderers, true);
    std::vector<Color> colours;
    for (MeshRenderer* r : renderers) colours.push_back(r->material->color);
    return colours;
  }
  // Takes the pieces hung directly on the named bone, in child order, so index 0 is its first
  // drawn piece. Pieces on a bone further down are left out, and children without a renderer are
  // skipped. The bone must exist in the figure.
  static std::vector<Color> BoneColours(GameObject& root, const char* bone) {
    Transform* t = root.transform->FindDeep(bone);
    std::vector<Color> colours;
    for (Transform* child : t->children())
      if (auto* r = child->gameObject->GetComponent<MeshRenderer>())
        colours.push_back(r->material->color);
    return colours;
  }
};
}  // namespace

TEST_F(PursuerContent, SixClipsOfTheRigEachLoopingOrPlayingOnceAsItIsUsed) {
  struct Slot {
    const char* name;
    AnimationClipPtr clip;
    WrapMode wrap;
  };
  // The run and the idle stance are held for as long as needed and so loop; the other four play
  // through once.
  const Slot slots[] = {{"aniRun", enemy->aniRun, WrapMode::Loop},
                        {"aniJump", enemy->aniJump, WrapMode::Once},
                        {"aniFall", enemy->aniFall, WrapMode::Once},
                        {"aniStan", enemy->aniStan, WrapMode::Once},
                        {"aniAttack", enemy->aniAttack, WrapMode::Once},
                        {"aniIdleStart", enemy->aniIdleStart, WrapMode::Loop}};
  std::vector<std::string> names;
  for (const Slot& s : slots) {
    ASSERT_TRUE(s.clip) << s.name;
    EXPECT_GT(s.clip->length, 0) << s.name;
    EXPECT_EQ(s.clip->wrapMode, s.wrap) << s.name;
    // Without this a clip with no tracks would pass the loop below with nothing looked at.
    ASSERT_FALSE(s.clip->tracks.empty()) << s.name;
    for (const AnimationTrack& track : s.clip->tracks)
      EXPECT_NE(enemy->transform->FindDeep(track.path), nullptr) << s.name << ": " << track.path;
    names.push_back(s.clip->name);
  }
  // Sorting brings equal names together, which std::unique needs to find them. It returns the end
  // only when no name was dropped, so two clips under one name fail here.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "one animation player";
  ASSERT_TRUE(enemy->aniEnemy);
  // At its playing speed a jump lasts about as long as the runner's.
  EXPECT_NEAR(enemy->aniJump->length / enemy->numEditSpeed, 1.0f, 0.1f);
}

TEST_F(PursuerContent, TheOfficerIsDressedUnlikeAHero) {
  // The officer needs at least three more pieces on the head than the hero: against a hero's 4, 7
  // pass and 6 do not.
  EXPECT_GT(BoneColours(*enemy->gameObject, "Head").size(), BoneColours(*hero, "Head").size() + 2)
      << "peaked cap, badge, sunglasses, moustache";
  for (const char* bone : {"Chest", "Hips"}) {
    std::vector<Color> officer = BoneColours(*enemy->gameObject, bone);
    std::vector<Color> runner = BoneColours(*hero, bone);
    // Both lists are indexed at 0 below, so an empty one has to stop the test first.
    ASSERT_FALSE(officer.empty());
    ASSERT_FALSE(runner.empty());
    EXPECT_FALSE(officer[0] == runner[0]) << bone << ": the uniform's colour is not a hero's";
  }
  // This counts drawn pieces over the whole figure, not different colours.
  EXPECT_GT(Colours(*enemy->gameObject).size(), Colours(*hero).size()) << "belt, tie, holster";
}

TEST_F(PursuerContent, TheCarIsOneMeshThatStandsInALane) {
  GameObject* car = Instantiate(*Templates::Find(Pursuer::carTemplate));
  std::vector<MeshRenderer*> renderers;
  car->GetComponentsInChildren(renderers, true);
  // Fatal, because the next line takes the first renderer.
  ASSERT_EQ(renderers.size(), 1u) << "drawn in one call";
  const Mesh& mesh = *renderers[0]->mesh;
  // The bounds are in the mesh's own space, so a lowest point near 0 puts the wheels on the ground
  // when the car is placed at ground height.
  Vector3 min = mesh.boundsMin(), max = mesh.boundsMax();
  EXPECT_NEAR(min.y, 0, 0.05f) << "on its wheels";
  EXPECT_LT(max.x - min.x, 2.5f) << "within a lane";
  EXPECT_GT(max.z - min.z, 4) << "a car's length";
  EXPECT_LT(max.y, 2);
}
