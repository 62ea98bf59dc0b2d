// The client against a real zorvane-scores process, and against a hostile server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/app/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Png.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/WebClient.h"
#include "online/ScoreClient.h"
#include "servers/scores/ScoresCommandLine.h"
#include "state/Modules.h"
#include "state/SaveLoadData.h"
#include "state/ScoreServerAddress.h"
#include "tests/servers/scores/ScoresProcess.h"
#include "tests/support/LoopbackServer.h"

namespace {
using namespace std::chrono_literals;

// A component that owns the routines under test, as a page would.
class Caller : public Component {};

// Runs inner and then marks it finished.
Routine Finishing(Routine inner, std::shared_ptr<bool> finished) {
  // The flag is set after inner has run to its end. Both parameters are taken by value and live in
  // the coroutine, so the flag stays valid even if the waiting test has given up.
  co_await std::move(inner);
  *finished = true;
}

// The fixture gives each test a world, a component that runs the client's routines, an empty
// preference store and its own data directory. The helpers start a routine, run frames until its
// answer object says done, and hand that object back for the checks.
class ScoreClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::ResetAll();
    // The settings are static and some tests change them, so each test starts from the defaults.
    ScoreClient::settings = {};
    PreferenceStore::OpenShared(":memory:");
    Device::uniqueIdentifierOverride = "device0001";
    // The process number keeps test processes that run side by side apart, and the serial number
    // does the same for tests within one process.
    dir_ = std::filesystem::temp_directory_path() /
           ("score-client-" + std::to_string(getpid()) + "-" + std::to_string(++serial_));
    std::filesystem::remove_all(dir_);
    caller_ = GameObject::Create("Caller")->AddComponent<Caller>();
  }
  void TearDown() override {
    // The server has to stop before its data directory is removed at the end.
    server_.reset();
    ScoreServerAddress::commandLine.clear();
    Device::uniqueIdentifierOverride.clear();
    PreferenceStore::OpenShared(":memory:");
    Modules::ResetAll();
    std::filesystem::remove_all(dir_);
  }

  // Fills the defaults first and appends the extra arguments after them. A second call in one test
  // reuses the same data directory, so what was stored before is still there.
  void StartServer(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {
        "--data-dir", dir_.string(), "--posts-per-minute",    "0", "--requests-per-minute", "0",
        "--threads",  "4",           "--keep-alive-requests", "1"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    server_ = std::make_unique<ScoresProcess>(arguments);
    // A failed assertion leaves this helper and not the test that called it. The port is known
    // once the process has started, so the client's address is set last.
    ASSERT_GT(server_->port(), 0);
    ASSERT_TRUE(ScoreServerAddress::Set(server_->BaseUrl()));
  }
  // The server's database, read beside the running server.
  std::unique_ptr<ScoreStore> Store() { return OpenStore({dir_.string(), ""}, 1); }

  // Runs frames until done() or the bound; false when the bound ran out.
  template <typename Done>
  bool RunUntil(Done done, std::chrono::milliseconds bound = 10s) {
    // The bound is real time, because the server is a separate process. Each turn advances the
    // game by 1/60 s but sleeps about a millisecond, so game time can run well ahead of the clock.
    auto until = std::chrono::steady_clock::now() + bound;
    while (!done() && std::chrono::steady_clock::now() < until) {
      world_.Frame(1.0f / 60);
      std::this_thread::sleep_for(1ms);
    }
    // Asked once more because the last frame may have finished the work just as the bound ran out.
    return done();
  }
  // The routine shares ownership of the post, so the object outlives whichever side lets go first.
  // On a time-out the test fails here but still gets the unfinished post back.
  std::shared_ptr<ScorePost> Post() {
    auto post = std::make_shared<ScorePost>();
    caller_->StartRoutine(ScoreClient::PostScore(post));
    EXPECT_TRUE(RunUntil([&] { return post->done; }));
    return post;
  }
  // Both rankings fill the same kind of answer: true asks for the country's scores, false for the
  // multiplayer ranking.
  std::shared_ptr<RankingAnswer> Ranking(bool country) {
    auto answer = std::make_shared<RankingAnswer>();
    caller_->StartRoutine(country ? ScoreClient::GetScoreCountry(answer)
                                  : ScoreClient::GetDataMultiplayer(answer));
    EXPECT_TRUE(RunUntil([&] { return answer->done; }));
    return answer;
  }
  // Missions and challenges share one answer type; the flag picks the routine.
  std::shared_ptr<RecordAnswer> Record(bool mission) {
    auto answer = std::make_shared<RecordAnswer>();
    caller_->StartRoutine(mission ? ScoreClient::GetValueMissions(0.1f, 1, answer)
                                  : ScoreClient::GetValueChallenge(0.1f, 1, answer));
    EXPECT_TRUE(RunUntil([&] { return answer->done; }));
    return answer;
  }

  World world_;
  Caller* caller_ = nullptr;
  std::unique_ptr<ScoresProcess> server_;
  std::filesystem::path dir_;
  // Static because the test framework builds a new fixture for each test, and the number has to go
  // on rising across them.
  static inline int serial_ = 0;
};

