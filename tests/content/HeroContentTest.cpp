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
    ASSERT_TRUE(clip) << slot << " is empty";
    EXPECT_GT(clip->length, 0) << slot;
    ASSERT_FALSE(clip->tracks.empty()) << slot;
    for (const AnimationTrack& track : clip->tracks)
      EXPECT_NE(hero->transform->FindDeep(track.path), nullptr)
          << slot << ": no bone " << track.path;
  }
};

TEST_F(HeroContent, EveryClipSlotHoldsAClipOfTheRig) {
  HeroController& h = *hero;
  const std::pair<const char*, AnimationClipPtr> singles[] = {
      {"runNormal", h.aniRunNormal},
      {"runMagnet", h.aniRunMagnet},
      {"runSkis", h.aniRunSkis},
      {"runSkisMagnet", h.aniRunSkisMagnet},
      {"runRocket", h.aniRunRocket},
      {"runRocketMagnet", h.aniRunRocketMagnet},
      {"runJumper", h.aniRunJumper},
      {"runCable", h.aniRunCable},
      {"runCableMagnet", h.aniRunCableMagnet},
      {"runBonus", h.aniRunBonus},
      {"leftNormal", h.aniLeftNormal},
      {"rightNormal", h.aniRightNormal},
      {"leftMagnet", h.aniLeftMagnet},
      {"rightMagnet", h.aniRightMagnet},
      {"leftRocket", h.aniLeftRocket},
      {"rightRocket", h.aniRightRocket},
      {"leftRocketMagnet", h.aniLeftRocketMagnet},
      {"rightRocketMagnet", h.aniRightRocketMagnet},
      {"leftSkis", h.aniLeftSkis},
      {"rightSkis", h.aniRightSkis},
      {"leftSkisMagnet", h.aniLeftSkisMagnet},
      {"rightSkisMagnet", h.aniRightSkisMagnet},
      {"leftSkisWall", h.aniLeftSkisWall},
      {"rightSkisWall", h.aniRightSkisWall},
      {"leftSkisWallMagnet", h.aniLeftSkisWallMagnet},
      {"rightSkisWallMagnet", h.aniRightSkisWallMagnet},
      {"fallNormal", h.aniFallNormal},
      {"fallMagnet", h.aniFallMagnet},
      {"fallSkis", h.aniFallSkis},
      {"fallSkisMagnet", h.aniFallSkisMagnet},
      {"fallRocket", h.aniFallRocket},
      {"fallJumper", h.aniFallJumper},
      {"fallCable", h.aniFallCable},
      {"dieFront", h.aniDieFront},
      {"dieBack", h.aniDieBack},
      {"dieBackScene", h.aniDieBackScene},
      {"dieCatch", h.aniDieCatch},
      {"moveUp", h.aniMoveUp},
      {"moveDown", h.aniMoveDown},
      {"driver", h.aniDriver},
      {"idleMenu", h.aniIdleMenu},
      {"actionMenu", h.aniActionMenu},
      {"ohNoMenu", h.aniOhNoMenu},
      {"sideLeft", h.aniSideLeft},
      {"sideRight", h.aniSideRight},
      {"callSkis", h.aniCallSkis}};
  for (const auto& [slot, clip] : singles) ExpectAnimatesTheRig(clip, slot);
  const std::pair<const char*, const HeroController::ClipList*> lists[] = {
      {"jumpPower", &h.aniJumpPower},
      {"jumpMagnetPower", &h.aniJumpMagnetPower},
      {"jumpSkisPower", &h.aniJumpSkisPower},
      {"jumpSkisMagnetPower", &h.aniJumpSkisMagnetPower},
      {"jumpNormal", &h.aniJumpNormal},
      {"jumpMagnet", &h.aniJumpMagnet},
      {"jumpSkis", &h.aniJumpSkis},
      {"jumpSkisMagnet", &h.aniJumpSkisMagnet},
      {"downNormal", &h.aniDownNormal},
      {"downMagnet", &h.aniDownMagnet},
      {"downSkis", &h.aniDownSkis},
      {"downSkisMagnet", &h.aniDownSkisMagnet},
      {"leftCable", &h.aniLeftCable},
      {"rightCable", &h.aniRightCable},
      {"leftCableMagnet", &h.aniLeftCableMagnet},
      {"rightCableMagnet", &h.aniRightCableMagnet}};
  for (const auto& [slot, list] : lists) {
    ASSERT_FALSE(list->empty()) << slot;
    for (const AnimationClipPtr& clip : *list) ExpectAnimatesTheRig(clip, slot);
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
  EXPECT_FALSE(hero->mySkis->activeSelf()) << "the board shows only while worn";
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
  for (int i = 0; i < 90; ++i) world.Frame(1.0f / 60);
  EXPECT_TRUE(rig->mesStartFollow);
  EXPECT_FALSE(animator->enabled()) << "the rig owns the camera once it follows";
  for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
  Vector3 at = cam->transform->position();
  EXPECT_NEAR(at.y, CameraRig::followHeight, 0.05f);
  EXPECT_NEAR(at.z, CameraRig::followBack, 0.05f);
  animator->SetEnabled(true);
  animator->SetTrigger("TriReset");
  world.Frame(1.0f / 60);
  EXPECT_TRUE(animator->IsInState("CameraMenuIdle"));
}
}  // namespace
