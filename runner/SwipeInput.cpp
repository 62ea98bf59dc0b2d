/*
 * Each frame Update passes the mouse state to the three InputButton methods, then maps keys
 * straight to the hero. firstSwipe ties the touch steps together: a press outside the UI sets it,
 * and Send clears it, so the rest of that drag is ignored. A release with it still set goes to
 * Tap.
 */
#include "runner/SwipeInput.h"

#include <cmath>

#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "runner/HeroController.h"
#include "state/Modules.h"

namespace {
HeroController* Runner() {
  return HeroController::Main();
}
}  // namespace

void SwipeInput::Start() {
  // Copied first, so the origin values hold the thresholds as they stood before
  // UpdateValueSensitivity.
  originSwipeDistX = minSwipeDistX;
  originSwipeDistY = minSwipeDistY;
  Modules::UpdateValueSensitivity();
}

void SwipeInput::Update() {
  // At time scale 0 the touch is forgotten, so a drag begun before a pause needs a new press
  // afterwards. Keys are ignored too.
  if (Time::timeScale == 0) {
    firstSwipe = false;
    oldSwipe.clear();
    return;
  }
  Vector2 at{Input::mousePosition().x, Input::mousePosition().y};
  if (Input::GetMouseButtonDown(0)) InputButtonDown(at);
  if (Input::GetMouseButton(0)) InputButtonStay(at);
  if (Input::GetMouseButtonUp(0)) {
    InputButtonStay(at);  // a quick flick may end in the frame it travels
    InputButtonUp();
  }
  HeroController* hero = Runner();
  if (!hero) return;
  // Keys pass true, as Send does for the first swipe of a touch.
  if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::A)) hero->MoveLeft(true);
  if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::D))
    hero->MoveRight(true);
  if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::W)) hero->MoveUp(true);
  if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::S)) hero->MoveDown(true);
  if (Input::GetKeyDown(KeyCode::Space)) hero->UseSkis();
}

void SwipeInput::InputButtonDown(Vector2 position) {
  // A press on something of the UI (a button, an advert over the game) is not a swipe.
  if (UiSystem::Get().HitTest(position)) return;
  startPos = position;
  firstSwipe = true;
  swiped_ = false;
}

void SwipeInput::InputButtonStay(Vector2 position) {
  if (!firstSwipe) return;
  float dx = std::fabs(position.x - startPos.x), dy = std::fabs(position.y - startPos.y);
  float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  if (dx > dy) {
    // The threshold grows with the screen: a minSwipeDistX of 30 on a width of 960 gives 30 * 960
    // / 480 = 60 pixels, and exactly 60 is not yet a swipe.
    if (dx <= minSwipeDistX * w / 480) return;
    float sign = position.x - startPos.x;
    if (sign != 0) Send(sign > 0 ? "right" : "left");
  } else {
    if (dy <= minSwipeDistY * h / 800) return;
    float sign = position.y - startPos.y;
    if (sign != 0) Send(sign > 0 ? "up" : "down");
  }
}

void SwipeInput::InputButtonUp() {
  // A touch of the game area that never became a swipe is a tap.
  if (firstSwipe && !swiped_) Tap();
  firstSwipe = false;
  oldSwipe.clear();
}

void SwipeInput::Tap() {
  // Unscaled time keeps the double tap window the same whatever the time scale.
  float now = Time::unscaledTime;
  if (lastTapAt_ >= 0 && now - lastTapAt_ <= timeDoubleTap) {
    // Forgetting the pair makes a third tap start a new one: taps at 1.0, 1.2 and 1.4 seconds ride
    // once, not twice.
    lastTapAt_ = -1;
    if (HeroController* hero = Runner()) hero->UseSkis();
    return;
  }
  lastTapAt_ = now;
}

void SwipeInput::Send(const char* direction) {
  // Must be read before oldSwipe is overwritten below.
  bool checkMoreMove = oldSwipe.empty();
  oldSwipe = direction;
  firstSwipe = false;
  swiped_ = true;
  // A swipe breaks a pair, so tap, swipe, tap is not a double tap.
  lastTapAt_ = -1;
  HeroController* hero = Runner();
  if (!hero) return;
  // The first letter is enough, as the four directions all begin differently; "down" takes the
  // default.
  switch (direction[0]) {
    case 'r':
      hero->MoveRight(checkMoreMove);
      break;
    case 'l':
      hero->MoveLeft(checkMoreMove);
      break;
    case 'u':
      hero->MoveUp(checkMoreMove);
      break;
    default:
      hero->MoveDown(checkMoreMove);
      break;
  }
}
