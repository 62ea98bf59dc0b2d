/*
 * LateUpdate drives the track: it slides the displayed segments, retires one left behind, then
 * turns the same step into score and checks the next target. The methods share listShowTerrain,
 * whose front entry is the one retired in either direction. After a crash RollBackAfterCrash takes
 * over and moves the segments the other way until runGameOverEffect is set. The score and distance
 * labels are rewritten only when their rounded number differs from the last one shown.
 */
#include "track/TerrainController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Utf8.h"
#include "localisation/AllLanguages.h"
#include "localisation/LanguageLabel.h"
#include "state/Modules.h"
#include "track/ChildComponent.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainInformation.h"
#include "track/TrackSeams.h"

namespace {
float Z(const TerrainInformation* seg) {
  return seg->transform->position().z;
}

void MoveZ(TerrainInformation* seg, float dz) {
  Vector3 p = seg->transform->position();
  p.z += dz;
  seg->transform->SetPosition(p);
}

}  // namespace

TerrainController* TerrainController::Main() {
  Camera* camera = Camera::main();
  return camera ? camera->GetComponent<TerrainController>() : nullptr;
}

const MethodTable& TerrainController::Methods() const {
  static const MethodTable table = MethodTable()
                                       .Add<&TerrainController::UpdateSpeedMap>("UpdateSpeedMap")
                                       .Add<&TerrainController::UpdateSpeedBack>("UpdateSpeedBack");
  return table;
}

void TerrainController::Start() {
  if (GameObject* pool = Modules::poolTerrains.Get())
    poolTerrains = pool->GetComponent<CreatePoolTerrains>();
  originMaxShowFront = maxShowTerrainFront;
  originMaxShowBack = maxShowTerrainBack;
  listShowTerrain.reserve(16);
}

bool TerrainController::IsTutorial() const {
  return Modules::gameGuide == "YES";
}

// A score of 1234.4 gives "0001234".
std::string TerrainController::ScoreLabelText(float score) {
  return Format::PadLeft(Format::Int(Mathf::RoundToInt(score)), 7, '0');
}

void TerrainController::LateUpdate() {
  if (Modules::statusGame == StatusGame::over && !Modules::runGameOverEffect) RollBackAfterCrash();
  if (Modules::statusGame != StatusGame::play && Modules::statusGame != StatusGame::bonusEffect)
    return;
  GameObject* flash = Modules::panelBGEffectBonus.Get();
  if (flash && flash->activeSelf() && !Modules::runAffterDownBonus) return;
  if (listShowTerrain.empty()) return;

  // With numEditSpeed 0.75, speedGame 2, speedAddMoreUse 1 and a frame of 0.02 s the step is 0.03:
  // each z falls by that much at runFront 1 and rises by it at -1.
  float step = numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse * Time::deltaTime;
  for (TerrainInformation* seg : listShowTerrain) MoveZ(seg, -static_cast<float>(runFront) * step);
  RetireBehind();
  // The tutorial and the reversed track slide and retire segments but earn no score.
  if (IsTutorial() || runFront < 0) return;
  UpdateScore(step);
  UpdateNextScoreMarker();
}

void TerrainController::RollBackAfterCrash() {
  if (listShowTerrain.empty()) return;
  // The starting z is taken once, in the first frame of the roll-back; taken every frame, the
  // distance covered would never add up.
  if (!Modules::getPointFirst) {
    Modules::getPointFirst = true;
    pointFirst = Z(listShowTerrain.front());
  }
  // Per frame, not scaled by frame time: the slide back is a fixed-length effect.
  for (TerrainInformation* seg : listShowTerrain) MoveZ(seg, speedEffect);
  // From a start at 0 with the defaults 3.0 and 0.25, twelve frames reach exactly 3.0, which is
  // not yet past the limit; the thirteenth ends the effect.
  if (Z(listShowTerrain.front()) > pointFirst + distanEffect) Modules::runGameOverEffect = true;
}

