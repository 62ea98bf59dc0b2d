#pragma once
// The endless track. Every frame the displayed segments slide toward the runner (toward -z) at
// the game speed; the segment that has passed behind is retired and the next one laid at the far
// end, chosen from the current scene's code sequence with a chance of one of its alternatives.
// The controller also runs the two speed ramps, the scene changes and the reversed bonus scene,
// the distance score, the next-score marker and the roll-back of the world after a crash, and
// reports where the track stands so the next run resumes on the same segments.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"

class CreatePoolTerrains;
class TerrainInformation;
struct Template;

// Where the track stands: x scene, y sequence position, z of the first segment, w ground height.
struct TerrainPoint {
  float x = 0, y = 0, z = 0, w = 0;
};

class TerrainController : public Component {
 public:
  int indexScenesNow = 0;
  std::vector<int> listIndexScenesNormal;
  std::vector<int> listIndexScenesBonus;
  int maxShowTerrainFront = 4;
  int maxShowTerrainBack = 4;
  int originMaxShowFront = 4;
  int originMaxShowBack = 4;
  int runFront = 1;
  std::vector<TerrainInformation*> listShowTerrain;
  int runCodeTerrain = 0;
  float pointCodeTerrain = 0;
  std::string listCodeTerrain;
  float numEditSpeed = 0.75f;
  float pointBySpeed = 1.0f;
  float timeChangeSpeed = 3.0f;
  float stepSpeedMove = 0.001f;
  float destanShowMore = 15.0f;
  const Template* effectAvatar = nullptr;
  Ref<GameObject> containEffectAvatar;
  CreatePoolTerrains* poolTerrains = nullptr;
  float oldSpeedGame = 1.0f;
  int oldIndexScenesNow = -1;
  float pointFirst = 0;
  float distanEffect = 3.0f;
  float speedEffect = 0.25f;
  float oldTimeEffect = 0;
  float oldTimeLoad = 0;

  const MethodTable& Methods() const override;
  void Start() override;
  // Runs after the other components' per-frame work.
  void LateUpdate() override;

  void ResetTerrain();
  void AddNewTerrain(bool handleSafe);
  void SetNewScene(int indexScene);
  void SetBonusScene();
  void UpdateSpeedMap();
  void UpdateSpeedBack();
  TerrainPoint GetPointRunTerrain();
  void GetListCodeTerrainNow();
  void CreateEffectAvatar(const SpritePtr& sprite, std::string_view text);
  Routine LoadImage(std::string url);

  // The score as the in-run label shows it: rounded, left-filled with "0" to 7 characters.
  static std::string ScoreLabelText(float score);
  // Stores where the track stands in the registry and the saved progress.
  static void UpdateIndexRunTerrain();
  // The track, on the main camera, or null before the main scene is up.
  static TerrainController* Main();
  bool IsTutorial() const;

 private:
  void RollBackAfterCrash();
  void MoveTrack();
  void RetireBehind();
  void UpdateScore(float step);
  void UpdateNextScoreMarker();
  void PassTarget(GameObject& panel);
  void HideDisplayed();
  void TurnForwardAfterBonus(bool handleSafe);
  int ChooseReplacement(int k);
  int WantedAlternative(const std::vector<std::string>& alt);
  int FreeInstance(const std::string& code, int k) const;
  void Place(TerrainInformation& seg, bool handleSafe);
  int DrawOtherNormalScene(int current) const;

  int shownScore_ = -1;
  int shownDistance_ = -1;
};
