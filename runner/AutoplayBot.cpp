#include "runner/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "track/BarrierController.h"
#include "track/BarrierInformation.h"
#include "track/ItemInformation.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
// The buttons pages ask to be pressed to play on, in order of preference, after the save-me
// offer: the not-enough-keys dialog's cancel (should the offer's button be pressed without the
// keys), the first bonus window's close, the end-of-run panel's play, the main page's tap to play.
constexpr const char* kPageButtons[] = {"ButtonCancel", "ButtonCloseBox", "ButtonPlay",
                                        "ButtonTapToPlay"};
// The save-me offer is taken when the keys are there and declined by a tap on the shade around
// its box otherwise, near the shade's top edge, clear of the box.
constexpr const char* kSaveMeButton = "ButtonSaveMe";
constexpr const char* kSaveMeShade = "PanelOutside";
constexpr Vector2 kShadeEdge{0.5f, 0.95f};
// The runner's reach (2 high running, 1 high rolling, feet up to 5 in a jump).
constexpr float kRollUnder = 1.2f;  // a barrier whose bottom is this high is rolled under
constexpr float kJumpOver = 1.5f;   // one whose top is this low is jumped
constexpr float kHeadroom = 2.2f;   // one whose bottom is this high is run under as it is
// Seconds a move keeps the runner busy before the next one is asked for.
constexpr float kLaneBusy = 0.15f, kJumpBusy = 0.2f, kRollBusy = 0.2f;
constexpr float kGuideBusy = 0.8f;
// At skill 0 about this share of the barriers goes unseen.
constexpr float kWorstOverlook = 0.35f;
constexpr float kPageLookPeriod = 0.5f;  // seconds between looks for a page's button
constexpr float kLaneHalfWidth = 1.2f;   // of the runner's body across a lane
constexpr float kLaneWidth = 5;

// The screen point a finger starts from: the play area, clear of the display's buttons.
// The move the first run's guide waits for at its step, if a move it is.
AutoplayAction GuideMove(int step) {
  constexpr AutoplayAction moves[] = {AutoplayAction::Left, AutoplayAction::Right,
                                      AutoplayAction::Jump, AutoplayAction::Roll,
                                      AutoplayAction::DoubleTap};
  return step >= 0 && step < 5 ? moves[step] : AutoplayAction::None;
}
// The guide's last step is the head start's button.
constexpr int kGuideHeadStartStep = 5;

Vector2 PlayPoint() {
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  const Vector2 tries[] = {{0.5f * w, 0.45f * h}, {0.5f * w, 0.3f * h}, {0.3f * w, 0.55f * h}};
  for (Vector2 p : tries)
    if (!UiSystem::Get().HitTest(p)) return p;
  return tries[0];
}

void Touch(InputEvent::Kind kind, Vector2 at) {
  InputEvent e{kind};
  e.position = at;
  Input::Queue(e);
}
}  // namespace

AutoplayBot* AutoplayBot::Find() {
  GameObject* holder = GameObject::Find("Autoplay");
  return holder ? holder->GetComponent<AutoplayBot>() : nullptr;
}

void AutoplayBot::Start() {
  state_ = seed * 6364136223846793005ULL + 1442695040888963407ULL;
  ahead_.reserve(64);
  records_.reserve(64);
  pickups_.reserve(128);
  verdicts_.reserve(64);
}

float AutoplayBot::ReactionTime() const {
  return 0.12f + 0.4f * (1 - skill);
}

float AutoplayBot::LookAhead() const {
  return 1.0f + 0.8f * skill;
}

float AutoplayBot::Random01() {
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<float>(state_ >> 40) / static_cast<float>(1ULL << 24);
}

void AutoplayBot::Update() {
  bool stepped = gesture_ > 0;
  AdvanceGesture();
  HeroController* hero = HeroController::Main();
  TerrainController* track = Track();
  bool onTrack = hero && track && !track->listShowTerrain.empty();
  // The track laid in front of the menu is seen too: the first barrier of a run is no surprise.
  if (onTrack)
    See(*track, hero->transform->position().z,
        track->listShowTerrain.front()->transform->position().y);
  if (Modules::statusGame != StatusGame::play) {
    if (!stepped && gesture_ == 0) PressPageButton();
    return;
  }
  if (!onTrack || Time::timeScale == 0) return;
  if (stepped || gesture_ > 0 || Time::time < busyUntil_) return;
  // The first run is the guide, and it only goes on once its move is made.
  if (Modules::gameGuide == "YES") {
    FollowGuide();
    return;
  }
  AutoplaySight sight;
  sight.lane = std::clamp(hero->numberLaneNew, -1, 1);
  sight.airborne = !hero->doneJumpHero;
  sight.low = hero->isDown;
  sight.reaction = ReactionTime();
  sight.lookAhead = LookAhead();
  sight.ahead = ahead_;
  sight.pickups = pickups_;
  AutoplayAction action = ChooseAutoplayAction(sight);
  if (action != AutoplayAction::None) Perform(action);
}

