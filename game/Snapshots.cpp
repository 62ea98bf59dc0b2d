#include "game/Snapshots.h"

#include "engine/app/Snapshot.h"
#include "engine/render/Camera.h"
#include "game/AutoRunStart.h"
#include "state/Modules.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
nlohmann::json Written(Vector2 v) {
  return {v.x, v.y};
}
nlohmann::json Written(Color c) {
  return {c.r, c.g, c.b, c.a};
}
nlohmann::json Written(StatusGame status) {
  return static_cast<int>(status);
}
template <typename T>
nlohmann::json Written(const T& value) {
  return value;
}
}  // namespace

void AddStateSnapshotSections() {
  StateSnapshot::AddSection("modules", WriteModulesSection);
  StateSnapshot::AddSection("track", WriteTrackSection);
}

void WriteTrackSection(nlohmann::json& s) {
  Camera* camera = Camera::main();
  TerrainController* track = camera ? camera->GetComponent<TerrainController>() : nullptr;
  s["present"] = track != nullptr;
  s["runStartedAt"] = AutoRunStart::startedAt;
  if (Label* label = Modules::textScorePlay.Get()) s["textScorePlay"] = label->text;
  if (!track) return;
  s["indexScenesNow"] = track->indexScenesNow;
  s["runCodeTerrain"] = track->runCodeTerrain;
  s["runFront"] = track->runFront;
  s["listCodeTerrain"] = track->listCodeTerrain;
  s["oldIndexScenesNow"] = track->oldIndexScenesNow;
  s["numEditSpeed"] = track->numEditSpeed;
  s["pointBySpeed"] = track->pointBySpeed;
  s["timeChangeSpeed"] = track->timeChangeSpeed;
  s["stepSpeedMove"] = track->stepSpeedMove;
  nlohmann::json shown = nlohmann::json::array();
  for (const TerrainInformation* seg : track->listShowTerrain)
    shown.push_back({{"code", seg->codeTerrain}, {"z", seg->transform->position().z}});
  s["listShowTerrain"] = std::move(shown);
}

void WriteModulesSection(nlohmann::json& s) {
#define VALUE(section, type, name, value) s[#name] = Written(Modules::name);
#define HANDLE(section, type, name, value)
#include "state/ModulesFields.h"
#undef HANDLE
#undef VALUE
}
