/*
 * Checks the track's design data, turns it into the form the fairness walk reads, and hands it to
 * the template registry, the pool and the controller. The checks return "" when content passes and
 * otherwise the first message found, which travels up unchanged or with a note on the alternative
 * in use. Scenes are known by their index in content.themes, so the pool and the controller must
 * be configured from the same content. Coins found out of reach are marked in the designs
 * themselves, and registering copies the designs, so the marking has to come before it.
 */
#include "content/track/TrackContent.h"

#include <algorithm>

#include "content/pickups/PickupObjects.h"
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
// Keeps one list per theme in theme order, so a position here is the same scene number that
// SceneIndices gives out.
std::vector<ListCodeTerrain> SceneLists(const TrackContent& content) {
  std::vector<ListCodeTerrain> scenes;
  for (const TrackTheme& theme : content.themes) scenes.emplace_back(theme.codes);
  return scenes;
}

// With the game's four themes (City, Forest, Canyon, Sky) this gives 0, 1, 2 for normal and 3 for
// bonus.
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
  // The small slack lets a barrier that ends exactly at the segment's end pass despite float
  // rounding.
  if (b.z < 0 || b.z + TotalLength(b) > d.length + 1e-3f)
    return Named(d, which + " does not fit on the segment");
  if (b.percentShow < 0 || b.percentShow > 100 || b.percentPlay < 0 || b.percentPlay > 100)
    return Named(d, which + ": a chance is not 0-100");
  if (b.other >= static_cast<int>(d.insteads.size()) || (stand && b.other >= 0))
    return Named(d, which + " names a stand-in that is not there");
  if (b.kind != BarrierDesign::Kind::Train && (b.ramp || b.speedMove != 0 || !b.horn.empty()))
    return Named(d, which + ": only trains have ramps, motion and horns");
  // FairSegmentOf lays a ramp as an obstacle standing still, which would not fit a body that
  // drives off.
  if (b.ramp && b.speedMove != 0) return Named(d, which + ": a moving train has no ramp");
  if (!b.horn.empty() && !GameSounds::Get(b.horn))
    return Named(d, which + ": the horn \"" + b.horn + "\" is no game sound");
  return "";
}

std::string CheckPickup(const SegmentDesign& d, const PickupDesign& p, bool stand) {
  const std::string which = std::string(stand ? "stand-in " : "") +
                            PickupObjects::KindName(p.kind) + " at z " +
                            std::to_string(static_cast<int>(p.z));
  if (p.lane < -1 || p.lane > 1) return Named(d, which + " is outside the lanes");
  // Has to come before the fit test below, which asks for the place of coin count - 1 and so needs
  // at least one coin.
  if (p.count < 1 || (p.kind != TypeItems::coin && p.count != 1))
    return Named(d, which + ": only coins come in rows");
  if (p.z < 0 || p.At(p.count - 1).z > d.length + 1e-3f)
    return Named(d, which + " does not fit on the segment");
  if (p.percentShow < 0 || p.percentShow > 100) return Named(d, which + ": a chance is not 0-100");
  if (p.other >= static_cast<int>(d.pickupInsteads.size()) || (stand && p.other >= 0))
    return Named(d, which + " names a stand-in that is not there");
  return "";
}

// Goes through the designs in order and stops at the first fault. Codes must be unique because
// DesignNamed takes the first match, so a second design of the same name would never be reached by
// its code.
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
    for (const PickupDesign& p : d.pickups)
      if (std::string e = CheckPickup(d, p, false); !e.empty()) return e;
    for (const PickupDesign& p : d.pickupInsteads)
      if (std::string e = CheckPickup(d, p, true); !e.empty()) return e;
  }
  return "";
}

const SegmentDesign& DesignNamed(const TrackContent& content, const std::string& code) {
  for (const SegmentDesign& d : content.designs)
    if (d.code == code) return d;
  return content.designs.front();  // codes are checked to name designs before this is asked
}

