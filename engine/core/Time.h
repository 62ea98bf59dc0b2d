#pragma once
// Frame clock, written by the world at the start of each frame and each physics step.
// Scaled values stop while timeScale is 0; unscaled values always run.

struct Time {
  static inline float time = 0;       // scaled seconds since the world started
  static inline float deltaTime = 0;  // scaled length of this frame (fixedDeltaTime inside a step)
  static inline float unscaledTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline float fixedDeltaTime = 0.02f;  // physics step, a setting
  static inline float fixedTime = 0;           // scaled time of the last physics step
  static inline float timeScale = 1;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline int frameCount = 0;
  static inline bool inFixedTimeStep = false;
  static inline float realtimeSinceStartup = 0;

  static void Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = realtimeSinceStartup = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    frameCount = 0;
    inFixedTimeStep = false;
  }
};