TEST_F(ScoreClientTest, APostSendsThePlayerAndClearsTheTallyAndTheRankingsShowIt) {
  StartServer();
  Modules::fbName = "Ann";
  Modules::totalScore = 1234.5f;  // halves go to the even neighbour
  Modules::winNow = 2;
  Modules::loseNow = 1;
  Modules::failNow = 3;
  SaveLoadData::SaveData("CodeCountry", "DE", true);
  EXPECT_TRUE(Post()->statusPost);
  // The sum would still be 6 if the tally had been kept.
  EXPECT_EQ(Modules::winNow + Modules::loseNow + Modules::failNow, 0);
  // Reads the stored row straight from the database, so this check does not lean on the client's
  // own reading of rankings.
  std::optional<PlayerRecord> stored = Store()->FindPlayer("device0001");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->score, 1234);
  EXPECT_EQ(stored->country, "DE");
  EXPECT_EQ(stored->avatar, "Null");
  EXPECT_EQ(stored->loses, 1);
  EXPECT_EQ(stored->fails, 3);

  auto country = Ranking(true);
  EXPECT_TRUE(country->ok);
  ASSERT_EQ(country->rows.size(), 1u);
  EXPECT_EQ(country->rows[0].rank, 1);
  EXPECT_EQ(country->rows[0].name, "Ann");
  EXPECT_EQ(country->rows[0].value, "1234");
  auto races = Ranking(false);
  ASSERT_EQ(races->rows.size(), 1u);
  // This ranking shows the two races won, not the score of 1234 that the country ranking shows.
  EXPECT_EQ(races->rows[0].value, "2");
}

TEST_F(ScoreClientTest, APlayerWithoutACountrySendsNullAndAnEmptyAvatarAsNull) {
  StartServer();
  Modules::fbLinkAvatar = "";
  EXPECT_TRUE(Post()->statusPost);
  std::optional<PlayerRecord> stored = Store()->FindPlayer("device0001");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->country, "Null");
  EXPECT_EQ(stored->avatar, "Null");
}

TEST_F(ScoreClientTest, ARefusedOrFailedPostKeepsTheTallyForTheNextPost) {
  // The first post claims 100 against a limit of 50, so the server itself turns it down.
  StartServer({"--max-first-score", "50"});
  Modules::totalScore = 100;  // more than a first post may claim
  Modules::winNow = 4;
  EXPECT_FALSE(Post()->statusPost);
  EXPECT_EQ(Modules::winNow, 4);
  // The client still holds the old address, so this post fails for want of an answer and not
  // through a refusal.
  server_.reset();  // nobody answers now
  EXPECT_FALSE(Post()->statusPost);
  EXPECT_EQ(Modules::winNow, 4);
  // Started again without the low limit, so the same claim of 100 can pass.
  StartServer();
  EXPECT_TRUE(Post()->statusPost);
  EXPECT_EQ(Modules::winNow, 0);
  // Three posts were tried with the same four wins. They are stored once, not added up to 8 or 12.
  EXPECT_EQ(Store()->FindPlayer("device0001")->wins, 4);
}

TEST_F(ScoreClientTest, WithoutADeviceIdentifierNothingIsSentAndTheFlagIsSet) {
  StartServer();
  Device::uniqueIdentifierOverride = "Null";
  Modules::winNow = 1;
  // The post reports success although nothing went out. The tally stays at 1 and the server knows
  // no player, which tells this case from a real post.
  EXPECT_TRUE(Post()->statusPost);
  EXPECT_EQ(Modules::winNow, 1);
  EXPECT_EQ(Store()->Counts().players, 0);
}

