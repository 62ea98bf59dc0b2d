/*
 * Builds the stock clips and controllers on the heap and hands them out as shared pointers. Each
 * controller builder adds its states first and its transitions after, because AnimatorController
 * looks state names up while it is being built. The clips from PopIn and PopOut suit OpenClose,
 * which works on its own copies, while TriggeredClip and Single play the caller's clip object
 * itself.
 */
#include "engine/anim/AnimatorBlocks.h"

#include <memory>

namespace {
// Clips carry events of their own controller, so the shared input clip is copied.
std::shared_ptr<AnimationClip> Copy(const AnimationClipPtr& clip, std::string_view fallbackName) {
  auto copy = clip ? std::make_shared<AnimationClip>(*clip) : std::make_shared<AnimationClip>();
  if (copy->name.empty()) copy->name = std::string(fallbackName);
  return copy;
}
}  // namespace

AnimatorControllerPtr AnimatorBlocks::OpenClose(AnimationClipPtr open, AnimationClipPtr close,
                                                std::string_view closedEvent,
                                                std::string_view openedEvent) {
  auto openClip = Copy(open, "Open");
  auto closeClip = Copy(close, "Close");
  // Must come before AddState, which takes the wrap mode from the clip: a looping open clip would
  // never count as ended and "Shown" would not be reached.
  openClip->wrapMode = closeClip->wrapMode = WrapMode::Once;
  if (!openedEvent.empty()) openClip->AddEvent(0, openedEvent);
  // Playback clamps a Once clip to its length and fires events up to and including that time, so
  // an event placed exactly there still runs.
  if (!closedEvent.empty()) closeClip->AddEvent(closeClip->length, closedEvent);
  auto c = std::make_shared<AnimatorController>();
  c->name = "OpenClose";
  c->AddState("Hidden");
  c->AddState("Open", openClip);
  c->AddState("Shown");
  c->AddState("Close", closeClip);
  c->AddEndTransition("Open", "Shown");
  c->AddAnyStateTransition(TriggerOpen, "Open");
  // Close has no end transition, so the controller rests there until TriggerOpen comes.
  c->AddAnyStateTransition(TriggerClose, "Close");
  return c;
}

AnimatorControllerPtr AnimatorBlocks::TriggeredClip(AnimationClipPtr clip,
                                                    std::string_view trigger) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "TriggeredClip";
  c->AddState("Idle");
  c->AddState("Play", std::move(clip));
  c->AddEndTransition("Play", "Idle");
  c->AddAnyStateTransition(trigger, "Play");
  return c;
}

AnimatorControllerPtr AnimatorBlocks::Single(AnimationClipPtr clip) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Single";
  c->AddState(clip ? std::string_view(clip->name) : std::string_view("Play"), std::move(clip));
  return c;
}

AnimationClipPtr AnimatorBlocks::PopIn(float seconds, std::string_view path, float overshoot) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "PopIn";
  // With the defaults the scale runs from 0 to 1.1 at 0.175 s and settles at 1 at 0.25 s.
  clip->SetVectorCurve(path, AnimatedProperties::LocalScale,
                       {{0, Vector3::zero()},
                        {seconds * 0.7f, Vector3::one() * overshoot},
                        {seconds, Vector3::one()}},
                       AnimationCurve::Interpolation::Smooth);
  return clip;
}

AnimationClipPtr AnimatorBlocks::PopOut(float seconds, std::string_view path) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "PopOut";
  clip->SetVectorCurve(path, AnimatedProperties::LocalScale,
                       {{0, Vector3::one()}, {seconds, Vector3::zero()}},
                       AnimationCurve::Interpolation::Smooth);
  return clip;
}

AnimationClipPtr AnimatorBlocks::Ticker(float seconds, std::string_view method, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Ticker";
  // There are no curves, so the length is set by hand. When looping, each wrap passes the end
  // once: with a length of 1 s and steps of 0.4 s, the third step fires the event and lands at 0.2
  // s.
  clip->length = seconds;
  clip->wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
  clip->AddEvent(seconds, method);
  return clip;
}
