// The first hero and the camera rig as content: every clip slot filled with a clip that moves
// bones the figure really has, and a menu animation that hands the camera over to the rig.

#include <gtest/gtest.h>

#include "content/camera/CameraRig.h"
#include "content/heroes/Heroes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "state/Modules.h"

namespace {
// Gives each test its own World and a first hero built from its template. Heroes::Register must
// come before the template lookup, whose result is dereferenced unchecked.
struct HeroContent : ::testing::Test {
  World world;
  HeroController* hero = nullptr;
  void SetUp() override {
    Heroes::Register();
    hero = Instantiate(*Templates::Find(Heroes::firstHero))->GetComponent<HeroController>();
    ASSERT_NE(hero, nullptr);
  }
  // Every track of the clip reaches a bone of the figure.
  void ExpectAnimatesTheRig(const AnimationClipPtr& clip, const char* slot) {
    // A failed ASSERT returns from this helper only, so the calling loop goes on and reports the
    // other slots too.
    ASSERT_TRUE(clip) << slot << " is empty";
    EXPECT_GT(clip->length, 0) << slot;
    // Without this check a clip with no tracks would pass, since the loop below would have nothing
    // to test.
    ASSERT_FALSE(clip->tracks.empty()) << slot;
    for (const AnimationTrack& track : clip->tracks)
      EXPECT_NE(hero->transform->FindDeep(track.path), nullptr)
          << slot << ": no bone " << track.path;
  }
};

TEST_F(HeroContent, EveryClipSlotHoldsAClipOfTheRig) {
  const HeroClipSlots& h = *hero;
  for (const HeroClipSlots::Slot& slot : HeroClipSlots::All()) {
    // A slot holds member pointers into the hero's clip slots: one names a single clip, and when
    // it is null, some names a list, which must have at least one clip.
    if (slot.one) {
      ExpectAnimatesTheRig(h.*slot.one, slot.name);
      continue;
    }
    const HeroClipSlots::ClipList& list = h.*slot.some;
    ASSERT_FALSE(list.empty()) << slot.name;
    for (const AnimationClipPtr& clip : list) ExpectAnimatesTheRig(clip, slot.name);
  }
}

TEST_F(HeroContent, FigureHasTheNamedBonesProbesAndSlots) {
  for (const char* bone : {"Hips", "Spine", "Chest", "Head", "UpperArmL", "LowerArmR", "HandL",
                           "UpperLegR", "LowerLegL", "FootR"})
    EXPECT_NE(hero->transform->FindDeep(bone), nullptr) << bone;
  EXPECT_EQ(hero->idHero, "001");
  EXPECT_EQ(hero->codeBody, "N01");
  EXPECT_TRUE(hero->pointCheckRay);
  EXPECT_TRUE(hero->pointShowHero);
  ASSERT_TRUE(hero->mySkis);
  EXPECT_EQ(hero->transform->FindDeep("Skis"), nullptr) << "the board is attached only while worn";
  ASSERT_TRUE(hero->myCollider);
  EXPECT_EQ(hero->myCollider->layer, LayerMask::NameToLayer("ZRV-Hero"));
}

TEST(CameraRigContent, PlayAnimationEndsInTheRunStateAndTheRigTakesOver) {
  World world;
  GameObject* runner = GameObject::Create("Runner");
  Modules::mainCharacter = runner;
  GameObject* cam = CameraRig::Build(nullptr);
  auto* animator = cam->GetComponent<Animator>();
  auto* rig = cam->GetComponent<CameraController>();
  world.Frame(1.0f / 60);
  EXPECT_TRUE(animator->IsInState("CameraMenuIdle"));
  animator->SetTrigger("TriPlay");
  // 90 frames of 1/60 s give the play animation 1.5 seconds to finish and hand over; the 60 frames
  // further down give the rig one more second to settle within 0.05 of its follow place.
  for (int i = 0; i < 90; ++i) world.Frame(1.0f / 60);
  EXPECT_TRUE(rig->mesStartFollow);
  EXPECT_FALSE(animator->enabled()) << "the rig owns the camera once it follows";
  for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
  Vector3 at = cam->transform->position();
  // The follow constants are compared with the world position directly, with no runner position
  // added, so this relies on the runner standing at the origin.
  EXPECT_NEAR(at.y, CameraRig::followHeight, 0.05f);
  EXPECT_NEAR(at.z, CameraRig::followBack, 0.05f);
  // The handover left the animator disabled, so it is enabled again before the reset trigger; the
  // menu state must then be back within a single frame.
  animator->SetEnabled(true);
  animator->SetTrigger("TriReset");
  world.Frame(1.0f / 60);
  EXPECT_TRUE(animator->IsInState("CameraMenuIdle"));
}
}  // namespace
