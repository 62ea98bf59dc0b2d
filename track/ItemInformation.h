#pragma once
// A pickup on the track or in the sky trail: coins, keys, power-ups, mission and challenge
// pickups, the gate and the tunnel markers. At every laying it decides whether it shows (run
// state, flights, running missions, its own roll with a stand-in); while live it spins its model,
// hides itself once behind the runner, and a coin row keeps its coins hidden until the runner is
// rangeShowCoin away, then shows them once. Its first child is what the runner takes: a coin is
// only taken while that child is shown.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "state/TypeItems.h"

class ItemInformation : public Component {
 public:
  TypeItems typeItem = TypeItems::coin;
  int percentShow = 100;
  Ref<GameObject> objectOther;  // shown in place of the pickup when the roll fails
  Ref<GameObject> pointFllow;   // gates: the point the camera follows
  Ref<GameObject> meshShow;     // the spinning model
  float speedRotate = 50;       // degrees per second
  bool heightItem = false;      // floats high, taken while flying
  std::string valueText;        // challenge pickups: the letter it stands for
  int indexText = -1;           // and its place in the challenge word
  bool checkShowItems = false;  // the children wait to be shown
  bool startNow = false;        // live

  // The reset at every laying (segment reset, a failed roll naming it, the sky trail).
  void CallStart();
  // Not live any more; the model's spin back to zero. Called when taken and by the revival.
  void ResetItem();
  // The lazy show of a coin row or a high pickup.
  void UpdateShowItems();
  // Steps itself unless it sits in its group, which steps it with the rest of the row.
  void FixedUpdate() override;
  // One physics step of a live pickup whose world z is z: spin, hide behind the runner, lazy show.
  void Step(float z);
  // The row or spot that steps it while it is its child (nullptr: none).
  void JoinGroup(const Transform* group) { group_ = group; }

  // Pulled by a magnet now: the runner's trigger ignores it.
  bool IsPulled() const;
  // The first child is shown (a coin can be taken).
  bool FirstChildShown() const;

 private:
  bool HiddenByRunState() const;
  bool HiddenByMissions() const;
  void SetChildrenActive(bool value);
  // Replaces meshShow by a copy of the mission or challenge model; false when there is none.
  bool TakeMissionModel();
  bool ShowModel(const struct Template* model);
  void ShowItemsAt(float z);
  Quaternion spinStep_;               // one physics step's turn, made at the reset
  const Transform* group_ = nullptr;  // compared with the parent only, never followed
};
