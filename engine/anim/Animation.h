#pragma once
// The clip player: named clips on one object, one playing at a time. Playing a clip replaces
// whatever played. A once clip stops at its end, holds its last pose and reports not playing;
// a loop clip plays until stopped. Stepped by the AnimationSystem in the frame's animate phase.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"

class AnimationState {
 public:
  std::string name;
  float speed = 1;
  WrapMode wrapMode = WrapMode::Once;

  float time() const { return playback_.time; }
  // Setting the time starts the clip's events from there.
  void SetTime(float seconds);
  float length() const { return playback_.clip ? playback_.clip->length : 0; }
  const AnimationClipPtr& clip() const { return playback_.clip; }

 private:
  friend class Animation;
  ClipPlayback playback_;
};

class Animation : public Component {
 public:
  // Played when the object starts, if playAutomatically.
  AnimationClipPtr clip;
  bool playAutomatically = true;

  // Adds a clip under name (the clip's own name when empty); the state takes the clip's wrap mode.
  AnimationState* AddClip(AnimationClipPtr clip, std::string_view name = {});
  // The state of the named clip, or nullptr.
  AnimationState* GetState(std::string_view name);
  // The state of clip (under its own name), added first when missing; nullptr for no clip.
  AnimationState* GetState(const AnimationClipPtr& clip);
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  // Plays the default clip; false when there is none.
  bool Play();
  // Plays the named clip from its state's time (from 0 when that time is at a once clip's end).
  bool Play(std::string_view name);
  // Stops the playing clip where it is and rewinds its state.
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const;
  AnimationState* playingState() const { return playing_; }

  // Advances the playing clip and writes its pose; the animation system calls this.
  void Step(float deltaTime);
  // Writes the pose of the playing clip at its current time.
  void Sample();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::unique_ptr<AnimationState>> states_;
  AnimationState* playing_ = nullptr;
  unsigned serial_ = 0;  // moves on whenever what plays changes
};
