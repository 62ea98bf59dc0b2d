#include "content/track/TrackContent.h"

#include <algorithm>

#include "content/sounds/GameSounds.h"
#include "content/track/BarrierShapes.h"
#include "content/track/SegmentBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "state/Modules.h"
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

std::string Named(const SegmentDesign& d, const std::string& what) {
  return "track segment \"" + d.code + "\": " + what;
}

// A barrier that would stand outside the track or refer to a stand-in or sound that is not there.
std::string CheckBarrier(const SegmentDesign& d, const BarrierDesign& b, bool stand) {
  const std::string which =
      (stand ? "stand-in at z " : "barrier at z ") + std::to_string(static_cast<int>(b.z));
  if (b.lane < -1 || b.lane > 1) return Named(d, which + " is outside the lanes");
  if (b.z < 0 || b.z + TotalLength(b) > d.length + 1e-3f)
    return Named(d, which + " does not fit on the segment");
  if (b.percentShow < 0 || b.percentShow > 100 || b.percentPlay < 0 || b.percentPlay > 100)
    return Named(d, which + ": a chance is not 0-100");
  if (b.other >= static_cast<int>(d.insteads.size()) || (stand && b.other >= 0))
    return Named(d, which + " names a stand-in that is not there");
  if (b.kind != BarrierDesign::Kind::Train && (b.ramp || b.speedMove != 0 || !b.horn.empty()))
    return Named(d, which + ": only trains have ramps, motion and horns");
  if (b.ramp && b.speedMove != 0) return Named(d, which + ": a moving train has no ramp");
  if (!b.horn.empty() && !GameSounds::Get(b.horn))
    return Named(d, which + ": the horn \"" + b.horn + "\" is no game sound");
  return "";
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
    for (const BarrierDesign& b : d.barriers)
      if (std::string e = CheckBarrier(d, b, false); !e.empty()) return e;
    for (const BarrierDesign& b : d.insteads)
      if (std::string e = CheckBarrier(d, b, true); !e.empty()) return e;
    if (d.percentDrop < 0 || d.percentDrop > 100) return Named(d, "percentDrop is not 0-100");
  }
  return "";
}

const SegmentDesign& DesignNamed(const TrackContent& content, const std::string& code) {
  for (const SegmentDesign& d : content.designs)
    if (d.code == code) return d;
  return content.designs.front();  // codes are checked to name designs before this is asked
}

// Every scene as scheduled, and once more with each alternative in the place it may take.
std::string CheckScenesFair(const TrackContent& content) {
  std::vector<FairSegment> fair;
  for (const SegmentDesign& d : content.designs) fair.push_back(FairSegmentOf(d));
  auto fairOf = [&](const std::string& code) {
    return &fair[&DesignNamed(content, code) - content.designs.data()];
  };
  const std::vector<RunnerReach> reaches = TrackRunnerReach();
  for (size_t s = 0; s < content.themes.size(); ++s) {
    const TrackTheme& theme = content.themes[s];
    std::vector<const FairSegment*> sequence;
    for (const std::string& code : theme.codes) sequence.push_back(fairOf(code));
    const int scene = static_cast<int>(s);
    if (std::string e = CheckSceneFair(scene, sequence, reaches, FairWorld{}); !e.empty()) return e;
    for (size_t k = 0; k < theme.codes.size(); ++k)
      for (const std::string& alt : DesignNamed(content, theme.codes[k]).alternatives) {
        std::vector<const FairSegment*> variant = sequence;
        variant[k] = fairOf(alt);
        if (std::string e = CheckSceneFair(scene, variant, reaches, FairWorld{}); !e.empty())
          return e + " with \"" + alt + "\" in place of \"" + theme.codes[k] + "\"";
      }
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
  error = CheckTrackContent(templates, SceneLists(content), SceneIndices(content, false),
                            SceneIndices(content, true), rules);
  if (!error.empty()) return error;
  return CheckScenesFair(content);
}

FairSegment FairSegmentOf(const SegmentDesign& design) {
  FairSegment fair{design.code, design.length, {}};
  auto add = [&](const BarrierDesign& b) {
    const BarrierShape& shape = ShapeOf(b.kind);
    float z = b.z;
    if (b.ramp) {
      fair.obstacles.push_back({b.lane, z, z + kRampLength, 0, shape.top, 0, false, true});
      z += kRampLength;
    }
    bool roof = b.kind == BarrierDesign::Kind::Train && b.speedMove == 0;
    fair.obstacles.push_back(
        {b.lane, z, z + BodyLength(b), shape.bottom, shape.top, b.speedMove, roof, false});
  };
  // A barrier that may leave its place to a stand-in: either can be met, so both count.
  for (const BarrierDesign& b : design.barriers) {
    if (b.percentShow > 0) add(b);
    if (b.percentShow < 100 && b.other >= 0) add(design.insteads[b.other]);
  }
  return fair;
}

std::vector<RunnerReach> TrackRunnerReach() {
  // The runner with its tuning (content/heroes) at a run's starting game speed and at the ramp's
  // top, as measured on the real runner by the reach test.
  constexpr float kStartSpeed = 0.78f;
  const float top = Modules::maxSpeedGame;
  RunnerReach slow{
      kTrackNumEditSpeed * kStartSpeed, kStartSpeed, 0.22f, 0.98f, 5, 0.8f, 1, 2, 0.3f};
  RunnerReach fast{kTrackNumEditSpeed * top, top, 0.22f, 0.82f, 5, 0.8f, 1, 2, 0.3f};
  return {slow, fast};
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
  track.numEditSpeed = kTrackNumEditSpeed;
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