TerrainController* AutoplayBot::Track() {
  // Finding the main camera walks the whole scene: the track is looked up once and kept.
  if (!track_) track_ = TerrainController::Main();
  TerrainController* track = track_.Get();
  return track && track->gameObject->activeInHierarchy() ? track : nullptr;
}

void AutoplayBot::See(const TerrainController& track, float runnerZ, float ground) {
  ahead_.clear();
  pickups_.clear();
  const float speed = track.numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse *
                      static_cast<float>(track.runFront);
  if (speed <= 0) return;
  for (const TerrainInformation* segment : track.listShowTerrain) {
    SeeBarriers(*segment, runnerZ, ground, speed);
    SeePickups(segment->coinDisplays.Get(), runnerZ, speed);
  }
  // Verdicts on barriers no longer in view are forgotten: pooled ones come back.
  std::erase_if(verdicts_, [](const Verdict& v) { return v.frame != Time::frameCount; });
  std::sort(ahead_.begin(), ahead_.end(), [](const AutoplayObstacle& a, const AutoplayObstacle& b) {
    return a.arrive < b.arrive;
  });
}

void AutoplayBot::SeeBarriers(const TerrainInformation& segment, float runnerZ, float ground,
                              float speed) {
  const float stepsPerSecond = Time::fixedDeltaTime > 0 ? 1 / Time::fixedDeltaTime : 50;
  // The barriers in the lanes are the segment's display and instead-objects; the rest of it (the
  // buildings on the sides, the edge walls beyond the lanes) is not walked every frame.
  records_.clear();
  for (const Ref<GameObject>& contents : {segment.containDisplays, segment.containInsteads})
    if (GameObject* holder = contents.Get())
      holder->GetComponentsInChildren<BarrierInformation>(records_);
  for (const BarrierInformation* record : records_) {
    // Roofs and ramps are ground; a ramp is seen with its train's body.
    if (record->typeBarrier == TypeBarrier::neverFall) continue;
    float closing = speed;
    GameObject* owner = record->parentBarrier.Get();
    if (auto* moving = owner ? owner->GetComponent<BarrierController>() : nullptr;
        moving && moving->startNow && moving->speedMove != 0)
      closing -= moving->speedMove * Modules::speedGame * stepsPerSecond;
    if (closing > 0) AddObstacle(*record, runnerZ, ground, closing);
  }
}

void AutoplayBot::AddObstacle(const BarrierInformation& record, float runnerZ, float ground,
                              float closing) {
  const Collider* collider = record.GetComponent<Collider>();
  if (!collider || collider->isTrigger) return;
  Bounds box = collider->bounds();
  Vector3 lo = box.min(), hi = box.max();
  float arrive = (lo.z - runnerZ) / closing, leave = (hi.z - runnerZ) / closing;
  if (leave < 0 || arrive > LookAhead()) return;
  // The ramp up to a train's roof: the other ground record of the same train, low at its foot.
  float rampFoot = lo.z;
  bool ramp = false;
  for (const BarrierInformation* other : records_) {
    if (other->typeBarrier != TypeBarrier::neverFall ||
        other->parentBarrier != record.parentBarrier)
      continue;
    const Collider* c = other->GetComponent<Collider>();
    if (!c || c->bounds().min().y - ground > kRollUnder) continue;
    ramp = true;
    rampFoot = std::min(rampFoot, c->bounds().min().z);
  }
  float seenFor = 0;
  if (Overlooks(record.parentBarrier.Get(), seenFor)) return;
  float bottom = lo.y - ground, top = hi.y - ground;
  if (bottom >= kHeadroom) return;
  if (ramp) arrive = (rampFoot - runnerZ) / closing;
  for (int lane = -1; lane <= 1; ++lane) {
    float x = lane * kLaneWidth;
    if (hi.x < x - kLaneHalfWidth || lo.x > x + kLaneHalfWidth) continue;
    ahead_.push_back({lane, arrive, leave, top <= kJumpOver, bottom >= kRollUnder, ramp, seenFor});
  }
}

void AutoplayBot::SeePickups(GameObject* rows, float runnerZ, float speed) {
  // Pickups are grandchildren of the segment's pickup rows.
  if (!rows || !rows->activeInHierarchy()) return;
  const float horizon = LookAhead();
  for (const Transform* row : rows->transform->children())
    for (Transform* piece : row->children()) {
      GameObject& g = *piece->gameObject;
      if (!g.activeInHierarchy() || !g.GetComponent<ItemInformation>()) continue;
      Vector3 p = piece->position();
      float arrive = (p.z - runnerZ) / speed;
      if (arrive < 0 || arrive > horizon) continue;
      pickups_.push_back({Mathf::RoundToInt(p.x / kLaneWidth), arrive});
    }
}

