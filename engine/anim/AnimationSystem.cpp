/*
 * Steps the registered players once per Animate call: clip players first, then animators, then
 * particle emitters. Players that leave during the pass become null entries, which the loops skip
 * and Compact erases afterwards.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"

AnimationSystem& AnimationSystem::Of(World& world) {
  if (AnimationSystem* existing = world.GetSystem<AnimationSystem>()) return *existing;
  return world.AddSystem<AnimationSystem>();
}

void AnimationSystem::Animate(float deltaTime, float unscaledDeltaTime) {
  // Must be set before any player runs, since Leave erases at once when it is false. The loops use
  // indices because a Join during the pass may reallocate the list.
  stepping_ = true;
  // Events may enable or disable players: only those live when the pass began are stepped.
  for (size_t i = 0, n = animations_.size(); i < n; ++i)
    if (Animation* a = animations_[i]; a && !a->IsDestroyed()) a->Step(deltaTime);
  for (size_t i = 0, n = animators_.size(); i < n; ++i)
    if (Animator* a = animators_[i]; a && !a->IsDestroyed()) a->Step(deltaTime, unscaledDeltaTime);
  for (size_t i = 0, n = particles_.size(); i < n; ++i)
    if (ParticleSystem* p = particles_[i]; p && !p->IsDestroyed()) p->Simulate(deltaTime);
  stepping_ = false;
  Compact();
}

// Drops the pointer before it can dangle. A component that has already left matches no entry, so
// removing it again changes nothing.
void AnimationSystem::ComponentFreed(Component& component) {
  if (auto* a = dynamic_cast<Animation*>(&component)) Remove(*a);
  if (auto* a = dynamic_cast<Animator*>(&component)) Remove(*a);
  if (auto* p = dynamic_cast<ParticleSystem*>(&component)) Remove(*p);
}

void AnimationSystem::Compact() {
  if (!dirty_) return;
  auto drop = [](auto& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  };
  drop(animations_);
  drop(animators_);
  drop(particles_);
  dirty_ = false;
}
