// SDL's mouse, touch and key events become the game's input: the pointer in pixels with y
// upwards, and a script swipe arrives as the same events as a mouse drag.

#include <gtest/gtest.h>

#include "engine/app/Script.h"
#include "engine/render/SdlInput.h"

namespace {
using K = InputEvent::Kind;

// SDL_Event is a union, so the position has to go into the member that belongs to the type: motion
// for moves, button for presses and releases.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y downwards, not as pixels.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  return e;
}

// The key at that place on the keyboard; sym is what the layout prints on it.
SDL_Event Key(Uint32 type, SDL_Scancode place, int repeat = 0, SDL_Keycode sym = SDLK_UNKNOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = place;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// The event holds a fixed array; the copy cuts text that is too long and still ends it with a
// null.
SDL_Event Typed(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  return e;
}

// Positions may differ by just under 0.01 pixel, since the two sides reach them by different
// arithmetic. Typed text is not compared.
bool Same(const InputEvent& a, const InputEvent& b) {
  return a.kind == b.kind && a.key == b.key && std::abs(a.position.x - b.position.x) < 0.01f &&
         std::abs(a.position.y - b.position.y) < 0.01f;
}
}  // namespace

TEST(SdlInput, PointerPositionsCountPixelsFromTheBottom) {
  struct Case {
    const char* name;
    Vector2 window, drawable;
    SDL_Event event;
    Vector2 expected;
  };
  // The expected y is the drawable height - 1 - the scaled y. In the high dpi case 200 scales by
  // 800 / 400 to 400, and 799 - 400 = 399; the finger's 0.25 of 800 is 200, giving 599.
  const Case cases[] = {
      {"top row", {480, 800}, {480, 800}, Mouse(SDL_MOUSEBUTTONDOWN, 10, 0), {10, 799}},
      {"bottom row", {480, 800}, {480, 800}, Mouse(SDL_MOUSEBUTTONDOWN, 0, 799), {0, 0}},
      {"high dpi", {240, 400}, {480, 800}, Mouse(SDL_MOUSEBUTTONDOWN, 120, 200), {240, 399}},
      {"finger", {480, 800}, {480, 800}, Finger(SDL_FINGERDOWN, 0.5f, 0.25f), {240, 599}},
  };
  for (const Case& c : cases) {
    // A new one for each case: none of the cases releases its pointer, and a pointer still held
    // would block the next press.
    SdlInput input;
    input.SetSizes(c.window, c.drawable);
    auto e = input.Translate(c.event);
    ASSERT_TRUE(e) << c.name;
    EXPECT_EQ(e->kind, K::PointerDown) << c.name;
    EXPECT_FLOAT_EQ(e->position.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(e->position.y, c.expected.y) << c.name;
  }
}

// The order of the calls matters here, because the input remembers which pointer is down from one
// event to the next.
TEST(SdlInput, OnlyOnePointerAndOnlyTheGamesKeys) {
  SdlInput input;
  input.SetSizes({480, 800}, {480, 800});
  EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEMOTION, 5, 5)));  // hover
  // SDL can send a touch a second time as a mouse event marked with this id; taking both would
  // press twice.
  EXPECT_FALSE(
      input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)));  // a touch, twice
  // Finger 7 now owns the pointer until it lifts. The refused events that follow must neither move
  // it nor end it, which its own release further down proves.
  ASSERT_TRUE(input.Translate(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 7)));
  EXPECT_FALSE(input.Translate(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 8)));  // a second finger
  EXPECT_FALSE(input.Translate(Finger(SDL_FINGERUP, 0.9f, 0.9f, 8)));
  EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5)));  // mouse while a finger is down
  auto up = input.Translate(Finger(SDL_FINGERUP, 0.1f, 0.1f, 7));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->kind, K::PointerUp);

  struct KeyCase {
    SDL_Scancode place;
    SDL_Keycode sym;
    KeyCode key;
  };
  // On AZERTY the key in W's place prints Z, and the one in A's place prints Q: still W and A.
  const KeyCase keys[] = {{SDL_SCANCODE_LEFT, SDLK_LEFT, KeyCode::LeftArrow},
                          {SDL_SCANCODE_D, SDLK_d, KeyCode::D},
                          {SDL_SCANCODE_W, SDLK_z, KeyCode::W},
                          {SDL_SCANCODE_A, SDLK_q, KeyCode::A},
                          {SDL_SCANCODE_SPACE, SDLK_SPACE, KeyCode::Space},
                          {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KeyCode::Escape},
                          {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, KeyCode::Escape},
                          {SDL_SCANCODE_RETURN, SDLK_RETURN, KeyCode::Return},
                          {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KeyCode::Return},
                          {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KeyCode::Backspace}};
  // The keys are pressed one after another without being released, so a key already held must not
  // block another one.
  for (const KeyCase& k : keys) {
    auto down = input.Translate(Key(SDL_KEYDOWN, k.place, 0, k.sym));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, K::KeyDown);
    EXPECT_EQ(down->key, k.key);
  }
  EXPECT_FALSE(input.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_Z, 0, SDLK_w)))
      << "AZERTY's W is in Z's place, not a game key";
  // The arrow's repeat is dropped, unlike Backspace's, which the next test expects to come
  // through.
  EXPECT_FALSE(input.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, 1)));  // held-key repeats
  EXPECT_FALSE(input.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_F5)));
  auto released = input.Translate(Key(SDL_KEYUP, SDL_SCANCODE_W));
  ASSERT_TRUE(released);
  EXPECT_EQ(released->kind, K::KeyUp);
  EXPECT_EQ(released->key, KeyCode::W);
}

