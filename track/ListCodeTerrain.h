#pragma once
// Per-scene lists of the pool: the code sequence a scene plays, and the segment instances made
// for it (entry j of the instances belongs to code j of the same scene).

#include <string>
#include <utility>
#include <vector>

class TerrainInformation;

struct ListCodeTerrain {
  ListCodeTerrain() = default;
  explicit ListCodeTerrain(std::vector<std::string> list) : listTerrain(std::move(list)) {}
  std::vector<std::string> listTerrain;
};

struct ListUseTerrain {
  ListUseTerrain() = default;
  explicit ListUseTerrain(std::vector<TerrainInformation*> list) : listTerrain(std::move(list)) {}
  std::vector<TerrainInformation*> listTerrain;
};
