// The server's answers over HTTP, run on SQLite and on PostgreSQL (see the two suite files).
#include "engine/core/Log.h"
#include "protocol/ScoreProtocol.h"
#include "tests/servers/scores/ScoresFixture.h"

using ScoresServer = ScoresFixture;

// Ann and Cy post no country and still appear under DE, so the test leans on the defaults
// PostScore fills in.
TEST_P(ScoresServer, PostsShowInTheWorldCountryAndMultiplayerRankingsInOrder) {
  StartServer();
  EXPECT_EQ(PostScore({{"idUser", "a"}, {"name", "Ann"}, {"score", "300"}, {"win", "2"}}).body,
            "Done");
  EXPECT_EQ(PostScore({{"idUser", "b"},
                       {"name", "Bo"},
                       {"score", "500"},
                       {"country", "FR"},
                       {"win", "5"},
                       {"avatar", "https://pics.example/b.png"}})
                .body,
            "Done");
  EXPECT_EQ(PostScore({{"idUser", "c"}, {"name", "Cy"}, {"score", "400"}, {"lose", "3"}}).body,
            "Done");
  EXPECT_EQ(Ranking("GetScoreZV.php").body,
            "Bo;https://pics.example/b.png;500\nCy;Null;400\nAnn;Null;300\n");
  EXPECT_EQ(Ranking("GetScoreCountryZV.php", "DE").body, "Cy;Null;400\nAnn;Null;300\n");
  // The country Null asks for the ranking of the whole world.
  EXPECT_EQ(Ranking("GetScoreCountryZV.php", "Null").body, Ranking("GetScoreZV.php").body);
  // Players who never won a race are not in the race ranking; the value is the wins.
  EXPECT_EQ(Ranking("GetDataMultiplayerZV.php").body,
            "Bo;https://pics.example/b.png;5\nAnn;Null;2\n");
  // A ranking without rows is the word null in lower case, unlike the Null that stands for a
  // missing avatar.
  EXPECT_EQ(Ranking("GetScoreCountryZV.php", "JP").body, "null");
  // A shorter ranking is the top of the long one; a limit out of range reads as 30.
  EXPECT_EQ(Send("GetScoreZV.php", {{"table", "useZorvane"}, {"limit", "2"}}).body,
            "Bo;https://pics.example/b.png;500\nCy;Null;400\n");
  EXPECT_EQ(
      Send("GetScoreCountryZV.php", {{"table", "useZorvane"}, {"limit", "1"}, {"country", "DE"}})
          .body,
      "Cy;Null;400\n");
  EXPECT_EQ(Send("GetScoreZV.php", {{"table", "useZorvane"}, {"limit", "0"}}).body,
            Ranking("GetScoreZV.php").body);
}

TEST_P(ScoresServer, APostKeepsTheBestScoreAndAddsTheTally) {
  StartServer();
  // The second post leaves out lose and fail, which count as 0: the wins become 1 + 1 = 2, while 2
  // losses and 3 fails stay. The score keeps 900 over 200, but the name is the latest one.
  ASSERT_EQ(PostScore({{"score", "900"}, {"win", "1"}, {"lose", "2"}, {"fail", "3"}}).body, "Done");
  ASSERT_EQ(PostScore({{"score", "200"}, {"win", "1"}, {"name", "Ann2"}}).body, "Done");
  std::optional<PlayerRecord> player = store->FindPlayer("device1");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->score, 900);
  EXPECT_EQ(player->name, "Ann2");
  EXPECT_EQ(player->wins, 2);
  EXPECT_EQ(player->loses, 2);
  EXPECT_EQ(player->fails, 3);
}

TEST_P(ScoresServer, RefusesBadFieldsAndStoresNothing) {
  StartServer();
  // Each entry replaces one field of a post that is otherwise accepted, so that field alone causes
  // the 400.
  const std::map<std::string, std::string> bad[] = {
      {{"table", "other"}},
      {{"idUser", ""}},
      {{"idUser", "a;b"}},
      {{"score", "-5"}},
      {{"score", "12abc"}},
      {{"score", "9999999999999"}},
      {{"country", "de"}},
      {{"country", "DEU"}},
      {{"avatar", "file:///etc/passwd"}},
      {{"avatar", "http://x/a;b"}},
      {{"win", "101"}},
      {{"fail", "x"}},
      {{"name", std::string(1000, 'n')}},
  };
  for (const auto& fields : bad) {
    Reply reply = PostScore(fields);
    EXPECT_EQ(reply.status, 400) << fields.begin()->first << "=" << fields.begin()->second;
    EXPECT_NE(reply.body, "Done");
  }
  // Apart from the two idUser cases, the bad posts were all for device1, so this one lookup shows
  // that none of them left a row.
  EXPECT_FALSE(store->FindPlayer("device1"));
  EXPECT_EQ(Ranking("GetScoreCountryZV.php", "D'E").status, 400);
  // Each page takes its own table name: the rankings' table is refused here, where MissionsVexa is
  // answered.
  EXPECT_EQ(Send("GetMissions.php", {{"table", "useZorvane"}}).status, 400);
}

