#pragma once
// The "saves" exercise (--exercise saves), for the kill test: every frame the game changes and
// saves its settings or, while the track runs, saves the track position through the track's own
// save; every few seconds of running it ends the run with some coins, which the settlement saves.
// It logs each save around the call:
//   save exercise: begin N KEY=VALUE ...   what the save is about to write ("?" where the save
//                                          itself works the value out)
//   save exercise: done N KEY=VALUE ...    the checked values the store holds once it returned
// A process killed at any moment must bring back every value of the last "done" line of each key.

#include "engine/core/Component.h"

class SaveExercise : public Component {
 public:
  // Adds the exercise to the world; it survives scene loads.
  static void Install();
  void Update() override;

 private:
  void SaveSettings();
  void SaveTrackPosition();
  void EndRun();
  static constexpr int kPlayStepsPerRun = 150;
  static constexpr float kClearedReach = 60;  // metres around the runner kept free of barriers
  int step_ = 0;
  int playSteps_ = 0;
};