TEST_F(ScoreClientTest, OneCallerRunsOnePostAtATime) {
  StartServer();
  Modules::winNow = 1;
  auto post = std::make_shared<ScorePost>();
  caller_->StartRoutine(ScoreClient::PostScore(post));
  // The second start must have no effect while the first is running. Had both been sent, the
  // server would have counted two wins.
  caller_->StartRoutine(ScoreClient::PostScore(post));
  ASSERT_TRUE(RunUntil([&] { return post->done; }));
  // Leaves a stray second request up to a second to reach the server before the wins are read. The
  // result is ignored, since the stored count decides.
  RunUntil([] { return WebClient::RunningCount() == 0; }, 1s);
  EXPECT_EQ(Store()->FindPlayer("device0001")->wins, 1);
}

TEST_F(ScoreClientTest, MissionsAndChallengesAreTakenOnlyWhenNewOrAskedFor) {
  StartServer();
  {
    std::string out, err;
    // The challenge is written directly into the server's database. The block closes this second
    // store before the client asks for anything.
    auto store = Store();
    ASSERT_EQ(RunAdmin(*store, {"challenge", "set", "c1;x;ZORV;1;5,9", "2000-01-01"}, out, err), 0)
        << err;
  }
  auto mission = Record(true);
  ASSERT_TRUE(mission->ok);
  EXPECT_EQ(mission->fields.size(), 6u);
  // No mission was set by this test, so this is what the server hands out by itself: six fields
  // split at semicolons.
  EXPECT_EQ(Modules::dataMissionsNew, "start;0;0;10;0;200");

  Modules::dataMissionsOld = Modules::dataMissionsNew;
  // The first answer is now the known one. Clearing the new value makes it visible that a repeated
  // mission is not written again.
  Modules::dataMissionsNew.clear();
  EXPECT_FALSE(Record(true)->ok);  // the same mission again
  EXPECT_EQ(Modules::dataMissionsNew, "");
  // With this flag the client takes the mission even though it equals the old one.
  Modules::newMissions = true;
  EXPECT_TRUE(Record(true)->ok);

  auto challenge = Record(false);
  ASSERT_TRUE(challenge->ok);
  // Fields are counted from 0, so the word is the third. The comma in "5,9" lies inside the last
  // field and separates nothing.
  EXPECT_EQ(challenge->fields[2], "ZORV");
  EXPECT_EQ(Modules::dataChallengeNew, "c1;x;ZORV;1;5,9");
}

TEST_F(ScoreClientTest, TheBaseAddressSetsEveryScriptAndRefusesOtherSchemes) {
  EXPECT_TRUE(ScoreServerAddress::Set("https://scores.example:8443/zv"));
  // A missing final slash is added, and the script names are then appended to the result.
  EXPECT_EQ(Modules::scoreServerUrl, "https://scores.example:8443/zv/");
  EXPECT_EQ(Modules::linkPost, "https://scores.example:8443/zv/PostScoreZV.php");
  EXPECT_EQ(Modules::linkGetChallenge, "https://scores.example:8443/zv/GetChallenge.php");
  EXPECT_FALSE(ScoreServerAddress::Set("file:///etc/"));
  // A refused address leaves the previous one in force.
  EXPECT_EQ(Modules::scoreServerUrl, "https://scores.example:8443/zv/");
}

TEST_F(ScoreClientTest, TheCommandLinesAddressIsSavedAndComesBackAtTheNextLoad) {
  ScoreServerAddress::commandLine = "http://scores.example:9000";
  // Loading with a command line address both uses it and stores it for later loads.
  Modules::LoadDataSave();
  EXPECT_EQ(Modules::linkPost, "http://scores.example:9000/PostScoreZV.php");
  ScoreServerAddress::commandLine.clear();
  // Stands in for a new start without a command line. The preference store is left open, so the
  // saved address is the one place the old value can come back from.
  Modules::ResetAll();
  // Shows that the reset really went back to the built-in address; otherwise the next load would
  // prove nothing.
  EXPECT_EQ(Modules::scoreServerUrl, ZORVANE_SCORE_SERVER_URL);
  Modules::LoadDataSave();
  EXPECT_EQ(Modules::scoreServerUrl, "http://scores.example:9000/");
  EXPECT_EQ(Modules::linkGetMissions, "http://scores.example:9000/GetMissions.php");
}