TEST_P(ScoresServer, NamesAreStoredWithoutMarkupOrSeparators) {
  StartServer();
  // Only the tags go, so the x between them stays. The semicolon and the line break would split a
  // ranking row, and each becomes a space.
  ASSERT_EQ(PostScore({{"name", "<script>x</script>Ev;il\nName"}}).body, "Done");
  EXPECT_EQ(Ranking("GetScoreZV.php").body, "xEv il Name;Null;100\n");
  // A name of 40 characters is cut to the limit and stored, not refused.
  ASSERT_EQ(PostScore({{"name", std::string(40, 'z')}}).body, "Done");
  EXPECT_EQ(store->FindPlayer("device1")->name,
            std::string(ScoreProtocol::kMaxNameCharacters, 'z'));
}

TEST_P(ScoresServer, AScoreRisingFasterThanARunEarnsIsRefusedAndLogged) {
  long long now = 1'000'000'000'000;
  // The clock reads the local by reference, so adding to now moves the server's time without a
  // wait.
  ScoreService::clock = [&now] { return now; };
  settings.limits.maxRisePerSecond = 100;
  settings.limits.maxFirstScore = 5000;
  StartServer();
  std::vector<std::string> warnings;
  // The sink writes into a local vector and must be put back before that goes away. Until then
  // only EXPECTs are used, since a failing ASSERT would return early and leave the sink in place.
  Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  // One point above maxFirstScore, for a device that has no earlier score.
  EXPECT_EQ(PostScore({{"idUser", "new"}, {"score", "5001"}}).status, 422);
  EXPECT_EQ(PostScore({{"score", "5000"}}).body, "Done");
  // From 5000, ten seconds at 100 a second allow 6000, so 6001 is refused. The refusal changes
  // nothing stored, and 6000 passes at the same moment.
  now += 10'000;  // ten seconds earn at most 1000
  EXPECT_EQ(PostScore({{"score", "6001"}}).status, 422);
  EXPECT_EQ(PostScore({{"score", "6000"}}).body, "Done");
  now += 1'000;
  EXPECT_EQ(PostScore({{"score", "10"}, {"win", "1"}}).body, "Done");  // no rise: always fine
  Log::SetSink(previous);
  EXPECT_EQ(store->FindPlayer("device1")->score, 6000);
  EXPECT_FALSE(store->FindPlayer("new"));
  // One warning for each of the two refused posts; the second is the one about the rise.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[1].find("rose faster"), std::string::npos) << warnings[1];
}

TEST_P(ScoresServer, RateLimitsPerDeviceAndPerAddress) {
  // The limits count per minute of the clock: a real one could pass a minute's end mid-test.
  ScoreService::clock = [] { return 30LL * 60000 + 1000; };
  // The third post of device1 is refused, while another device has a count of its own.
  settings.limits.postsPerMinutePerDevice = 2;
  StartServer();
  EXPECT_EQ(PostScore({}).body, "Done");
  EXPECT_EQ(PostScore({}).body, "Done");
  EXPECT_EQ(PostScore({}).status, 429);
  EXPECT_EQ(PostScore({{"idUser", "other"}}).body, "Done");
  // The limits are changed while the server is down and hold from the next start. The clock stands
  // still, yet the four posts made before do not count against the new limit of 3.
  StopServer();
  settings.limits.requestsPerMinutePerAddress = 3;
  StartServer();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Ranking("GetScoreZV.php").status, 200);
  EXPECT_EQ(Ranking("GetScoreZV.php").status, 429);
}

// Each open connection holds a worker; an idle one gives it up after the keep-alive time, so
// more clients than workers are all answered.
TEST_P(ScoresServer, MoreConnectionsThanWorkersAreAllAnswered) {
  settings.threads = 2;
  // High enough that a connection is given up for being idle, not for having used up its requests.
  settings.keepAliveRequests = 100;
  settings.keepAliveSeconds = 1;
  StartServer();
  std::vector<std::unique_ptr<httplib::Client>> clients;
  for (int i = 0; i < 4; ++i) {
    clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
    clients.back()->set_keep_alive(true);
    // The wait must be longer than the keep-alive second, or the third and fourth clients would
    // give up before a worker is free.
    clients.back()->set_read_timeout(4, 0);
  }
  httplib::Params form = {{"table", "useZorvane"}, {"limit", "30"}};
  // The first two keep both workers; the others wait for an idle one to be let go.
  for (auto& c : clients) {
    auto answer = c->Post("/GetScoreZV.php", form);
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->body, "null");
  }
}

