#pragma once
// Ready-made clips and controllers for the common cases, so pages and dialogs share one
// behaviour: a dialog opens on "TriOpen" and closes on "TriClose", and at the end of closing
// its object gets the deactivation call.

#include <string_view>

#include "engine/anim/AnimatorController.h"

struct AnimatorBlocks {
  static constexpr std::string_view TriggerOpen = "TriOpen";
  static constexpr std::string_view TriggerClose = "TriClose";
  static constexpr std::string_view TriggerPlay = "TriPlay";

  // States "Hidden" (default, no motion), "Open", "Shown" (after Open ends, no motion) and
  // "Close"; "TriOpen" and "TriClose" lead to Open and Close from any state. closedEvent (when
  // not empty) is called by name at the end of the close clip; openedEvent at the start of open.
  static AnimatorControllerPtr OpenClose(AnimationClipPtr open, AnimationClipPtr close,
                                         std::string_view closedEvent = "DeactiveBox",
                                         std::string_view openedEvent = {});
  // States "Idle" (default, no motion) and "Play"; trigger leads to Play, which returns to Idle
  // when its clip ends (a loop clip plays until the trigger comes again).
  static AnimatorControllerPtr TriggeredClip(AnimationClipPtr clip,
                                             std::string_view trigger = TriggerPlay);
  // One state playing clip from the start (looping if the clip loops).
  static AnimatorControllerPtr Single(AnimationClipPtr clip);

  // A scale pop on the object's (or path's) transform: from 0 past overshoot to 1, and back.
  static AnimationClipPtr PopIn(float seconds = 0.25f, std::string_view path = {},
                                float overshoot = 1.1f);
  static AnimationClipPtr PopOut(float seconds = 0.2f, std::string_view path = {});
  // A clip with no curves that lasts seconds and calls method at each of its ends; looping
  // when loop (a countdown step every second).
  static AnimationClipPtr Ticker(float seconds, std::string_view method, bool loop);
};
