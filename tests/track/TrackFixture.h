#pragma once
// A small track in a headless world: segments of length 10 made from in-test templates, a pool
// built one instance per physics step, and the controller on the main camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "state/Modules.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"
#include "track/TrackSeams.h"

struct TestSegment {
  TestSegment(std::string c, std::vector<std::string> alts = {}, int percent = 0, bool menu = true,
              float length = 10)
      : code(std::move(c)),
        alternatives(std::move(alts)),
        percentRan(percent),
        supportMenu(menu),
        lengthTerrain(length) {}
  std::string code;
  std::vector<std::string> alternatives;
  int percentRan;
  bool supportMenu;
  float lengthTerrain;
};

class TrackFixture : public ::testing::Test {
 protected:
  std::unique_ptr<World> world = std::make_unique<World>();
  CreatePoolTerrains* pool = nullptr;
  TerrainController* track = nullptr;

  // The shared state is fresh (the test main resets it); the tutorial is taken as done.
  void SetUp() override { Modules::gameGuide = "NO"; }

  void TearDown() override { world.reset(); }

  // Registers the templates, builds the pool through its physics steps and starts the controller.
  void Build(const std::vector<TestSegment>& segments,
             const std::vector<std::vector<std::string>>& scenes, std::vector<int> normal,
             std::vector<int> bonus) {
    GameObject* poolObject = GameObject::Create("PoolTerrains");
    pool = poolObject->AddComponent<CreatePoolTerrains>();
    for (const TestSegment& segment : segments)
      pool->listTypeTerrain.push_back(
          &Templates::Register({segment.code, [segment](GameObject& root) {
                                  auto* r = root.AddComponent<TerrainInformation>();
                                  r->codeTerrain = segment.code;
                                  r->lengthTerrain = segment.lengthTerrain;
                                  r->listTerrainRan = segment.alternatives;
                                  r->percentRan = segment.percentRan;
                                  r->supportMenu = segment.supportMenu;
                                }}));
    for (const auto& codes : scenes) pool->listSceneTerrain.emplace_back(codes);
    Modules::poolTerrains = poolObject;
    pool->CallStart();
    while (pool->GetPercent() < 1) world->Frame(0.02f);

    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->AddComponent<Camera>();
    track = cameraObject->AddComponent<TerrainController>();
    track->listIndexScenesNormal = std::move(normal);
    track->listIndexScenesBonus = std::move(bonus);
    track->numEditSpeed = 10;
    world->Frame(0);  // runs the controller's start
  }

  // Eight distinct codes A0..A7 in scene 0 and B0..B7 in scene 1, no alternatives.
  void BuildPlain() {
    std::vector<TestSegment> segments;
    std::vector<std::vector<std::string>> scenes(2);
    for (int s = 0; s < 2; ++s)
      for (int i = 0; i < 8; ++i) {
        std::string code = std::string(1, static_cast<char>('A' + s)) + std::to_string(i);
        segments.push_back({code});
        scenes[s].push_back(code);
      }
    Build(segments, scenes, {0, 1}, {});
  }

  const std::vector<TerrainInformation*>& Instances(int scene) const {
    return pool->listUseTerrain[scene].listTerrain;
  }
  // Position in the current scene's instance list of each displayed segment.
  std::vector<int> ShownPositions() const {
    std::vector<int> positions;
    const auto& inst = Instances(track->indexScenesNow);
    for (TerrainInformation* seg : track->listShowTerrain)
      positions.push_back(
          static_cast<int>(std::find(inst.begin(), inst.end(), seg) - inst.begin()));
    return positions;
  }
  std::vector<std::string> ShownCodes() const {
    std::vector<std::string> codes;
    for (TerrainInformation* seg : track->listShowTerrain) codes.push_back(seg->codeTerrain);
    return codes;
  }
  std::vector<float> ShownZ() const {
    std::vector<float> z;
    for (TerrainInformation* seg : track->listShowTerrain)
      z.push_back(seg->transform->position().z);
    return z;
  }
  void Frames(int count, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) world->Frame(seconds);
  }
};