TEST_P(ScoresServer, RefusesABodyOverTheCap) {
  StartServer();
  // The name alone is as long as the cap, so the rest of the form takes the body over it. The size
  // is answered with 413, not the 400 of a bad field.
  Reply reply = PostScore({{"name", std::string(settings.maxBodyBytes, 'n')}});
  EXPECT_EQ(reply.status, 413);
  EXPECT_FALSE(store->FindPlayer("device1"));
}

TEST_P(ScoresServer, AnswersTheMissionAndChallengeOfTheDay) {
  long long day = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
  ScoreService::clock = [&day] { return day; };
  StartServer();
  // A fresh server offers its built-in records.
  std::string mission = Send("GetMissions.php", {{"table", "MissionsVexa"}}).body;
  // Only the number and form of the fields are checked, so the built-in records may change without
  // breaking this test.
  ASSERT_TRUE(ScoreProtocol::SplitRecord(mission, ScoreProtocol::kMissionFields)) << mission;
  std::string challenge = Send("GetChallenge.php", {{"table", "ChallengeVexa"}}).body;
  ASSERT_TRUE(ScoreProtocol::SplitRecord(challenge, ScoreProtocol::kChallengeFields)) << challenge;

  store->SetDayRecord(DayKind::Mission, "2026-01-01", "m1;x;2;30;1;5");
  // Set ahead of its day, this record must stay hidden until the clock reaches January 3.
  store->SetDayRecord(DayKind::Mission, "2026-01-03", "m3;x;3;40;0;500");
  EXPECT_EQ(Send("GetMissions.php", {{"table", "MissionsVexa"}}).body, "m1;x;2;30;1;5");
  day += 24 * 3600 * 1000;  // the day after still has the last one set
  EXPECT_EQ(Send("GetMissions.php", {{"table", "MissionsVexa"}}).body, "m1;x;2;30;1;5");
  day += 24 * 3600 * 1000;
  EXPECT_EQ(Send("GetMissions.php", {{"table", "MissionsVexa"}}).body, "m3;x;3;40;0;500");
}

TEST_P(ScoresServer, MigrationsRunOnceAndKeepTheData) {
  StartServer();
  ASSERT_EQ(PostScore({}).body, "Done");
  // Opening the same database a second time must leave the schema version at 2 and the posted
  // player in place.
  ReopenStore();
  EXPECT_EQ(store->SchemaVersion(), 2);
  EXPECT_EQ(store->FindPlayer("device1")->score, 100);
}

TEST_P(ScoresServer, AdminCommands) {
  StartServer();
  ASSERT_EQ(PostScore({{"idUser", "a"}, {"score", "10"}, {"win", "1"}}).body, "Done");
  ASSERT_EQ(PostScore({{"idUser", "b"}, {"score", "20"}, {"country", "FR"}}).body, "Done");
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string out;
  };
  // The cases run in order on one store and build on each other: the first remove succeeds and the
  // second finds nobody. Players are listed by score, highest first, and the two numbers 1 and 1
  // give one row after skipping one. A refused command returns 1, an unknown one 2.
  const Case cases[] = {
      {{"counts"}, 0, "players 2\ncountries 2\nracers 1\nday records 2\n"},
      {{"players"}, 0, "b\tAnn\tFR\t20\t0\t0\t0\na\tAnn\tDE\t10\t1\t0\t0\n"},
      {{"players", "1", "1"}, 0, "a\tAnn\tDE\t10\t1\t0\t0\n"},
      {{"remove", "a"}, 0, "removed a\n"},
      {{"remove", "a"}, 1, ""},
      {{"mission", "set", "q;w;1;10;2;3", "2020-05-05"},
       0,
       "mission from 2020-05-05: q;w;1;10;2;3\n"},
      {{"mission", "show"}, 0, "q;w;1;10;2;3\n"},
      {{"mission", "set", "q;w;1;10;7;3"}, 1, ""},  // no reward kind 7
      {{"mission", "set", "q;w;5;10;2;3"}, 1, ""},  // no mission kind 5
      {{"mission", "set", "q;w;4;10;2;3", "2020-05-06"},
       0,
       "mission from 2020-05-06: q;w;4;10;2;3\n"},
      {{"mission", "set", "q;w;1;10;2"}, 1, ""},  // five fields
      {{"mission", "set", "q;w;1;10;2;3", "2020-13-01"}, 1, ""},
      {{"challenge", "set", "c;d;RUN;1;5,9", "2020-05-05"},
       0,
       "challenge from 2020-05-05: c;d;RUN;1;5,9\n"},
      {{"challenge", "set", "c;d;run;1;5,9"}, 1, ""},  // lower case letters
      {{"challenge", "set", "c;d;RUN;1;9,5"}, 1, ""},  // min above max
      {{"sing"}, 2, ""},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(RunAdmin(*store, c.words, out, err), c.code) << c.words[0] << " " << err;
    // The output is compared whole, so a refused command must print nothing to it.
    EXPECT_EQ(out, c.out) << c.words[0];
  }
}

