/*
 * Checks the path from script text to input state, and one state dump. Script::Parse turns timed
 * lines into commands, a ScriptPlayer queues them as events when their time comes, and
 * Input::BeginFrame takes queued events into the frame being looked at. The Play helper runs that
 * whole path, while the Input tests queue events by hand. Input is static state shared by the
 * tests, so each one that uses it resets it before queuing anything.
 */
#include <gtest/gtest.h>

#include "engine/app/Input.h"
#include "engine/app/Script.h"

namespace {
TEST(Script, ParsesEveryCommandInTimeOrder) {
  Script s;
  std::string error;
  ASSERT_TRUE(
      Script::Parse("# comment\n"
                    "2 quit\n"
                    "0.5 down 10 20\n"
                    "0.5 move 11 21\n"
                    "0.6 up 12 22\n"
                    "\n"
                    "1 tap 5 5\n"
                    "1 key escape\n"
                    "1.5 swipe left\n"
                    "1.7 dump out.json\n"
                    "1.8 screenshot shot.png\n",
                    s, error))
      << error;
  // The text has eleven lines; the comment and the blank one give no command. The rest are sorted
  // by time, so quit moves from first to last. Lines with equal times keep their text order: tap
  // and key, both at 1, land at indexes 3 and 4.
  ASSERT_EQ(s.lines.size(), 9u);
  EXPECT_EQ(s.lines.front().kind, ScriptLine::Kind::Down);
  EXPECT_EQ(s.lines.front().position, Vector2(10, 20));
  EXPECT_EQ(s.lines.back().kind, ScriptLine::Kind::Quit);
  EXPECT_EQ(s.lines[4].key, KeyCode::Escape);
  EXPECT_EQ(s.lines[5].direction, Vector2(-1, 0));
  EXPECT_EQ(s.lines[6].file, "out.json");
}

TEST(Script, RefusesMalformedLinesWithTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 down 10\n", "line 1: down needs X and Y"},
      {"0 quit\nx tap 1 1\n", "line 2: bad time 'x'"},
      {"1 swipe sideways\n",
       "line 1: swipe direction must be left, right, up or down, not 'sideways'"},
      {"\n\n1 jump\n", "line 3: unknown command 'jump'"},
      {"1 key hyperspace\n", "line 1: unknown key 'hyperspace'"},
      {"-1 quit\n", "line 1: bad time '-1'"},
      {"1 dump\n", "line 1: dump needs one file name"},
      {"1 tap 1 nan\n", "line 1: tap needs X and Y"},
      {"1 tap 1e300 0\n", "line 1: tap needs X and Y"},
  };
  for (auto [text, message] : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(Script::Parse(text, s, error)) << text;
    EXPECT_EQ(error, message);
  }
}

// Collects the events a script queues, frame by frame, as the main loop would.
std::vector<InputEvent> Play(const char* text, int frames) {
  Script s;
  std::string error;
  EXPECT_TRUE(Script::Parse(text, s, error)) << error;
  ScriptPlayer player(s, {480, 800});
  Input::Reset();
  std::vector<InputEvent> events;
  for (int f = 0; f < frames; ++f) {
    // Advance comes before BeginFrame, so what it queues shows up in this same frame. It is given
    // the time since the start, not the length of a step.
    player.Advance(f / 60.0);
    Input::BeginFrame();
    for (const InputEvent& e : Input::eventsThisFrame()) events.push_back(e);
  }
  return events;
}

