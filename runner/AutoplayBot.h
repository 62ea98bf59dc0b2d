#pragma once
// A player that never tires (--autoplay): it plays through the same input as a person, swiping
// on the screen, double-tapping and tapping the pages' buttons, a reaction time after it sees
// what needs doing. It looks ahead over the barriers the laid segments carry (their colliders'
// records) and the pickups on them, keeps to a lane it can pass, jumps what is low, rolls under
// what hangs and moves over for what it can do neither with. Its skill (0 to 1) sets the
// reaction time, how far it looks and how often it overlooks a barrier, so soak runs include
// deaths.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "runner/AutoplayPlan.h"

class BarrierInformation;
class RectTransform;
class TerrainController;
class TerrainInformation;

class AutoplayBot : public Component {
 public:
  float skill = 1;
  uint64_t seed = 1;  // its own random source: the game's draws stay as they would be

  // What it has done, for the snapshot.
  struct Counts {
    long long swipes[4] = {};  // left, right, up, down
    long long doubleTaps = 0;
    long long buttonTaps = 0;
    long long overlooked = 0;        // barriers it did not see
    long long revivals = 0;          // save-me offers taken, paid with keys
    long long declinedRevivals = 0;  // offers it had too few keys for
  } counts;

  void Start() override;
  void Update() override;

  // The seconds between seeing and acting, and the seconds of running looked ahead over.
  float ReactionTime() const;
  float LookAhead() const;
  // The bot of the running game, if one plays.
  static AutoplayBot* Find();

 private:
  // The track the runner is on, while it is shown.
  TerrainController* Track();
  void See(const TerrainController& track, float runnerZ, float ground);
  void SeeBarriers(const TerrainInformation& segment, float runnerZ, float ground, float speed);
  void SeePickups(GameObject* rows, float runnerZ, float speed);
  // Whether the barrier goes unseen, decided once as it comes into view, and since when it has
  // been seen.
  bool Overlooks(const GameObject* barrier, float& seenFor);
  void AddObstacle(const BarrierInformation& record, float runnerZ, float ground, float closing);
  void Perform(AutoplayAction action);
  void PressPageButton();
  // Takes the save-me offer shown, or declines it without the keys; false when none is shown.
  bool AnswerSaveMe();
  // Makes the move the first run's guide shows, a reaction time after it shows it.
  void FollowGuide();
  // The named button's rectangle, if it is shown and takes presses.
  static RectTransform* Tappable(const char* name);
  // Taps the named button where a finger would, at the given share of its width and height from
  // its lower-left corner, if it is shown, takes presses and nothing covers it there.
  bool TapButton(const char* name, Vector2 at = {0.5f, 0.5f});
  // Gestures advance one step per frame, as a finger's would.
  void AdvanceGesture();
  float Random01();

  Ref<TerrainController> track_;
  std::vector<AutoplayObstacle> ahead_;
  std::vector<AutoplayPickup> pickups_;
  std::vector<BarrierInformation*> records_;
  struct Verdict {
    const GameObject* barrier;
    bool overlooked;
    float since;
    int frame;  // last seen
  };
  std::vector<Verdict> verdicts_;
  float busyUntil_ = 0;
  float guideSeenAt_ = 0;
  float nextPageLook_ = 0;
  int gesture_ = 0;  // frames of the current gesture still to play
  AutoplayAction gestureAction_ = AutoplayAction::None;
  Vector2 gestureStart_{};
  uint64_t state_ = 0;
};