// Every scene as scheduled, and once more with each alternative in the place it may take: visit
// gets the scene, the sequence and what to add to a message; a message it returns ends the walk.
template <class Visit>
std::string ForEachSceneVariant(const TrackContent& content, Visit&& visit) {
  // Filled completely before fairOf hands out pointers into it; growing it later could move the
  // elements and leave those pointers dangling.
  std::vector<FairSegment> fair;
  for (const SegmentDesign& d : content.designs) fair.push_back(FairSegmentOf(d));
  auto fairOf = [&](const std::string& code) {
    // DesignNamed returns a reference into content.designs, so its distance from the start of that
    // vector is the design's index, and fair has the same order.
    return &fair[&DesignNamed(content, code) - content.designs.data()];
  };
  for (size_t s = 0; s < content.themes.size(); ++s) {
    const TrackTheme& theme = content.themes[s];
    std::vector<const FairSegment*> sequence;
    for (const std::string& code : theme.codes) sequence.push_back(fairOf(code));
    const int scene = static_cast<int>(s);
    if (std::string e = visit(scene, sequence, std::string()); !e.empty()) return e;
    // One place is swapped at a time, and pairs of swaps are not tried. The City theme has 18
    // places, 8 of them with one alternative each, so it is visited 1 + 8 = 9 times.
    for (size_t k = 0; k < theme.codes.size(); ++k)
      for (const std::string& alt : DesignNamed(content, theme.codes[k]).alternatives) {
        std::vector<const FairSegment*> variant = sequence;
        variant[k] = fairOf(alt);
        std::string with = " with \"" + alt + "\" in place of \"" + theme.codes[k] + "\"";
        if (std::string e = visit(scene, variant, with); !e.empty()) return e;
      }
  }
  return "";
}

std::string CheckScenesFair(const TrackContent& content) {
  const std::vector<RunnerReach> reaches = TrackRunnerReach();
  return ForEachSceneVariant(
      content, [&](int scene, const auto& sequence, const std::string& with) {
        std::string e = CheckSceneFair(scene, sequence, reaches, FairWorld{});
        return e.empty() ? e : e + with;
      });
}

// A fair pickup's tag: which list of the design, which row and which coin.
constexpr int kStandInTag = 1 << 20;
int PickupTag(bool standIn, size_t row, int coin) {
  return (standIn ? kStandInTag : 0) + static_cast<int>(row) * 64 + coin;
}
}  // namespace

std::string CheckTrackThemes(const TrackContent& content, const TrackContentRules& rules) {
  std::string error = CheckDesigns(content);
  if (!error.empty()) return error;
  // The sequence rules only need the templates' names.
  std::vector<Template> named;
  for (const SegmentDesign& d : content.designs) named.push_back({d.code, nullptr});
  // Pointers are taken in a second loop, once named has stopped growing.
  std::vector<const Template*> templates;
  for (const Template& t : named) templates.push_back(&t);
  error = CheckTrackContent(templates, SceneLists(content), SceneIndices(content, false),
                            SceneIndices(content, true), rules);
  if (!error.empty()) return error;
  return CheckScenesFair(content);
}

FairSegment FairSegmentOf(const SegmentDesign& design) {
  FairSegment fair{design.code, design.length, {}, {}};
  auto add = [&](const BarrierDesign& b) {
    const BarrierShape& shape = ShapeOf(b.kind);
    float z = b.z;
    // A ramp becomes an obstacle of its own from z on, and the body starts where it ends. A train
    // with a ramp at z 5 therefore has its body at 5 + kRampLength.
    if (b.ramp) {
      fair.obstacles.push_back({b.lane, z, z + kRampLength, 0, shape.top, 0, false, true});
      z += kRampLength;
    }
    // Only a standing train counts as having a roof to run on.
    bool roof = b.kind == BarrierDesign::Kind::Train && b.speedMove == 0;
    fair.obstacles.push_back(
        {b.lane, z, z + BodyLength(b), shape.bottom, shape.top, b.speedMove, roof, false});
  };
  // A barrier that may leave its place to a stand-in: either can be met, so both count.
  for (const BarrierDesign& b : design.barriers) {
    if (b.percentShow > 0) add(b);
    if (b.percentShow < 100 && b.other >= 0) add(design.insteads[b.other]);
  }
  // Every coin of a row and every pickup must be clear of the barriers and within reach; a
  // stand-in row too, as it may show.
  auto addPickup = [&](const PickupDesign& p, int tag) {
    for (int i = 0; i < p.count; ++i) {
      // Coins already left out are skipped, so a check made after LeaveOutUnreachablePickups does
      // not report them again.
      if (!p.Has(i)) continue;
      Vector3 at = p.At(i);
      // Ground pieces are touched around their middle, as their triggers sit.
      float touch =
          PickupObjects::GroundHeight(p.kind) == 0 ? PickupObjects::kGroundTouchHeight : 0;
      fair.pickups.push_back({p.lane, at.z, at.y + touch, PickupObjects::TouchRadius(p.kind),
                              PickupObjects::KindName(p.kind), tag + i});
    }
  };
  for (size_t r = 0; r < design.pickups.size(); ++r)
    addPickup(design.pickups[r], PickupTag(false, r, 0));
  for (size_t r = 0; r < design.pickupInsteads.size(); ++r)
    addPickup(design.pickupInsteads[r], PickupTag(true, r, 0));
  return fair;
}

