// The boot's wiring of the track to the runner and to web pictures, against a local server.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/io/Png.h"
#include "engine/io/PreferenceStore.h"
#include "game/TrackSeamWiring.h"
#include "state/Modules.h"
#include "state/SaveLoadData.h"
#include "tests/support/LoopbackServer.h"
#include "track/TrackSeams.h"

namespace {
// The request makes progress while frames run, so this loop drives the world instead of blocking
// on the answer. It gives up without a failure of its own, so a caller has to check isDone before
// it reads the error or the picture.
std::shared_ptr<PictureRequest> Download(World& world, const std::string& url) {
  auto request = PictureRequests::Start(url);
  // Frames run faster than the server answers: give it real time, up to ten seconds.
  for (int i = 0; i < 10000 && !request->isDone; ++i) {
    world.Frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return request;
}

TEST(TrackSeamWiring, AvatarsArriveAsPicturesAndOversizedOnesAreRefused) {
  std::vector<uint8_t> smallPng, largePng;
  std::string error;
  // The sides differ, so a picture that came back with width and height swapped would fail below.
  ASSERT_TRUE(Png::Encode(Image::Filled(64, 48, 10, 200, 30), smallPng, error)) << error;
  // 1024 by 16 is 16384 pixels, as many as a square of 128, so it is the long side that gets this
  // picture refused and not its area.
  ASSERT_TRUE(Png::Encode(Image::Filled(1024, 16, 10, 200, 30), largePng, error)) << error;
  std::string small(smallPng.begin(), smallPng.end()), large(largePng.begin(), largePng.end());
  LoopbackServer server;
  // The handlers hold the picture bytes by reference. The strings are declared before the server
  // and so are destroyed after it.
  server.server.Get("/small.png", [&](const httplib::Request&, httplib::Response& r) {
    r.set_content(small, "image/png");
  });
  server.server.Get("/large.png", [&](const httplib::Request&, httplib::Response& r) {
    r.set_content(large, "image/png");
  });
  server.Start();
  World world;
  WireTrackSeams();

  auto ok = Download(world, server.Url("/small.png"));
  ASSERT_TRUE(ok->isDone);
  EXPECT_EQ(ok->error, "");
  EXPECT_EQ(ok->picture.width, 64);
  EXPECT_EQ(ok->picture.height, 48);

  auto wide = Download(world, server.Url("/large.png"));
  ASSERT_TRUE(wide->isDone);
  EXPECT_NE(wide->error, "") << "wider than an avatar may be";
  EXPECT_TRUE(wide->picture.empty());

  EXPECT_FLOAT_EQ(TrackSeams::GroundNearRunner(), 0) << "no runner yet";
}
}  // namespace

TEST(TrackSeamWiring, TheTrackPositionIsSavedAsTheTrackStoresIt) {
  PreferenceStore::OpenShared(":memory:");
  WireTrackSeams();
  Modules::indexTypeTerrain = 1;
  Modules::indexRunTerrain = 7;
  // Points are stored as whole thousandths: -12.25 becomes -12250 and 0.5 becomes 500. Both values
  // are exact in binary, so no rounding enters the comparison.
  Modules::pointRunTerrain = -12.25f;
  Modules::pointHeroTerrain = 0.5f;
  Modules::listCodeTerrain = "A00;A01";
  TrackSeams::SaveTrackPosition();
  const std::vector<std::pair<const char*, const char*>> saved = {
      {"SaveIndexTypeTerrain", "1"},
      {"SaveIndexRunTerrain", "7"},
      {"SavePointRunTerrain", "-12250"},
      {"SavePointHeroTerrain", "500"},
      {"SaveCodeRunTerrain", "A00;A01"}};
  for (const auto& [key, value] : saved) EXPECT_EQ(SaveLoadData::LoadData(key, true), value) << key;
  EXPECT_FALSE(PreferenceStore::Shared().pendingChanges());
  // The seam is static and would otherwise stay wired for later tests in this process.
  TrackSeams::saveTrackPosition = nullptr;
}