TEST(Script, SwipeArrivesAsTheSamePointerEventsAsADrag) {
  // Twenty frames reach 19/60 s, about 0.317, well past the last event at about 0.167.
  std::vector<InputEvent> swipe = Play("0.1 swipe right\n", 20);
  // On a 480 by 800 screen the swipe starts in the middle, at 240 400, and goes 150 to the right
  // in three moves of 50, about one frame apart. Kinds, positions and order are compared, but not
  // the frame in which an event arrived.
  std::vector<InputEvent> drag = Play(
      "0.1 down 240 400\n0.11667 move 290 400\n0.13333 move 340 400\n0.15 move 390 400\n"
      "0.16667 up 390 400\n",
      20);
  ASSERT_EQ(swipe.size(), drag.size());
  for (size_t i = 0; i < swipe.size(); ++i) {
    EXPECT_EQ(swipe[i].kind, drag[i].kind) << i;
    EXPECT_NEAR(swipe[i].position.x, drag[i].position.x, 1e-3) << i;
    EXPECT_NEAR(swipe[i].position.y, drag[i].position.y, 1e-3) << i;
  }
  EXPECT_EQ(swipe.front().kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(swipe.back().kind, InputEvent::Kind::PointerUp);
}

TEST(Input, PointerStateFollowsTheEventsOfTheFrame) {
  Input::Reset();
  Input::Queue({InputEvent::Kind::PointerDown, {100, 700}});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition().y, 700);
  // A frame without new events ends the "down" edge but leaves the button held.
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Input::Queue({InputEvent::Kind::PointerUp, {100, 650}});
  Input::Queue({InputEvent::Kind::KeyDown, {}, KeyCode::Escape});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::BackPressed());
}
}  // namespace

#include <fstream>

#include "engine/app/Snapshot.h"
#include "engine/core/World.h"

namespace {
TEST(Snapshot, BrokenUtf8FromOutsideIsReplacedNotFatal) {
  World world;
  // The byte C3 opens a two-byte UTF-8 sequence that is cut off here. By default nlohmann::json
  // throws when it has to write such a string.
  StateSnapshot::AddSection("names", [](nlohmann::json& s) { s["fbNameEnemy"] = "Bob\xC3"; });
  std::string path = ::testing::TempDir() + "zorvane-snapshot-test.json", error;
  ASSERT_TRUE(StateSnapshot::WriteFile(world, path, error)) << error;
  // Sections are registered statically, not on the world, so this one is taken out again by name.
  StateSnapshot::RemoveSection("names");
  std::ifstream in(path);
  // With exceptions turned off, bad JSON gives a discarded value, which the next line checks.
  nlohmann::json read = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(read.is_discarded());
  // Only the intact part is compared; what stands in for the broken byte is left open.
  EXPECT_EQ(read["names"]["fbNameEnemy"].get<std::string>().substr(0, 3), "Bob");
}
TEST(Input, ATouchStartingInTheFrameThePreviousLiftsIsKeptForTheNextFrame) {
  using K = InputEvent::Kind;
  Input::Reset();
  Input::Queue({K::PointerDown, {100, 100}});
  Input::BeginFrame();
  // The first finger lifts and the next lands before the frame runs.
  Input::Queue({K::PointerUp, {100, 100}});
  Input::Queue({K::PointerDown, {300, 500}});
  Input::Queue({K::KeyDown, {}, KeyCode::Space});
  // One frame takes the lift and stops at the new touch. Taking both would leave the button held
  // with its lift hidden. The key queued behind the touch waits too, so events never overtake each
  // other.
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition().x, 100) << "the lifted touch ends where it was";
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "what came after waits in order";
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition().x, 300);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  // A quick tap inside one frame still goes down and up in that frame.
  Input::Queue({K::PointerUp, {300, 500}});
  // The lift gets a frame of its own. Otherwise the tap below would follow a lift within one frame
  // and be held back.
  Input::BeginFrame();
  Input::Queue({K::PointerDown, {50, 50}});
  Input::Queue({K::PointerUp, {50, 50}});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::Reset();
}

TEST(Input, TheBackKeyReachesItsHookAtTheStartOfTheFrame) {
  Input::Reset();
  int backs = 0;
  Input::onBack = [&] { ++backs; };
  InputSystem system;
  Input::Queue({InputEvent::Kind::KeyDown, {}, KeyCode::Escape});
  system.BeginFrame();
  system.BeginFrame();  // still held: no second press
  EXPECT_EQ(backs, 1);
  // The hook is static and refers to the local counter, so it must be cleared before the counter
  // goes away.
  Input::onBack = nullptr;
  Input::Reset();
}
}  // namespace
