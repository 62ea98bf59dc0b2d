// The track's themes: they keep the content rules, build into a pool whose copies carry their
// design, lay a valid chain in every scene, and broken themes are refused by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "content/track/TrackContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "state/Modules.h"
#include "track/BarrierInformation.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
// Finds the first design with this code, or null. The pointer leads into content.designs and holds
// only until that list grows or is replaced.
const SegmentDesign* DesignOf(const TrackContent& content, const std::string& code) {
  for (const SegmentDesign& d : content.designs)
    if (d.code == code) return &d;
  return nullptr;
}
}  // namespace

TEST(TrackContent, GameThemesKeepTheRules) {
  TrackContent content = GameTrackContent();
  // An empty string means no rule is broken. One of those rules is that every code names a segment
  // template, which the loops below count on when they use a design without a null check.
  EXPECT_EQ(CheckTrackThemes(content, TrackContentRules{}), "");
  int normal = 0, bonus = 0;
  for (const TrackTheme& theme : content.themes) (theme.bonus ? bonus : normal) += 1;
  EXPECT_GE(normal, 3);
  EXPECT_GE(bonus, 1);
  EXPECT_FALSE(content.themes[0].bonus);
  // The tutorial runs on the first four codes of scene 0: plain track a run may start on.
  for (int i = 0; i < 4; ++i) {
    const SegmentDesign* d = DesignOf(content, content.themes[0].codes[i]);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->feature, SegmentDesign::Feature::Plain);
    EXPECT_TRUE(d->supportMenu);
  }
  // Each normal theme varies: alternatives with a chance, lengths, and a segment a run cannot start
  // on.
  for (const TrackTheme& theme : content.themes) {
    if (theme.bonus) continue;
    // Lengths are compared exactly, so two segments of 60 count once and one of 60 with one of 40
    // count twice.
    std::set<float> lengths;
    bool chance = false, noStart = false;
    for (const std::string& code : theme.codes) {
      const SegmentDesign* d = DesignOf(content, code);
      lengths.insert(d->length);
      // One segment must have both the chance and the alternatives: a chance with nothing to swap
      // in does not count.
      chance |= d->percentRan > 0 && !d->alternatives.empty();
      noStart |= !d->supportMenu;
    }
    EXPECT_GE(lengths.size(), 2u) << theme.name;
    EXPECT_TRUE(chance) << theme.name;
    EXPECT_TRUE(noStart) << theme.name;
  }
}

// Builds the real content into a filled pool and sets a track controller on a camera, ready to lay
// segments. The pool comes first and is published through Modules before the controller exists.
class BuiltContent : public ::testing::Test {
 protected:
  World world;
  TrackContent content = GameTrackContent();
  CreatePoolTerrains* pool = nullptr;
  TerrainController* track = nullptr;

  void SetUp() override {
    GameObject* poolObject = GameObject::Create("PoolTerrains");
    pool = poolObject->AddComponent<CreatePoolTerrains>();
    // The templates are registered while the arguments are worked out, so they are there before
    // the pool is configured.
    ConfigurePool(*pool, content, RegisterSegmentTemplates(content));
    Modules::poolTerrains = poolObject;
    // The pool fills over several frames; the loop after this runs the world until the share done
    // reaches 1, so tests see every copy.
    pool->CallStart();
    while (pool->GetPercent() < 1) world.Frame(0.02f);
    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->AddComponent<Camera>();
    track = cameraObject->AddComponent<TerrainController>();
    ConfigureController(*track, content);
    // A frame of zero seconds lets the world take in the new objects without any time passing on
    // the track.
    world.Frame(0);
    // Modules holds static state that outlives a test, so these are set to known values here and
    // not left to whatever ran before.
    Modules::gameGuide = "NO";
    Modules::useBonus = false;
    Modules::speedAddMoreUse = 1;
  }
  // The pool object goes with this fixture's world, and the static must not keep pointing to it.
  void TearDown() override { Modules::poolTerrains = nullptr; }
};

