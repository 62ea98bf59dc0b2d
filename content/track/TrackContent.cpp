#include "content/track/TrackContent.h"

#include <algorithm>

#include "content/track/SegmentBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"

namespace {
std::vector<ListCodeTerrain> SceneLists(const TrackContent& content) {
  std::vector<ListCodeTerrain> scenes;
  for (const TrackTheme& theme : content.themes) scenes.emplace_back(theme.codes);
  return scenes;
}

std::vector<int> SceneIndices(const TrackContent& content, bool bonus) {
  std::vector<int> indices;
  for (size_t i = 0; i < content.themes.size(); ++i)
    if (content.themes[i].bonus == bonus) indices.push_back(static_cast<int>(i));
  return indices;
}

bool HasDesign(const TrackContent& content, const std::string& code) {
  return std::any_of(content.designs.begin(), content.designs.end(),
                     [&](const SegmentDesign& d) { return d.code == code; });
}

std::string CheckDesigns(const TrackContent& content) {
  for (size_t i = 0; i < content.designs.size(); ++i) {
    const SegmentDesign& d = content.designs[i];
    if (!IsValidTerrainCode(d.code))
      return "track segment \"" + d.code +
             "\": a code may use only digits, Latin letters and , - . /";
    for (size_t j = 0; j < i; ++j)
      if (content.designs[j].code == d.code)
        return "track segment \"" + d.code + "\" is defined twice";
    if (!d.style || d.length <= 0)
      return "track segment \"" + d.code + "\" has no style or no length";
    if (d.percentRan < 0 || d.percentRan > 100)
      return "track segment \"" + d.code + "\": percentRan is not 0-100";
    for (const std::string& alt : d.alternatives)
      if (!HasDesign(content, alt))
        return "track segment \"" + d.code + "\": the alternative \"" + alt +
               "\" names no segment template";
  }
  return "";
}
}  // namespace

std::string CheckTrackThemes(const TrackContent& content, const TrackContentRules& rules) {
  std::string error = CheckDesigns(content);
  if (!error.empty()) return error;
  // The sequence rules only need the templates' names.
  std::vector<Template> named;
  for (const SegmentDesign& d : content.designs) named.push_back({d.code, nullptr});
  std::vector<const Template*> templates;
  for (const Template& t : named) templates.push_back(&t);
  return CheckTrackContent(templates, SceneLists(content), SceneIndices(content, false),
                           SceneIndices(content, true), rules);
}

std::vector<const Template*> RegisterSegmentTemplates(const TrackContent& content) {
  std::vector<const Template*> templates;
  for (const SegmentDesign& design : content.designs)
    templates.push_back(&Templates::Register(
        {design.code, [design](GameObject& root) { BuildSegment(root, design); }}));
  return templates;
}

void ConfigurePool(CreatePoolTerrains& pool, const TrackContent& content,
                   std::vector<const Template*> templates) {
  pool.listTypeTerrain = std::move(templates);
  pool.listSceneTerrain = SceneLists(content);
}

void ConfigureController(TerrainController& track, const TrackContent& content) {
  track.listIndexScenesNormal = SceneIndices(content, false);
  track.listIndexScenesBonus = SceneIndices(content, true);
  // Lanes are 5 units apart: about 31 units per second at the starting speed.
  track.numEditSpeed = 40;
  track.effectAvatar = &EffectAvatarTemplate();
}

const Template& EffectAvatarTemplate() {
  static const Template& recipe = Templates::Register(
      {"EffectAvatar", [](GameObject& root) {
         GameObject::Create("Avatar", root.transform)->AddComponent<Picture>();
         GameObject::Create("TextHighScore", root.transform)->AddComponent<Label>();
       }});
  return recipe;
}
