#pragma once
// The on-screen timer of one active power-up, laid out in one of two columns under the registry's
// containMesItems (Modules::SetPanelShowItem places it). It counts physics steps, shows the time
// left in its "RunTime" fill, closes when the time is up and then ends its item; the panels above
// it in its column drop into the freed place. A flight (jetpack, hoverbike) lasts as long as its
// panel is shown: the runner stays at the top of its climb until the panel is gone.

#include "engine/core/Object.h"
#include "engine/ui/FallIntoPlace.h"
#include "state/ItemTimerPanel.h"

class Picture;
class RectTransform;

class PanelShowUseItem : public ItemTimerPanel {
 public:
  // numberSlot, codeItemNow and timeUseItem come from ItemTimerPanel.
  int totalTime = 0;    // duration in physics steps
  int runTimeCool = 0;  // steps counted so far
  Ref<Picture> imgProgressBar;
  bool handleContent = true;  // ending the panel also ends the item
  // Taken from the player's stock (an in-run button, the double tap) rather than on the track.
  bool fromStock = false;

  // How high above its place a new panel appears.
  static constexpr float kEnterHeight = 90;

  void ResetTime(Vector2 newTime) override;
  void Enter() override;
  void RemovePanel(bool handleContentInput);
  void SetClosePanel();
  void DestroyPanel();
  // Seconds left, as the fill shows them.
  float SecondsLeft() const;
  // Where the panel rests in its slot (the first row's height plus a row per row).
  float RestY() const;

  void Start() override;
  void FixedUpdate() override;
  const MethodTable& Methods() const override;

  // The shown panel of a kind, or nullptr.
  static PanelShowUseItem* Find(TypeItems kind);
  // True while a panel of the kind is shown under containMesItems.
  static bool IsShown(TypeItems kind) { return Find(kind) != nullptr; }
  // RemovePanel(true) on every shown panel of the kind.
  static void RemoveProgress(TypeItems kind);

 private:
  bool CountsNow() const;
  void Drop();
  RectTransform* Rect() const;
  float firstRowY_ = 0;
  FallIntoPlace fall_;
  bool entered_ = false;
};