// The pool's lists run parallel to the content: scene s and place i in the pool belong to code i
// of theme s. The size checks are fatal because the loops index one side by the other.
TEST_F(BuiltContent, EveryCopyCarriesItsDesign) {
  ASSERT_EQ(pool->listUseTerrain.size(), content.themes.size());
  const int wallLayer = LayerMask::NameToLayer("ZRV-Barrier"),
            groundLayer = LayerMask::NameToLayer("ZRV-Terrain");
  for (size_t s = 0; s < content.themes.size(); ++s) {
    const auto& instances = pool->listUseTerrain[s].listTerrain;
    ASSERT_EQ(instances.size(), content.themes[s].codes.size());
    for (size_t i = 0; i < instances.size(); ++i) {
      const TerrainInformation& r = *instances[i];
      const SegmentDesign& d = *DesignOf(content, content.themes[s].codes[i]);
      SCOPED_TRACE(d.code);
      EXPECT_EQ(r.codeTerrain, d.code);
      // Exact equality is right here, as the length is carried over and not worked out.
      EXPECT_EQ(r.lengthTerrain, d.length);
      EXPECT_EQ(r.listTerrainRan, d.alternatives);
      EXPECT_EQ(r.percentRan, d.percentRan);
      EXPECT_EQ(r.supportMenu, d.supportMenu);
      if (d.droppingFloor) {
        // The sky road's floor is pieces that drop once landed on.
        Transform* floor = r.transform->Find("Floor");
        ASSERT_NE(floor, nullptr);
        // Adds up the pieces' lengths along z over all three lanes. For a segment of 60 the full
        // floor is 180, and more than 162 must be covered.
        float covered = 0;
        for (Transform* piece : floor->children()) {
          EXPECT_EQ(piece->gameObject->layer, groundLayer);
          auto* drop = piece->gameObject->GetComponent<BonusRoadDown>();
          ASSERT_NE(drop, nullptr);
          EXPECT_EQ(drop->percentPlay, d.percentDrop);
          covered += piece->localScale.z;
        }
        EXPECT_GT(covered, 3 * d.length * 0.9f);  // three lanes, small seams between pieces
      } else {
        Transform* ground = r.transform->Find("Ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->gameObject->layer, groundLayer);
        // The ground's z scale is itself the segment's length, so a design with a new length needs
        // no other mesh.
        EXPECT_EQ(ground->localScale.z, d.length);
      }
      for (const char* side : {"WallLeft", "WallRight"}) {
        Transform* wall = r.transform->Find(side);
        ASSERT_NE(wall, nullptr);
        // Beyond the edge lanes (x = +-5) and short of where a move two lanes out would end.
        EXPECT_GT(std::abs(wall->localPosition.x) - wall->localScale.x * 0.5f, 5.5f);
        // The distance is taken without its sign, so one pair of checks serves both sides. A wall
        // 1 thick centred at 6.5 has its inner face at 6, past 5.5, and its centre is well short
        // of 11.
        EXPECT_LT(std::abs(wall->localPosition.x), 10.0f + wall->localScale.x);
        EXPECT_EQ(wall->gameObject->layer, wallLayer);
      }
      for (const char* part : {"Rails", "TwoSide"}) {
        Transform* t = r.transform->Find(part);
        ASSERT_NE(t, nullptr);
        auto* renderer = t->gameObject->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_FALSE(renderer->mesh->vertices.empty());
        // One colour for each vertex, as the colours are matched to the vertices by index.
        EXPECT_EQ(renderer->mesh->colors.size(), renderer->mesh->vertices.size());
      }
      EXPECT_NE(r.transform->Find("Barriers"), nullptr);
      EXPECT_NE(r.transform->Find("Pickups"), nullptr);
    }
  }
}

// Rails look the same on every segment of a style and a length: one mesh for all of them.
TEST_F(BuiltContent, SegmentsAlikeInStyleAndLengthShareOneRailsMesh) {
  // The map keeps the first mesh met for each pair of style and length, and the set keeps every
  // different mesh. Comparing the two shows that sharing goes neither too short nor too far.
  std::map<std::pair<std::string, float>, const Mesh*> railsFor;
  std::set<const Mesh*> meshes;
  for (size_t s = 0; s < content.themes.size(); ++s)
    for (size_t i = 0; i < pool->listUseTerrain[s].listTerrain.size(); ++i) {
      const TerrainInformation& r = *pool->listUseTerrain[s].listTerrain[i];
      const SegmentDesign& d = *DesignOf(content, content.themes[s].codes[i]);
      Transform* rails = r.transform->Find("Rails");
      ASSERT_NE(rails, nullptr) << d.code;
      const Mesh* mesh = rails->gameObject->GetComponent<MeshRenderer>()->mesh.get();
      // An emplace on a known key changes nothing and returns the entry already there, so each
      // later segment is held against the first one of its kind.
      auto [known, added] = railsFor.emplace(std::pair{d.style->name, d.length}, mesh);
      EXPECT_EQ(known->second, mesh) << d.code;
      meshes.insert(mesh);
    }
  // Catches the opposite mistake: if two different pairs had the same mesh, the set would be
  // smaller than the map.
  EXPECT_EQ(meshes.size(), railsFor.size());
  // With as many pairs as designs nothing would be shared and the checks above would prove little.
  EXPECT_LT(railsFor.size(), content.designs.size());
}

// Runs the controller through each normal scene and checks the laid chain after every frame, so a
// gap that lasts for a single frame is caught too.
TEST_F(BuiltContent, EveryNormalSceneLaysAnUnbrokenChainOfDistinctSegments) {
  // 600 frames of a sixtieth make ten seconds, and the high speed fits many segment changes into
  // them.
  track->numEditSpeed = 400;
  for (int scene : track->listIndexScenesNormal) {
    SCOPED_TRACE(content.themes[scene].name);
    // The scene, the place in its sequence and the list of codes are set back before ResetTerrain,
    // so one scene's run does not carry on into the next.
    Modules::indexTypeTerrain = scene;
    Modules::indexRunTerrain = 0;
    Modules::pointRunTerrain = 0;
    Modules::listCodeTerrain.clear();
    Modules::speedGame = 1;
    Modules::statusGame = StatusGame::play;
    track->ResetTerrain();
    int retired = 0;
    for (int frame = 0; frame < 600; ++frame) {
      // The front segment is remembered before the frame; a different one afterwards means the old
      // front was taken off the chain.
      TerrainInformation* first = track->listShowTerrain.front();
      world.Frame(1.0f / 60.0f);
      if (track->listShowTerrain.front() != first) ++retired;
      const auto& shown = track->listShowTerrain;
      ASSERT_EQ(shown.size(), 4u);
      // A set drops repeats, so four entries mean that no copy stands in the chain twice. A copy
      // has one position and could not fill two places.
      ASSERT_EQ(std::set<TerrainInformation*>(shown.begin(), shown.end()).size(), 4u);
      // Positions are segment centres, so neighbours that touch lie half of each length apart: 60
      // and 40 must be 50 apart. Both a gap and an overlap fail.
      for (size_t i = 1; i < shown.size(); ++i)
        ASSERT_NEAR(shown[i]->transform->position().z - shown[i - 1]->transform->position().z,
                    0.5f * (shown[i]->lengthTerrain + shown[i - 1]->lengthTerrain), 1e-2f);
    }
    EXPECT_GT(retired, 40);  // the whole sequence came round more than twice
  }
  // The status is static and is put back so that later tests do not start in play.
  Modules::statusGame = StatusGame::menu;
}

// Each case breaks good content in one way and looks for its message in the error. The search is
// for a part of the text, so a case may give the whole sentence or just the piece that matters to
// it.
TEST(TrackContent, BrokenThemesAreRefusedNamingTheOffendingCode) {
  struct Case {
    const char* what;
    std::function<void(TrackContent&)> breakIt;
    const char* message;
  };
  const Case cases[] = {
      {"code without template", [](TrackContent& c) { c.themes[1].codes[3] = "F99"; },
       "track scene 1: the code \"F99\" names no segment template"},
      {"separator in a code", [](TrackContent& c) { c.themes[0].codes[0] = "C0;0"; },
       "track scene 0: the code \"C0;0\" may use only digits, Latin letters and , - . /"},
      {"space in a code", [](TrackContent& c) { c.designs[0].code = "C 0"; },
       "track segment \"C 0\""},
      {"alternative without template",
       [](TrackContent& c) { c.designs[1].alternatives.push_back("Q7"); },
       "the alternative \"Q7\" names no segment template"},
      {"twice defined", [](TrackContent& c) { c.designs[3].code = c.designs[0].code; },
       "is defined twice"},
      {"one normal scene",
       [](TrackContent& c) {
         // Starts at 1 so that scene 0 stays normal; otherwise the rule about scene 0 would be
         // broken as well.
         for (size_t i = 1; i < c.themes.size(); ++i) c.themes[i].bonus = true;
       },
       "at least two different normal scenes"},
      {"no bonus scene", [](TrackContent& c) { c.themes.back().bonus = false; },
       "at least one bonus scene"},
      {"scene 0 is a bonus scene",
       [](TrackContent& c) { std::swap(c.themes.front(), c.themes.back()); },
       "scene 0 must be a normal scene"},
      {"short bonus scene", [](TrackContent& c) { c.themes.back().codes.resize(3); },
       "a bonus scene needs at least 5"},
      {"empty normal scene", [](TrackContent& c) { c.themes[2].codes.clear(); },
       "a normal scene needs at least 4"},
      {"barrier beside the lanes",
       [](TrackContent& c) {
         // Lanes are -1, 0 and 1, so 2 is the first one outside. No z is given, which is why the
         // message speaks of z 0.
         c.designs[1].barriers.push_back({BarrierDesign::Kind::Hurdle, 2});
       },
       "track segment \"C01\": barrier at z 0 is outside the lanes"},
      {"barrier past the segment's end", [](TrackContent& c) { c.designs[4].barriers[0].z = 45; },
       "track segment \"C04\": barrier at z 45 does not fit on the segment"},
      {"stand-in that is not there", [](TrackContent& c) { c.designs[1].barriers[0].other = 3; },
       "track segment \"C01\": barrier at z 20 names a stand-in that is not there"},
      {"horn that is no sound",
       [](TrackContent& c) { c.designs[9].barriers[0].horn = "audioHonk"; },
       "track segment \"C09\": barrier at z 45: the horn \"audioHonk\" is no game sound"},
      {"hurdle with a horn", [](TrackContent& c) { c.designs[1].barriers[0].horn = "audioHorn"; },
       "only trains have ramps, motion and horns"},
      {"every lane blocked by live boxes",
       [](TrackContent& c) {
         // One block in each lane at the same z leaves no way through. The message gives both
         // places: 230 along the scene is 30 into a segment that begins at 200.
         for (int lane : {-1, 0, 1})
           c.designs[3].barriers.push_back({BarrierDesign::Kind::Block, lane, 30});
       },
       "track scene 0: no passable lane at z 230 (segment \"C03\", 30 into it)"},
      {"an alternative that cannot be passed",
       [](TrackContent& c) {
         // A copy of a good design, so the trains across all three lanes are the one thing wrong
         // with it.
         SegmentDesign walled = c.designs[0];
         walled.code = "C99";
         for (int lane : {-1, 0, 1})
           walled.barriers.push_back({BarrierDesign::Kind::Train, lane, 5, 20});
         // The design has to be in the list before its code is used as an alternative, or the
         // error would be about a code that names no template. No theme lists C99 itself, so the
         // check can meet it only by trying alternatives in place of the listed codes.
         c.designs.push_back(walled);
         c.designs[1].alternatives.push_back("C99");
       },
       "(segment \"C99\", 5 into it) at track speed 31, starting in lane -1 with \"C99\" in "
       "place of \"C01\""},
  };
  for (const Case& c : cases) {
    // Fresh content for every case, so one breakage cannot hide or cause another.
    TrackContent content = GameTrackContent();
    c.breakIt(content);
    std::string error = CheckTrackThemes(content, TrackContentRules{});
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}