// Input is static, so the test resets it at both ends to keep queued events and held keys from
// crossing into other tests.
TEST(SdlInput, HeldBackspaceRepeatsAsPressesButGoesDownOnce) {
  SdlInput input;
  Input::Reset();
  // The first press and two repeats are queued before one BeginFrame, so a single frame counts
  // three presses but one key going down.
  for (int repeat : {0, 1, 1})
    if (auto e = input.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, repeat)))
      Input::Queue(*e);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetKeyPresses(KeyCode::Backspace), 3);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
  // Here the key is already held from the frame before: the repeat counts as one press, while
  // GetKeyDown stays false and GetKey true.
  Input::Queue(*input.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, 1)));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetKeyPresses(KeyCode::Backspace), 1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace)) << "a repeat is no new press";
  EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
  Input::Reset();
}

TEST(SdlInput, TypedTextArrivesAsUtf8InOrder) {
  SdlInput input;
  Input::Reset();
  const char* typed[] = {"a", "\xD0\x96", "\xE6\x97\xA5\xE6\x9C\xAC", "\xD9\x85", "", "!"};
  for (const char* t : typed) {
    auto e = input.Translate(Typed(t));
    if (!*t) {
      EXPECT_FALSE(e) << "an empty commit";
      continue;
    }
    ASSERT_TRUE(e) << t;
    EXPECT_EQ(e->kind, K::Text);
    EXPECT_EQ(e->text, t);
    Input::Queue(*e);
  }
  // The queued pieces become one string in the order they were queued, with no bytes changed or
  // added between them.
  Input::BeginFrame();
  EXPECT_EQ(Input::textThisFrame(), "a\xD0\x96\xE6\x97\xA5\xE6\x9C\xAC\xD9\x85!");
  // Nothing was queued since, so text lasts for one frame and does not pile up.
  Input::BeginFrame();
  EXPECT_EQ(Input::textThisFrame(), "");
  Input::Reset();
}

// Both gestures are recorded frame by frame through the same Input queue, then compared event by
// event. Six frames cover the press, three moves, the release and one frame in which nothing more
// may arrive.
TEST(SdlInput, ScriptSwipeArrivesAsTheSameEventsAsAMouseDrag) {
  const double frame = 1.0 / 60;
  // The script's swipe, frame by frame.
  Script script;
  std::string error;
  ASSERT_TRUE(Script::Parse("0 swipe right\n", script, error)) << error;
  ScriptPlayer player(script, {480, 800});
  std::vector<std::vector<InputEvent>> scripted;
  Input::Reset();
  for (int f = 0; f < 6; ++f) {
    // Advance has to come before BeginFrame, which turns what was queued into this frame's events.
    player.Advance(f * frame);
    Input::BeginFrame();
    scripted.push_back(Input::eventsThisFrame());
  }
  // The same gesture with the mouse: press at the centre, drag 150 pixels right in three frames.
  SdlInput mouse;
  mouse.SetSizes({480, 800}, {480, 800});
  // SDL counts y downwards, so the centre height 400 is sent as 399; Translate turns it back with
  // 799 - 399 = 400.
  const int sdlY = 800 - 1 - 400;
  // One entry per frame, as many as were recorded from the script, since the loop uses the same
  // index for both. The moves are 50 pixels each: 240, 290, 340, 390.
  std::vector<std::vector<SDL_Event>> perFrame = {
      {Mouse(SDL_MOUSEBUTTONDOWN, 240, sdlY)}, {Mouse(SDL_MOUSEMOTION, 290, sdlY)},
      {Mouse(SDL_MOUSEMOTION, 340, sdlY)},     {Mouse(SDL_MOUSEMOTION, 390, sdlY)},
      {Mouse(SDL_MOUSEBUTTONUP, 390, sdlY)},   {}};
  // The script's run left its pointer state behind; the mouse has to start from the same clean
  // state.
  Input::Reset();
  for (size_t f = 0; f < perFrame.size(); ++f) {
    for (const SDL_Event& e : perFrame[f])
      if (auto event = mouse.Translate(e)) Input::Queue(*event);
    Input::BeginFrame();
    const auto& got = Input::eventsThisFrame();
    // This has to stop the test on a mismatch, because the loop below indexes the script's events
    // by the mouse's count.
    ASSERT_EQ(got.size(), scripted[f].size()) << "frame " << f;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(Same(got[i], scripted[f][i])) << "frame " << f;
    // Down and up each hold for a single frame: the press in frame 0, the release in frame 4.
    EXPECT_EQ(Input::GetMouseButtonDown(0), f == 0);
    EXPECT_EQ(Input::GetMouseButtonUp(0), f == 4);
  }
  // The last frame had no events, so this also shows that the position stays where the pointer was
  // released.
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 390);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 400);
  Input::Reset();
}
