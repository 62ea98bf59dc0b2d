/*
 * Runs one emitter's particles on the CPU. Play, Stop and Restart go through ForEachSystem, which
 * applies a private Do method to this system alone or to the whole hierarchy. Simulate first ages
 * and moves the living particles, then works out how many are born in the step and passes that to
 * EmitSome, so newborns are not moved until the next step. The emitting_ flag controls births,
 * while playing_ is what pools look at to find a free emitter.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"

void ParticleSystem::ForEachSystem(bool withChildren, void (ParticleSystem::*op)()) {
  if (!withChildren) {
    (this->*op)();
    return;
  }
  // Reused: effects are played every time a coin row shows, and no op plays another system.
  static std::vector<ParticleSystem*> systems;
  systems.clear();
  gameObject->GetComponentsInChildren<ParticleSystem>(systems, true);
  for (ParticleSystem* s : systems) (s->*op)();
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, &ParticleSystem::DoPlay);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForEachSystem(withChildren, clear ? &ParticleSystem::DoStopClear : &ParticleSystem::DoStopKeep);
}

void ParticleSystem::Restart(bool withChildren) {
  Stop(withChildren, true);
  Play(withChildren);
}

void ParticleSystem::DoPlay() {
  // The clamp matters because a negative maxParticles cast to size_t would ask for an enormous
  // reserve.
  if (particles_.capacity() < static_cast<size_t>(std::max(maxParticles, 0)))
    particles_.reserve(static_cast<size_t>(maxParticles));
  time_ = 0;
  playing_ = emitting_ = true;
}

// Clears playing_ at once, though living particles go on: Simulate looks at emitting_ and the
// particle list, not at playing_.
void ParticleSystem::DoStopKeep() {
  playing_ = emitting_ = false;
}

void ParticleSystem::DoStopClear() {
  DoStopKeep();
  particles_.clear();
}

// An emitter stopped without clearing counts as free even while its last particles are alive;
// playing it again keeps them.
ParticleSystem* ParticleSystem::FirstNotPlaying(const std::vector<ParticleSystem*>& pool) {
  for (ParticleSystem* s : pool)
    if (s && !s->IsDestroyed() && !s->isPlaying()) return s;
  return nullptr;
}

float ParticleSystem::NextRandom() {
  // Zero marks a generator not yet seeded, since xorshift can never leave zero. The instance id
  // makes emitters with equal seeds differ, and changing randomSeed after the first draw has no
  // effect.
  if (rng_ == 0)
    rng_ = (static_cast<uint64_t>(randomSeed) << 32) ^ 0x9E3779B97F4A7C15ull ^
           static_cast<uint64_t>(GetInstanceID());
  // xorshift64*: cheap and good enough for effects, and apart from the game's seeded draws.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // Keeps the top 24 bits and divides by 2^24; a float holds each such value exactly, so the
  // result never rounds up to 1.
  return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / 16777216.0f;
}

void ParticleSystem::Emit(int count) {
  EmitSome(count, transform->localToWorldMatrix(), transform->rotation());
}

void ParticleSystem::EmitSome(int count, const Matrix4x4& toWorld, const Quaternion& rotation) {
  // An angle of 0 gives 1, so every direction is straight up; 180 gives -1, so cosTheta spans 1 to
  // -1, the whole sphere.
  const float cosCone = std::cos(Mathf::Clamp(coneAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
  // Births beyond maxParticles are dropped, not put off to a later step.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Uniform over the cap of the cone, around +y.
    float cosTheta = 1 - NextRandom() * (1 - cosCone);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = NextRandom() * 2 * Mathf::PI;
    Vector3 direction{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    Vector3 offset{};
    if (shapeRadius > 0)
      offset = Vector3{NextRandom() - 0.5f, NextRandom() - 0.5f, NextRandom() - 0.5f} *
               (2 * shapeRadius);
    Particle p;
    // The floor keeps the division of age by lifetime in Simulate away from zero.
    p.lifetime = startLifetime > 0 ? startLifetime : 0.001f;
    p.color = startColor;
    p.size = startSize;
    // World particles take the emitter's pose at birth and then go their own way; local ones stay
    // in its space and follow it when it moves.
    if (simulationSpace == ParticleSpace::World) {
      p.simulated = toWorld.MultiplyPoint(offset);
      p.velocity = rotation * direction * startSpeed;
    } else {
      p.simulated = offset;
      p.velocity = direction * startSpeed;
    }
    p.size = startSize * (sizeOverLifetime.empty() ? 1 : sizeOverLifetime.Evaluate(0));
    p.position =
        simulationSpace == ParticleSpace::Local ? toWorld.MultiplyPoint(p.simulated) : p.simulated;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float deltaTime) {
  if (deltaTime <= 0 || (!emitting_ && particles_.empty())) {
    if (!emitting_ && particles_.empty()) playing_ = false;
    return;
  }
  const Matrix4x4 toWorld = transform->localToWorldMatrix();
  const Quaternion rotation = transform->rotation();
  Vector3 pull{0, -gravity, 0};
  // Gravity pulls along world down, so a rotated emitter needs it turned into its own space.
  if (simulationSpace == ParticleSpace::Local) pull = Quaternion::Inverse(rotation) * pull;
  const bool sized = !sizeOverLifetime.empty();
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += deltaTime;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one is handled next. Removal
      // is cheap, but the order of particles is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += pull * deltaTime;
    p.simulated += p.velocity * deltaTime;
    float t = p.age / p.lifetime;
    // The factor runs from 1 to endColor: start alpha 0.8 and end alpha 0.5 give 0.8 * 0.75 = 0.6
    // at half life.
    p.color = {startColor.r * (1 + (endColor.r - 1) * t), startColor.g * (1 + (endColor.g - 1) * t),
               startColor.b * (1 + (endColor.b - 1) * t),
               startColor.a * (1 + (endColor.a - 1) * t)};
    p.size = startSize * (sized ? sizeOverLifetime.Evaluate(t) : 1);
    p.position =
        simulationSpace == ParticleSpace::Local ? toWorld.MultiplyPoint(p.simulated) : p.simulated;
    ++i;
  }
  if (emitting_) {
    float from = time_;
    float to = time_ + deltaTime;
    float emitUntil = loop ? to : std::min(to, duration);
    // Counted from the start of the cycle, so rounding does not pile up frame after frame.
    auto emittedBy = [&](float t) {
      // The small addend lets a product that rounding left just under a whole number still count.
      return static_cast<int>(std::floor(rateOverTime * t + 1e-3f));
    };
    int count = std::max(0, emittedBy(std::max(emitUntil, from)) - emittedBy(from));
    // The step crosses the cycle's end, so both parts are added: at rate 20 and duration 1, going
    // from 0.9 to 1.1 gives (20 - 18) + 2 = 4.
    if (loop && duration > 0 && to >= duration)
      count = emittedBy(duration) - emittedBy(from) + emittedBy(to - duration);
    // Each burst once per cycle: when a step reaches or passes its time.
    bool wraps = loop && duration > 0 && to >= duration;
    for (const ParticleBurst& b : bursts) {
      // The start is included and the end is not, so a burst on the border of two steps falls in
      // the later one only.
      bool due = b.time >= from && b.time < (wraps ? duration : emitUntil);
      if (wraps && b.time < to - duration) due = true;
      if (due) count += b.count;
    }
    EmitSome(count, toWorld, rotation);
    time_ = to;
    if (to >= duration) {
      // Keeps the part of the step past the end, so 1.1 with duration 1 continues at 0.1.
      if (loop && duration > 0)
        time_ = std::fmod(to, duration);
      else
        emitting_ = false;
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  AnimationSystem::Of(World::Current()).Add(*this);
  if (playOnAwake) DoPlay();
}

void ParticleSystem::OnDisable() {
  DoStopClear();
  // The world, or its animation system, may already be gone during teardown.
  if (World::Exists())
    if (auto* system = World::Current().GetSystem<AnimationSystem>()) system->Remove(*this);
}