// A server that answers what a broken or hostile one might.
class HostileServerTest : public ScoreClientTest {
 protected:
  void SetUp() override {
    // The base runs first because it resets the modules, which would wipe the address set at the
    // end of this method.
    ScoreClientTest::SetUp();
    auto& s = hostile_.server;
    s.Post("/GetScoreCountryZV.php", [](const httplib::Request&, httplib::Response& res) {
      std::string body;
      for (int i = 0; i < 1000; ++i) body += "Name" + std::to_string(i) + ";Null;" + "1\n";
      res.set_content(body, "text/plain");
    });
    s.Post("/GetDataMultiplayerZV.php", [](const httplib::Request&, httplib::Response& res) {
      // One row whose name alone is 1048576 characters long, so the size of the body is the
      // problem and not the number of rows.
      res.set_content(std::string(1 << 20, 'x') + ";Null;1\n", "text/plain");
    });
    s.Post("/GetMissions.php", [this](const httplib::Request&, httplib::Response& res) {
      // The text is read when the request arrives, so a test can change the mission between two
      // requests.
      res.set_content(mission_, "text/plain");
    });
    s.Post("/GetChallenge.php", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("a;b;RUN;1", "text/plain");  // four fields
    });
    s.Post("/PostScoreZV.php", [this](const httplib::Request&, httplib::Response& res) {
      hostile_.Stall(stall_);
      res.set_content("Done", "text/plain");
    });
    s.Get("/big.png", [](const httplib::Request&, httplib::Response& res) {
      Image image = Image::Filled(256, 256, 0, 0, 255);
      image.Pixel(0, 0)[0] = 255;  // lower-left corner red
      std::vector<uint8_t> png;
      std::string error;
      Png::Encode(image, png, error);
      res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    s.Get("/redirect.png", [this](const httplib::Request&, httplib::Response& res) {
      // Leads back to this same server under the name localhost, which the client has to treat as
      // another host.
      res.set_redirect("http://localhost:" + std::to_string(hostile_.port) + "/big.png");
    });
    s.Get("/count.png", [this](const httplib::Request&, httplib::Response&) { ++fetched_; });
    hostile_.Start();
    ASSERT_TRUE(ScoreServerAddress::Set(hostile_.Url("/")));
  }

  // Loads url into slot 1 of a list of two and onto a picture; the picture's sprite after.
  SpritePtr LoadAvatar(const std::string& url, std::shared_ptr<AvatarList> list = nullptr) {
    // Each call uses a new picture, so a sprite found on it afterwards can have come from this
    // load alone.
    Picture* target = GameObject::Create("Avatar")->AddComponent<Picture>();
    auto finished = std::make_shared<bool>(false);
    // LoadImage reports through no answer object, so the wrapper's flag tells when it has ended,
    // whether or not a picture was loaded.
    caller_->StartRoutine(Finishing(ScoreClient::LoadImage(url, 1, list, target), finished));
    EXPECT_TRUE(RunUntil([&] { return *finished; }, 5s)) << url;
    return target->sprite;
  }

  LoopbackServer hostile_;
  std::chrono::milliseconds stall_{0};
  std::string mission_ = "a;b;1;1O;0;5";  // a letter O in a number
  // Atomic because the handler counts on a server thread while the test reads the value on its
  // own.
  std::atomic<int> fetched_{0};
};

TEST_F(HostileServerTest, RankingsAreCutToThirtyRowsAndAHugeBodyIsAFailedAnswer) {
  auto many = Ranking(true);
  EXPECT_TRUE(many->ok);
  EXPECT_EQ(many->rows.size(), 30u);
  // The rows kept are the first thirty in the server's order, Name0 to Name29.
  EXPECT_EQ(many->rows[29].name, "Name29");
  auto huge = Ranking(false);
  // An oversized body is a failure as a whole; it is not cut down to a usable part.
  EXPECT_FALSE(huge->ok);
  EXPECT_TRUE(huge->rows.empty());
}

TEST_F(HostileServerTest, RecordsWithBadNumbersOrFieldCountsAreRefused) {
  EXPECT_FALSE(Record(true)->ok);
  // Kinds run from 0 to kMissionKinds - 1. The count itself is the first value out of range, and
  // the mission after it tries the last one allowed.
  mission_ = "a;b;" + std::to_string(ScoreProtocol::kMissionKinds) + ";10;0;5";  // no such pickup
  EXPECT_FALSE(Record(true)->ok);
  mission_ = "a;b;" + std::to_string(ScoreProtocol::kMissionKinds - 1) + ";10;0;5";
  EXPECT_TRUE(Record(true)->ok);
  // The accepted mission filled this value. It is emptied so that the checks below show that the
  // refused challenge wrote to neither place.
  Modules::dataMissionsNew.clear();
  EXPECT_FALSE(Record(false)->ok);
  EXPECT_EQ(Modules::dataMissionsNew, "");
  EXPECT_EQ(Modules::dataChallengeNew, "");
}

TEST_F(HostileServerTest, ASlowAnswerStillCountsUntilTheTimeOut) {
  Modules::maxTime = 0.2f;  // the polling part of the wait ends long before the answer
  Modules::winNow = 1;
  // The answer comes after 1.5 s, later than maxTime but within the client's default time-out, so
  // it still counts and clears the tally.
  stall_ = 1500ms;
  EXPECT_TRUE(Post()->statusPost);
  EXPECT_EQ(Modules::winNow, 0);

  // Now the time-out of 0.5 s ends before the answer at 1.5 s. The post counts as failed and the
  // win is kept for the next one.
  ScoreClient::settings.timeoutSeconds = 0.5f;
  Modules::winNow = 1;
  EXPECT_FALSE(Post()->statusPost);
  EXPECT_EQ(Modules::winNow, 1);
}

TEST_F(HostileServerTest, AnAvatarShowsItsLowerLeft128PixelsAndFillsItsSlot) {
  auto list = std::make_shared<AvatarList>();
  // Two slots, so that the test can tell the requested slot 1 from its neighbour, which must stay
  // empty.
  list->slots.resize(2);
  SpritePtr sprite = LoadAvatar(hostile_.Url("/big.png"), list);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->region.x, 0);
  EXPECT_EQ(sprite->region.y, 0);
  EXPECT_EQ(sprite->region.width, 128);
  EXPECT_EQ(sprite->region.height, 128);
  EXPECT_EQ(sprite->pivot.x, 0);
  EXPECT_EQ(sprite->pivot.y, 0);
  ASSERT_TRUE(sprite->texture);
  // The texture keeps its full 256 pixels. The sprite shows a region of it, and the picture is not
  // scaled down.
  EXPECT_EQ(sprite->texture->width(), 256);
  EXPECT_EQ(list->slots[1], sprite);
  EXPECT_EQ(list->slots[0], nullptr);
  // A picture over the client's size caps is refused before it is decoded, and nothing shows.
  ScoreClient::settings.avatarLimits = {256u << 10, 200, 200};
  // The picture is 256 pixels on a side, over the limit of 200.
  EXPECT_FALSE(LoadAvatar(hostile_.Url("/big.png")));
  // The sides now fit within 512, so the refusal has to come from the limit of 100 bytes.
  ScoreClient::settings.avatarLimits = {100, 512, 512};
  EXPECT_FALSE(LoadAvatar(hostile_.Url("/big.png")));
}

TEST_F(HostileServerTest, AvatarsFromOtherHostsOrSchemesAreNotFetched) {
  std::string port = std::to_string(hostile_.port);
  // The localhost entries carry this server's own port, so a request sent by mistake would arrive
  // and be counted. In the entry with the @ sign, the part before it is a user name and the real
  // host is localhost.
  const std::string refused[] = {
      "Null",
      "file:///etc/passwd",
      "http://localhost:" + port + "/count.png",            // not the score server's host
      "http://127.0.0.1@localhost:" + port + "/count.png",  // a user part
      hostile_.Url("/redirect.png"),                        // redirected to another host
  };
  for (const std::string& url : refused) EXPECT_FALSE(LoadAvatar(url)) << url;
  // Counts requests for count.png, so it speaks for the two addresses that name it; the others are
  // judged by the missing sprite.
  EXPECT_EQ(fetched_, 0);
  // An allowed host is followed, redirects included.
  ScoreClient::settings.avatarHosts = {"localhost"};
  // The same redirect was refused above, so it is the allowed host list that makes the difference.
  EXPECT_TRUE(LoadAvatar(hostile_.Url("/redirect.png")));
}
}  // namespace