// Gathers the faults of every scene variant first and marks the designs afterwards. A coin out of
// reach in a single variant is left out of the design wherever it is used.
void LeaveOutUnreachablePickups(TrackContent& content) {
  const std::vector<RunnerReach> reaches = TrackRunnerReach();
  std::vector<std::pair<std::string, int>> faults;
  ForEachSceneVariant(content, [&](int scene, const auto& sequence, const std::string&) {
    // The code is copied as text because the fair segments belong to the walk and are gone when it
    // returns. The empty string returned below keeps the walk going through the remaining
    // variants.
    for (const PickupFault& f : FindPickupFaults(scene, sequence, reaches, FairWorld{}))
      faults.push_back({f.segment->code, f.tag});
    return std::string();
  });
  for (SegmentDesign& d : content.designs)
    for (const auto& [code, tag] : faults) {
      if (code != d.code) continue;
      bool standIn = tag >= kStandInTag;
      int rest = standIn ? tag - kStandInTag : tag;
      auto& list = standIn ? d.pickupInsteads : d.pickups;
      size_t row = static_cast<size_t>(rest / 64);
      if (row < list.size() && rest % 64 < 32) list[row].leftOut |= 1u << (rest % 64);
    }
  // A stand-in with no coin left is no stand-in.
  for (SegmentDesign& d : content.designs)
    for (PickupDesign& p : d.pickups) {
      if (p.other < 0) continue;
      const PickupDesign& row = d.pickupInsteads[static_cast<size_t>(p.other)];
      bool any = false;
      for (int i = 0; i < row.count; ++i) any = any || row.Has(i);
      // Only the link is cut; the empty row stays in the list so that the indices held by other
      // pickups remain right.
      if (!any) p.other = -1;
    }
}

Vector3 PickupDesign::At(int i) const {
  // Runs from -1 at the first coin to 1 at the last, so the ends stay at y and the middle rises by
  // the full arc. Five coins with y 1 and arc 2 sit at 1, 2.5, 3, 2.5 and 1. A single pickup gets
  // 0, which avoids dividing by zero and puts it at y + arc.
  float t = count > 1 ? 2.0f * static_cast<float>(i) / static_cast<float>(count - 1) - 1 : 0;
  return {static_cast<float>(lane) * kLaneSpacing, y + arc * (1 - t * t),
          z + spacing * static_cast<float>(i)};
}

// Fairness is judged at these two speeds, the slow one moving the track 40 * 0.78 = 31.2 units a
// second. Changes to the runner's tuning need these figures measured anew.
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
  // The builder captures the design by value, since it may run long after content is gone. Later
  // edits to content do not reach it. The style inside is still a pointer, so the TrackStyle must
  // outlive the templates.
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

// The indices count scenes in the list that ConfigurePool sets.
void ConfigureController(TerrainController& track, const TrackContent& content) {
  track.listIndexScenesNormal = SceneIndices(content, false);
  track.listIndexScenesBonus = SceneIndices(content, true);
  track.numEditSpeed = kTrackNumEditSpeed;
  track.effectAvatar = &EffectAvatarTemplate();
}

const Template& EffectAvatarTemplate() {
  // The static makes the first call register the template and later calls return the same one, so
  // it is not registered twice.
  static const Template& recipe = Templates::Register(
      {"EffectAvatar", [](GameObject& root) {
         GameObject::Create("Avatar", root.transform)->AddComponent<Picture>();
         GameObject::Create("TextHighScore", root.transform)->AddComponent<Label>();
       }});
  return recipe;
}
