// Gestures into the runner's moves. A touch gives at most one swipe, once it has travelled past
// the threshold along its longer axis (ties go to the vertical test; a distance exactly at the
// threshold is no swipe). Two presses within 10 reference pixels and 0.25 s are the double tap
// that rides a hoverboard, unless the first became a swipe. Distances are scaled from the reference
// screen of 480 x 800. The desktop's mouse is the same pointer; its keys come in beside it.

#include <cmath>

#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "pages/PageMainGame.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "state/RunSeams.h"

namespace {
constexpr float kDoubleTapReach = 10;  // reference pixels
constexpr float kDoubleTapTime = 0.25f;
const Vector2 kNoTap{-1000, -1000};

HeroController* Runner() {
  GameObject* hero = Modules::mainCharacter.Get();
  return hero ? hero->GetComponent<HeroController>() : nullptr;
}

Vector2 Pointer() {
  Vector3 at = Input::mousePosition();
  return {at.x, at.y};
}

float ScreenW() {
  return static_cast<float>(Screen::width);
}
float ScreenH() {
  return static_cast<float>(Screen::height);
}
}  // namespace

void PageMainGame::InputButtonDown() {
  InputButtonDownAt(Pointer());
}

void PageMainGame::InputButtonStay() {
  InputButtonStayAt(Pointer());
}

void PageMainGame::InputButtonDownAt(Vector2 position) {
  float d = (position - oldTap).magnitude();
  if (d > kDoubleTapReach * ScreenW() / Modules::KTCScenes.x) {
    oldTap = position;
    // Never cancelled: an older reset may clear a newer first tap early.
    Invoke("ResetDoubleTap", kDoubleTapTime);
  } else {
    RunSeams::Call(RunSeams::useSkis);
    oldTap = kNoTap;
  }
  startPos = position;
  firstSwipe = true;
}

void PageMainGame::InputButtonStayAt(Vector2 position) {
  if (!firstSwipe) return;
  float dx = std::fabs(position.x - startPos.x), dy = std::fabs(position.y - startPos.y);
  if (dx > dy) {
    if (dx <= minSwipeDistX * ScreenW() / Modules::KTCScenes.x) return;
    float sign = position.x - startPos.x;
    if (sign != 0) Swipe(sign > 0 ? "right" : "left");
  } else {
    if (dy <= minSwipeDistY * ScreenH() / Modules::KTCScenes.y) return;
    float sign = position.y - startPos.y;
    if (sign != 0) Swipe(sign > 0 ? "up" : "down");
  }
}

void PageMainGame::InputButtonUp() {
  InputButtonUpAt(Pointer());
}

void PageMainGame::InputButtonUpAt(Vector2 position) {
  // A quick flick may end in the frame it travels.
  InputButtonStayAt(position);
  firstSwipe = false;
  oldSwipe.clear();
}

void PageMainGame::ResetDoubleTap() {
  oldTap = kNoTap;
}

void PageMainGame::Swipe(const char* direction) {
  bool checkMoreMove = oldSwipe.empty();
  oldSwipe = direction;
  firstSwipe = false;
  // A press that became a swipe was no tap: two quick swipes from one spot ride no hoverboard.
  oldTap = kNoTap;
  HeroController* hero = Runner();
  if (!hero) return;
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

void PageMainGame::HandleDesktopKeys() {
  if (Input::GetKeyDown(KeyCode::P)) ButtonPauseGameClick();
  if (Modules::statusGame != StatusGame::play) return;
  HeroController* hero = Runner();
  if (!hero) return;
  if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::A)) hero->MoveLeft(true);
  if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::D))
    hero->MoveRight(true);
  if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::W)) hero->MoveUp(true);
  if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::S)) hero->MoveDown(true);
  if (Input::GetKeyDown(KeyCode::Space)) RunSeams::Call(RunSeams::useSkis);
}
