#pragma once
// Steps every live clip player, animator and particle emitter in the frame's animate phase, in
// the order they went live. Clip players and emitters follow scaled time; animators choose.
// The components join and leave by themselves (OnEnable / OnDisable); the first one to join
// adds the system to the world.

#include <vector>

#include "engine/core/World.h"

class Animation;
class Animator;
class ParticleSystem;

class AnimationSystem : public WorldSystem {
 public:
  // The world's animation system, added on first use.
  static AnimationSystem& Of(World& world);

  void Add(Animation& a) { Join(animations_, &a); }
  void Add(Animator& a) { Join(animators_, &a); }
  void Add(ParticleSystem& p) { Join(particles_, &p); }
  void Remove(Animation& a) { Leave(animations_, &a); }
  void Remove(Animator& a) { Leave(animators_, &a); }
  void Remove(ParticleSystem& p) { Leave(particles_, &p); }

  // The live emitters, for drawing (entries may be nullptr while a frame runs).
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  size_t animatorCount() const { return animators_.size(); }

  void Animate(float deltaTime, float unscaledDeltaTime) override;
  void ComponentFreed(Component& component) override;

 private:
  // Leaving during a pass only blanks the entry, so the pass's indices stay valid.
  template <class T>
  void Join(std::vector<T*>& list, T* item) {
    for (T* existing : list)
      if (existing == item) return;
    list.push_back(item);
  }
  template <class T>
  void Leave(std::vector<T*>& list, T* item) {
    for (T*& existing : list)
      if (existing == item) {
        existing = nullptr;
        dirty_ = true;
      }
    if (!stepping_) Compact();
  }
  void Compact();

  std::vector<Animation*> animations_;
  std::vector<Animator*> animators_;
  std::vector<ParticleSystem*> particles_;
  bool stepping_ = false;
  bool dirty_ = false;
};
