// The window asks SDL for text input only while the game wants text, and what SDL then delivers
// (typed text, Backspace) reaches the game's input.

#include <SDL2/SDL.h>

#include "GpuFixture.h"

TEST_F(GpuTest, WindowFollowsTheWishForTextAndPassesTypedTextOn) {
  Open(64, 64);
  Input::Reset();
  Input::SetTextInputWanted(true);
  window->PumpEvents();
  EXPECT_TRUE(SDL_IsTextInputActive());

  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  SDL_strlcpy(typed.text.text, "\xED\x95\x9C\xEA\xB8\x80", sizeof typed.text.text);  // Korean
  SDL_PushEvent(&typed);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
  SDL_PushEvent(&key);
  window->PumpEvents();
  Input::BeginFrame();
  EXPECT_EQ(Input::textThisFrame(), "\xED\x95\x9C\xEA\xB8\x80");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));

  Input::SetTextInputWanted(false);
  window->PumpEvents();
  EXPECT_FALSE(SDL_IsTextInputActive());
  Input::Reset();
}
