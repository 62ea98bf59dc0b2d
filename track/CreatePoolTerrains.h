#pragma once
// The pool of track segments: one instance per entry of every scene's code sequence, made one per
// physics step while the loading screen shows its progress. The pool object survives scene loads.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "track/ListCodeTerrain.h"

struct Template;
class TerrainInformation;

class CreatePoolTerrains : public Component {
 public:
  // Segment templates; a template's name is the code its record carries.
  std::vector<const Template*> listTypeTerrain;
  std::vector<ListCodeTerrain> listSceneTerrain;
  std::vector<ListUseTerrain> listUseTerrain;
  int totalObject = 0;
  int runTime = 0;
  bool mesStart = false;
  int indexI = 0;
  int indexJ = 0;
  std::vector<TerrainInformation*> listTerrainNow;

  void Start() override;
  void FixedUpdate() override;
  void CallStart();
  float GetPercent() const;
  // The first template named code, or nullptr.
  const Template* FindTemplate(const std::string& code) const;

 private:
  void BuildOne();
  void CloseFinishedScenes();
  // Room in the physics world for the pool's colliders, made while the track loads.
  void ReservePhysics() const;
};
