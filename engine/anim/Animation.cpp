/*
 * Plays one named clip at a time on a GameObject. Each state pairs a clip with its own play
 * position; Play chooses the state, and Step advances it through ClipPlayback. Every change of
 * what plays bumps serial_, which is how a running Step notices that the ground moved under it.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AnimationState::SetTime(float seconds) {
  playback_.Rewind();
  playback_.time = seconds < 0 ? 0 : seconds;
}

AnimationState* Animation::AddClip(AnimationClipPtr added, std::string_view name) {
  if (!added) return nullptr;
  std::string key = name.empty() ? added->name : std::string(name);
  AnimationState* state = GetState(key);
  if (!state) {
    states_.push_back(std::make_unique<AnimationState>());
    state = states_.back().get();
    state->name = key;
  }
  // A state already under this name is reused, so pointers to it stay valid and its speed is kept,
  // while the clip, wrap mode and position start afresh.
  state->wrapMode = added->wrapMode;
  state->playback_.clip = std::move(added);
  state->playback_.Rewind();
  return state;
}

AnimationState* Animation::GetState(std::string_view name) {
  for (auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

AnimationState* Animation::GetState(const AnimationClipPtr& wanted) {
  if (!wanted) return nullptr;
  AnimationState* state = GetState(wanted->name);
  // A same-named state holding a different clip is switched over to the wanted one.
  if (!state || state->clip() != wanted) state = AddClip(wanted);
  return state;
}

bool Animation::Play() {
  if (!clip) return false;
  if (!GetState(clip->name)) AddClip(clip);
  return Play(clip->name);
}

bool Animation::Play(std::string_view name) {
  AnimationState* state = GetState(name);
  if (!state) {
    Log::Warning("no clip " + std::string(name) + " on " + gameObject->name);
    return false;
  }
  // Only a switch rewinds the old state; playing the current one again carries on from its time.
  if (playing_ && playing_ != state) playing_->playback_.Rewind();
  if (state->wrapMode == WrapMode::Once && state->playback_.ended(WrapMode::Once))
    state->playback_.Rewind();
  playing_ = state;
  ++serial_;
  return true;
}

void Animation::Stop() {
  if (!playing_) return;
  playing_->playback_.Rewind();
  playing_ = nullptr;
  ++serial_;
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ && playing_->name == name;
}

void Animation::Step(float deltaTime) {
  if (!playing_) return;
  AnimationState& state = *playing_;
  // An event fired inside the playback step may call Play or Stop. Replaying the same state leaves
  // playing_ equal, so the pointer test alone would miss it and the end check below could stop the
  // new run.
  const unsigned serial = serial_;
  if (!state.playback_.Step(deltaTime * state.speed, state.wrapMode, *this, serial_)) return;
  if (serial != serial_ || playing_ != &state) return;
  // The last pose stays; from here on the transform belongs to scripts again.
  if (state.playback_.ended(state.wrapMode)) {
    playing_ = nullptr;
    ++serial_;
  }
}

void Animation::Sample() {
  if (playing_) playing_->playback_.Sample(*gameObject);
}

void Animation::Start() {
  if (playAutomatically && clip) Play();
}

void Animation::OnEnable() {
  AnimationSystem::Of(World::Current()).Add(*this);
}

void Animation::OnDisable() {
  // Looks the system up instead of using Of, so that leaving never adds one to the world.
  if (World::Exists())
    if (auto* system = World::Current().GetSystem<AnimationSystem>()) system->Remove(*this);
}
