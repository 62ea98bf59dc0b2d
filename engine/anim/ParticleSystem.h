#pragma once
// A billboard emitter: particles born by rate and bursts over a duration, moving with a start
// speed inside a cone around the object's up axis, with colour and size changing over life.
// The update is a flat array pass with no allocation once the pool is reserved. The renderer
// reads particles() and draws each as a camera-facing soft round sprite, size units across.

#include <cstdint>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct Particle {
  Vector3 position;  // world
  float size = 1;
  Color color;
  // Simulation state.
  Vector3 velocity;   // world units per second, in the simulation space
  Vector3 simulated;  // position in the simulation space
  float age = 0;
  float lifetime = 1;
};

struct ParticleBurst {
  float time = 0;
  int count = 10;
};

enum class ParticleSpace { Local, World };

class ParticleSystem : public Component {
 public:
  float duration = 1;
  bool loop = false;
  bool playOnAwake = true;  // plays whenever the object becomes active
  float startLifetime = 1;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::white();
  float gravity = 0;        // units per second squared, pulling down world y
  float coneAngle = 25;     // degrees around the up axis; 180 emits in every direction
  float shapeRadius = 0;    // particles are born inside this sphere
  float rateOverTime = 10;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 100;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  // Over the particle's life (0 = born, 1 = dies): colour goes from startColor to startColor
  // times endColor, size is startSize times sizeOverLifetime (1 when the curve is empty).
  Color endColor = Color::white();
  AnimationCurve sizeOverLifetime;
  uint32_t randomSeed = 1;

  // Starts emitting from time 0, keeping live particles; with children, every descendant's too.
  void Play(bool withChildren = true);
  // Ends emission; the live particles finish their lives unless clear.
  void Stop(bool withChildren = true, bool clear = false);
  // Stop, clear, then play from the start.
  void Restart(bool withChildren = true);
  // From Play until emission ended (a once system after its duration) and every particle died,
  // or Stop.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Adds count particles now.
  void Emit(int count);

  // Advances the simulation; the animation system calls this each frame with scaled time.
  void Simulate(float deltaTime);

  // The first emitter of a pool that is not playing, or nullptr.
  static ParticleSystem* FirstNotPlaying(const std::vector<ParticleSystem*>& pool);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float NextRandom();  // in [0, 1)
  void ForEachSystem(bool withChildren, void (ParticleSystem::*op)());
  void DoPlay();
  void DoStopKeep();
  void DoStopClear();
  void EmitSome(int count, const Matrix4x4& toWorld, const Quaternion& rotation);

  std::vector<Particle> particles_;
  float time_ = 0;
  uint64_t rng_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};