TEST_P(ScoresServer, AnOrdinaryStringIsNeverReadAsSql) {
  StartServer();
  // Pasted into a statement, the quote would end the string and the rest would run as SQL. It
  // comes back as plain text, changed only by the name rules: the first semicolon becomes a space
  // and the last is trimmed away.
  ASSERT_EQ(PostScore({{"name", "x'); DROP TABLE players;"}}).body, "Done");
  EXPECT_EQ(Ranking("GetScoreZV.php").body, "x') DROP TABLE players;Null;100\n");
}

TEST_P(ScoresServer, PostsAtOnceAreAllStoredAndTallied) {
  StartServer();
  // Eight devices post five times each at once, and all post for one shared device too.
  std::vector<std::thread> posters;
  // Atomic because all the posting threads add to it.
  std::atomic<int> stored{0};
  for (int t = 0; t < 8; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < 5; ++i) {
        // The scores rise with i, so device t ends at 10 * 4 + t, which is 40 for the first device
        // and 47 for the last.
        PlayerPost post{"d" + std::to_string(t), "P", "Null", "DE", 10 * i + t, 1, 0, 0};
        // The store is called directly, past the server and its limits. Each successful save adds
        // 1 to the count.
        stored += store->SavePost(post, NowMs(), 0);
        post.deviceId = "shared";
        stored += store->SavePost(post, NowMs(), 0);
      }
    });
  for (std::thread& poster : posters) poster.join();
  // 8 threads, 5 rounds and 2 saves a round make 80.
  EXPECT_EQ(stored, 80);
  for (int t = 0; t < 8; ++t) {
    std::optional<PlayerRecord> player = store->FindPlayer("d" + std::to_string(t));
    ASSERT_TRUE(player) << t;
    EXPECT_EQ(player->score, 40 + t);
    EXPECT_EQ(player->wins, 5);
  }
  // 8 threads add 5 wins each. Had two saves read the same old tally, one win would be lost and
  // the sum would fall below 40.
  EXPECT_EQ(store->FindPlayer("shared")->wins, 40);
  EXPECT_EQ(store->FindPlayer("shared")->score, 47);
}

// Several server processes share the database's connection limit: when it takes no more, a
// process works with the connections it has instead of failing requests.
TEST_P(ScoresServer, ReadsWaitForAConnectionWhenTheDatabaseTakesNoMore) {
  StartServer();
  ASSERT_EQ(PostScore({}).body, "Done");
  StopServer();
  // The fixture's store is let go before another one opens on the same database.
  store.reset();
  std::atomic<int> attempts{0};
  // The limited store must open the database the post above went to, as its one DE player is what
  // the reads find.
  std::string file = options_.dataDir + "/scores.sqlite";
  std::string db = options_.db;
  // The connector holds attempts, file and db by reference, so they are declared before the store
  // that calls it.
  ScoreStore limited(
      [&]() -> SqlConnectionPtr {
        // The first two attempts get a connection; from the third on the database seems to be
        // full.
        if (++attempts > 2) throw SqlError("too many clients already");
        return db.empty() ? OpenSqlite(file) : OpenPostgres(db);
      },
      StoreSettings{8, false});
  std::vector<std::thread> readers;
  std::atomic<int> answered{0};
  for (int t = 0; t < 8; ++t)
    readers.emplace_back([&] {
      for (int i = 0; i < 20; ++i) {
        try {
          // Each read finds one row, so 8 threads of 20 reads add up to 160. An error leaving the
          // thread would end the whole program; a caught one shows as a lower sum.
          answered += limited.CountryRanking("DE", 30).size();
        } catch (const SqlError&) {
        }
      }
    });
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(answered, 160);
  // A refusal lowered the ceiling to the connections open: no more attempts after it.
  int tried = attempts;
  for (int i = 0; i < 10; ++i) limited.CountryRanking("DE", 30);
  // How many attempts the readers made depends on their timing, so only the lack of new ones is
  // checked.
  EXPECT_EQ(attempts, tried);
}
