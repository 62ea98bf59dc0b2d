#include "game/SaveExercise.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "runner/ClearWay.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "state/SaveLoadData.h"
#include "state/SavedKeys.h"
#include "track/TerrainController.h"

namespace {
std::vector<const SavedKey*> Rows(bool settings) {
  std::vector<const SavedKey*> rows;
  for (const SavedKey& row : SavedKeys())
    if (settings ? row.setting : row.step == LoadStep::track) rows.push_back(&row);
  return rows;
}

void Report(const char* phase, int step, const std::vector<const SavedKey*>& rows, bool intended) {
  std::string line = std::string("save exercise: ") + phase + " " + std::to_string(step);
  for (const SavedKey* row : rows) {
    std::string value = intended ? SavedText(*row) : SaveLoadData::LoadData(row->key, true);
    line += " " + std::string(row->key) + "=" + value;
  }
  Log::Info(line);
}
}  // namespace

void SaveExercise::Install() {
  GameObject* host = GameObject::Create("SaveExercise");
  DontDestroyOnLoad(host);
  host->AddComponent<SaveExercise>();
}

// It starts with the main scene, long after the start-up load.
void SaveExercise::Update() {
  if (!TerrainController::Main()) return;
  ++step_;
  bool playing = Modules::statusGame == StatusGame::play;
  // A crash would settle the run with saves the log does not show: the way ahead is kept clear
  // and the exercise ends each run itself.
  if (HeroController* runner = HeroController::Main(); runner && playing)
    ClearWayAround(runner->transform->position(), kClearedReach, true);
  if (playing && ++playSteps_ % kPlayStepsPerRun == 0)
    EndRun();
  else if (playing && step_ % 2 == 0)
    SaveTrackPosition();
  else
    SaveSettings();
}

// Each step gives the settings a combination of values different from the step before.
void SaveExercise::SaveSettings() {
  using M = Modules;
  M::valueSensitivity = step_ % 101;
  M::volumeBackground = step_ % 2;
  M::volumeAction = step_ / 2 % 2;
  M::reducedEffect = step_ / 3 % 2;
  M::countryEnemy = step_ / 5 % 2;
  M::curvedWorld = step_ / 7 % 2;
  static const std::vector<const SavedKey*> rows = Rows(true);
  Report("begin", step_, rows, true);
  M::SaveSettingValue();
  Report("done", step_, rows, false);
}

// The run ends as a real one does, with some coins taken and a new best score: the settlement
// saves the coins, the best score and the track position.
void SaveExercise::EndRun() {
  HeroController* runner = HeroController::Main();
  if (!runner) return;
  static const std::vector<const SavedKey*> rows = [] {
    std::vector<const SavedKey*> keys = Rows(false);
    keys.push_back(FindSavedKey("SaveScore"));
    return keys;
  }();
  Modules::coinPlayer = step_ % 97 + 1;
  Modules::scorePlayer = Modules::totalScore + static_cast<float>(step_ % 50 + 1);
  std::string line = "save exercise: begin " + std::to_string(step_) +
                     " SaveCoin=" + std::to_string(Modules::totalCoin + Modules::coinPlayer);
  for (const SavedKey* row : rows) line += " " + std::string(row->key) + "=?";
  Log::Info(line);
  runner->LeavePlayArea();
  static const std::vector<const SavedKey*> confirmed = [] {
    std::vector<const SavedKey*> keys = rows;
    keys.push_back(FindSavedKey("SaveCoin"));
    return keys;
  }();
  Report("done", step_, confirmed, false);
}

void SaveExercise::SaveTrackPosition() {
  static const std::vector<const SavedKey*> rows = Rows(false);
  std::string line = "save exercise: begin " + std::to_string(step_);
  for (const SavedKey* row : rows) line += " " + std::string(row->key) + "=?";
  Log::Info(line);
  Modules::UpdateIndexRunTerrain();
  Report("done", step_, rows, false);
}
