/*
 * Checks track content in two stages and reports the first fault as a message, with an empty
 * string meaning none was found. CheckTrackContent works on plain codes and scene indices, before
 * there are segments to look at. CheckSegmentContents works on a segment made from a template, so
 * its display and instead lists must be filled first, and it hands each barrier it finds to
 * CheckBarrier. Nothing is changed or stored by either stage.
 */
#include "track/TrackContentCheck.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "track/BarrierController.h"
#include "track/BarrierInformation.h"
#include "track/ItemInformation.h"
#include "track/TerrainInformation.h"

namespace {
// The semicolon has to stay out because it separates codes in the restore list: a code A;1 would
// be read back as the two codes A and 1.
bool IsCodeCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ',' ||
         c == '-' || c == '.' || c == '/';
}

// Null entries in the template list are skipped, and the name must match the code exactly,
// including case.
bool HasTemplate(const std::vector<const Template*>& templates, const std::string& code) {
  return std::any_of(templates.begin(), templates.end(),
                     [&](const Template* t) { return t && t->name == code; });
}

std::string Quote(const std::string& code) {
  return "\"" + code + "\"";
}
}  // namespace

bool IsValidTerrainCode(const std::string& code) {
  // The empty test is needed because all_of is true for an empty string.
  return !code.empty() && std::all_of(code.begin(), code.end(), IsCodeCharacter);
}

std::string CheckTrackContent(const std::vector<const Template*>& listTypeTerrain,
                              const std::vector<ListCodeTerrain>& listSceneTerrain,
                              const std::vector<int>& listIndexScenesNormal,
                              const std::vector<int>& listIndexScenesBonus,
                              const TrackContentRules& rules) {
  const int scenes = static_cast<int>(listSceneTerrain.size());
  // Covers every scene, including one that neither index list mentions. A scene without codes
  // passes here; only the length checks further down can reject it.
  for (int s = 0; s < scenes; ++s)
    for (const std::string& code : listSceneTerrain[s].listTerrain) {
      if (!IsValidTerrainCode(code))
        return "track scene " + std::to_string(s) + ": the code " + Quote(code) +
               " may use only digits, Latin letters and , - . /";
      if (!HasTemplate(listTypeTerrain, code))
        return "track scene " + std::to_string(s) + ": the code " + Quote(code) +
               " names no segment template";
    }
  // Both index lists must be range-checked before the length checks below, which use their entries
  // to index listSceneTerrain directly.
  for (int s : listIndexScenesNormal)
    if (s < 0 || s >= scenes)
      return "track: the normal scene " + std::to_string(s) + " does not exist";
  for (int s : listIndexScenesBonus)
    if (s < 0 || s >= scenes)
      return "track: the bonus scene " + std::to_string(s) + " does not exist";

  // A saved position in a bonus scene resumes at scene 0, and a first run starts there.
  if (std::find(listIndexScenesNormal.begin(), listIndexScenesNormal.end(), 0) ==
      listIndexScenesNormal.end())
    return "track: scene 0 must be a normal scene";
  // A scene change draws until it finds a normal scene other than the current one.
  if (std::none_of(listIndexScenesNormal.begin(), listIndexScenesNormal.end(),
                   [](int s) { return s != 0; }))
    return "track: at least two different normal scenes are needed";
  if (listIndexScenesBonus.empty()) return "track: at least one bonus scene is needed";

  // Every segment on display is its own instance, so a scene needs as many codes as it shows.
  for (int s : listIndexScenesNormal)
    if (static_cast<int>(listSceneTerrain[s].listTerrain.size()) < rules.maxShowTerrainFront)
      return "track scene " + std::to_string(s) + ": a normal scene needs at least " +
             std::to_string(rules.maxShowTerrainFront) + " codes";
  // SetBonusScene shows one segment more than the usual number behind, hence the extra code: with
  // maxShowTerrainBack at 4, a bonus scene needs 5.
  for (int s : listIndexScenesBonus)
    if (static_cast<int>(listSceneTerrain[s].listTerrain.size()) < rules.maxShowTerrainBack + 1)
      return "track scene " + std::to_string(s) + ": a bonus scene needs at least " +
             std::to_string(rules.maxShowTerrainBack + 1) + " codes";
  return "";
}

namespace {
// Returns the first fault of one barrier, prefixed with the segment's code and the barrier's name
// so that the object can be found in the content.
std::string CheckBarrier(const TerrainInformation& segment, const BarrierController& barrier) {
  const std::string at = "track segment \"" + segment.codeTerrain + "\": the barrier \"" +
                         barrier.gameObject->name + "\" ";
  std::vector<BarrierInformation*> records;
  barrier.gameObject->GetComponentsInChildren<BarrierInformation>(records, true);
  if (records.empty()) return at + "carries no barrier record";
  // The collider must be on the same object as the record; one elsewhere in the barrier does not
  // count.
  for (const BarrierInformation* record : records)
    if (!record->gameObject->GetComponent<Collider>())
      return at + "has a record without a collider on \"" + record->gameObject->name + "\"";
  // Lights are optional, but if set they must hang below this barrier, not merely somewhere in the
  // segment.
  if (barrier.listLights.Get() &&
      !barrier.listLights.Get()->transform->IsChildOf(barrier.transform))
    return at + "switches lights that are not its own";
  if (barrier.objectOther.Get() &&
      !barrier.objectOther.Get()->transform->IsChildOf(segment.transform))
    return at + "has a stand-in outside its segment";
  return "";
}
}  // namespace

std::string CheckSegmentContents(const TerrainInformation& segment) {
  for (const std::vector<GameObject*>* list : {&segment.listDisplays, &segment.listInsteads})
    for (GameObject* object : *list) {
      const BarrierController* barrier = object->GetComponent<BarrierController>();
      if (!barrier) {
        // Comparing list addresses tells which list is being walked. An instead-object that is no
        // barrier is let through, since it may be a group of pickups rather than a single one.
        if (list == &segment.listDisplays && !object->GetComponent<ItemInformation>())
          return "track segment \"" + segment.codeTerrain + "\": the display object \"" +
                 object->name + "\" is neither a barrier nor a pickup";
        continue;
      }
      if (std::string error = CheckBarrier(segment, *barrier); !error.empty()) return error;
    }
  return "";
}