void TerrainController::RetireBehind() {
  if (listShowTerrain.empty()) return;
  TerrainInformation* first = listShowTerrain.front();
  // Running forward, a segment 40 long goes once its z is -35 or less: half its length plus the
  // default 15 to spare. Running backward, the last segment reaching -15 decides, yet the front
  // entry is still the one dropped.
  bool retire = runFront >= 1 ? Z(first) <= -0.5f * first->lengthTerrain - destanShowMore
                              : Z(listShowTerrain.back()) >= -destanShowMore;
  if (!retire) return;
  first->gameObject->SetActive(false);
  listShowTerrain.erase(listShowTerrain.begin());
  AddNewTerrain(true);
}

void TerrainController::UpdateScore(float step) {
  // The total keeps its fraction and only the label is rounded; rounding here would lose steps as
  // small as 0.03.
  Modules::scorePlayer += pointBySpeed * static_cast<float>(Modules::xPointPlayer) * step;
  int rounded = Mathf::RoundToInt(Modules::scorePlayer);
  Label* label = Modules::textScorePlay.Get();
  if (!label || rounded == shownScore_) return;
  shownScore_ = rounded;
  label->text = ScoreLabelText(Modules::scorePlayer);
}

void TerrainController::UpdateNextScoreMarker() {
  GameObject* panel = Modules::panelHighScoreNow.Get();
  if (!panel || !panel->activeSelf()) return;
  if (Modules::scorePlayer < Modules::totalScoreNow) {
    int distance = Mathf::RoundToInt(Modules::totalScoreNow - Modules::scorePlayer);
    Label* label = Modules::textHighScore.Get();
    if (label && distance != shownDistance_) {
      shownDistance_ = distance;
      label->text = Format::Int(distance);
    }
    return;
  }
  PassTarget(*panel);
}

// Drops the beaten target and sets up the one below it on the stack. With scores 900, 500, 200,
// passing 200 makes 500 the next total, and the pops leave 900, 500, so the last entry again
// matches totalScoreNow.
void TerrainController::PassTarget(GameObject& panel) {
  // A distance still to go never rounds below zero, so -1 forces the next one to be written.
  shownDistance_ = -1;
  Picture* avatar = ChildComponent<Picture>(panel, "Avatar");
  Label* name = ChildComponent<Label>(panel, "TextHighScore");
  SpritePtr picture = avatar ? avatar->sprite : nullptr;
  // The three lists are one stack of targets whose top is the last entry; lists of unequal
  // length from the server are cut to the shortest so names, scores and avatars stay together.
  size_t count = std::min(
      {Modules::fbHighScore.size(), Modules::fbNameEnemy.size(), Modules::fbAvatarEnemy.size()});
  Modules::fbHighScore.resize(count);
  Modules::fbNameEnemy.resize(count);
  Modules::fbAvatarEnemy.resize(count);
  // The return also keeps the pops at the end away from empty lists.
  if (count == 0) {
    CreateEffectAvatar(picture, AllLanguages::Current(AllLanguages::Texts().playHighScore));
    panel.SetActive(false);
    return;
  }
  // Made before the panel is rewritten, because the effect carries the beaten target's picture and
  // name.
  CreateEffectAvatar(picture, name ? name->text : std::string());
  if (count < 2) {
    panel.SetActive(false);
  } else {
    // Stands in while the next picture loads, and stays if LoadImage gives up.
    if (avatar) avatar->sprite = Modules::iconAvatarNull;
    StartRoutine(LoadImage(Modules::fbAvatarEnemy[count - 2]));
    if (name) ShowOutsideText(*name, Utf8::ToUpper(Modules::fbNameEnemy[count - 2]));
    Modules::totalScoreNow = Modules::fbHighScore[count - 2];
  }
  Modules::fbHighScore.pop_back();
  Modules::fbNameEnemy.pop_back();
  Modules::fbAvatarEnemy.pop_back();
}