bool AutoplayBot::Overlooks(const GameObject* barrier, float& seenFor) {
  for (Verdict& v : verdicts_)
    if (v.barrier == barrier) {
      v.frame = Time::frameCount;
      seenFor = Time::time - v.since;
      return v.overlooked;
    }
  bool overlooked = Random01() < kWorstOverlook * (1 - skill);
  if (overlooked) ++counts.overlooked;
  verdicts_.push_back({barrier, overlooked, Time::time, Time::frameCount});
  seenFor = 0;
  return overlooked;
}

void AutoplayBot::Perform(AutoplayAction action) {
  gestureAction_ = action;
  gestureStart_ = PlayPoint();
  Touch(InputEvent::Kind::PointerDown, gestureStart_);
  // Down, then the move that makes the swipe, then up; a double tap is down, up, down, up.
  gesture_ = action == AutoplayAction::DoubleTap ? 3 : 2;
  float busy = action == AutoplayAction::Jump   ? kJumpBusy
               : action == AutoplayAction::Roll ? kRollBusy
                                                : kLaneBusy;
  busyUntil_ = Time::time + busy;
  switch (action) {
    case AutoplayAction::Left:
      ++counts.swipes[0];
      break;
    case AutoplayAction::Right:
      ++counts.swipes[1];
      break;
    case AutoplayAction::Jump:
      ++counts.swipes[2];
      break;
    case AutoplayAction::Roll:
      ++counts.swipes[3];
      break;
    case AutoplayAction::DoubleTap:
      ++counts.doubleTaps;
      break;
    case AutoplayAction::None:
      break;
  }
}

void AutoplayBot::AdvanceGesture() {
  if (gesture_ <= 0) return;
  --gesture_;
  if (gestureAction_ == AutoplayAction::DoubleTap || gestureAction_ == AutoplayAction::None) {
    // Taps lift where they landed; the second tap of a pair lands again at once.
    Touch(gesture_ % 2 ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
          gestureStart_);
    return;
  }
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  Vector2 to = gestureStart_;
  if (gestureAction_ == AutoplayAction::Left) to.x -= 0.4f * w;
  if (gestureAction_ == AutoplayAction::Right) to.x += 0.4f * w;
  if (gestureAction_ == AutoplayAction::Jump) to.y += 0.3f * h;
  if (gestureAction_ == AutoplayAction::Roll) to.y -= 0.3f * h;
  Touch(gesture_ == 1 ? InputEvent::Kind::PointerMove : InputEvent::Kind::PointerUp, to);
}

void AutoplayBot::FollowGuide() {
  if (Time::time < guideSeenAt_ + ReactionTime()) return;
  guideSeenAt_ = Time::time;
  AutoplayAction move = GuideMove(Modules::stepGuide);
  if (move != AutoplayAction::None) {
    Perform(move);
    busyUntil_ = Time::time + kGuideBusy;  // the guide shows its next step after the move
  } else if (Modules::stepGuide == kGuideHeadStartStep && TapButton("ButtonHeadStart")) {
    busyUntil_ = Time::time + kGuideBusy;
  }
}

void AutoplayBot::PressPageButton() {
  if (Time::unscaledTime < nextPageLook_) return;
  nextPageLook_ = Time::unscaledTime + kPageLookPeriod + ReactionTime();
  if (AnswerSaveMe()) return;
  for (const char* name : kPageButtons)
    if (TapButton(name)) return;
}

bool AutoplayBot::AnswerSaveMe() {
  if (!Tappable(kSaveMeButton)) return false;
  if (Modules::totalKey >= Modules::SaveMePrice()) {
    if (!TapButton(kSaveMeButton)) return false;
    ++counts.revivals;
    return true;
  }
  if (!TapButton(kSaveMeShade, kShadeEdge)) return false;
  ++counts.declinedRevivals;
  return true;
}

RectTransform* AutoplayBot::Tappable(const char* name) {
  GameObject* g = GameObject::Find(name);
  auto* button = g && g->activeInHierarchy() ? g->GetComponent<Button>() : nullptr;
  return button && button->interactable ? g->GetComponent<RectTransform>() : nullptr;
}

bool AutoplayBot::TapButton(const char* name, Vector2 at) {
  RectTransform* rect = Tappable(name);
  if (!rect) return false;
  OverlayRect r = rect->screenRect();
  Vector2 point{r.x + at.x * r.width, r.y + at.y * r.height};
  // Only what a finger would land on: the button itself, not something over it.
  RectTransform* hit = UiSystem::Get().HitTest(point);
  if (!hit || !(hit == rect || hit->transform->IsChildOf(rect->transform))) return false;
  gestureAction_ = AutoplayAction::None;
  gestureStart_ = point;
  Touch(InputEvent::Kind::PointerDown, point);
  gesture_ = 1;
  ++counts.buttonTaps;
  return true;
}
