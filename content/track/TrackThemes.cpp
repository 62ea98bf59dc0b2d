// The themes of the track: three normal scenes (city, forest, canyon) and the bonus sky road.

#include "content/track/CoinPlacement.h"
#include "content/track/TrackContent.h"

namespace {
using Feature = SegmentDesign::Feature;

const TrackStyle city{"City",
                      TrackStyle::Props::City,
                      {0.32f, 0.34f, 0.40f},
                      {0.48f, 0.45f, 0.42f},
                      {0.80f, 0.82f, 0.86f},
                      {0.42f, 0.26f, 0.14f},
                      {0.95f, 0.55f, 0.10f},
                      {0.55f, 0.57f, 0.62f},
                      {{0.92f, 0.28f, 0.24f},
                       {0.18f, 0.58f, 0.90f},
                       {0.98f, 0.80f, 0.18f},
                       {0.24f, 0.78f, 0.56f},
                       {0.88f, 0.42f, 0.72f}},
                      {0.68f, 0.82f, 0.96f}};
const TrackStyle forest{
    "Forest",
    TrackStyle::Props::Forest,
    {0.30f, 0.58f, 0.22f},
    {0.56f, 0.44f, 0.32f},
    {0.78f, 0.78f, 0.80f},
    {0.38f, 0.22f, 0.10f},
    {0.52f, 0.32f, 0.16f},
    {0.24f, 0.50f, 0.18f},
    {{0.12f, 0.55f, 0.20f}, {0.34f, 0.72f, 0.18f}, {0.08f, 0.42f, 0.26f}, {0.95f, 0.40f, 0.30f}},
    {0.74f, 0.90f, 0.80f}};
const TrackStyle canyon{
    "Canyon",
    TrackStyle::Props::Canyon,
    {0.88f, 0.66f, 0.40f},
    {0.70f, 0.52f, 0.34f},
    {0.82f, 0.80f, 0.76f},
    {0.46f, 0.28f, 0.16f},
    {0.74f, 0.34f, 0.18f},
    {0.92f, 0.70f, 0.44f},
    {{0.82f, 0.38f, 0.18f}, {0.94f, 0.56f, 0.28f}, {0.64f, 0.28f, 0.18f}, {0.22f, 0.62f, 0.30f}},
    {0.98f, 0.82f, 0.62f}};
const TrackStyle sky{
    "Sky",
    TrackStyle::Props::Sky,
    {0.98f, 0.80f, 0.22f},
    {0.92f, 0.62f, 0.16f},
    {1.00f, 0.95f, 0.70f},
    {0.70f, 0.36f, 0.92f},
    {0.62f, 0.28f, 0.94f},
    {0.98f, 0.86f, 0.40f},
    {{0.94f, 0.38f, 0.80f}, {0.50f, 0.40f, 0.98f}, {0.28f, 0.86f, 0.96f}, {1.00f, 0.90f, 0.30f}},
    {0.58f, 0.46f, 0.90f}};

SegmentDesign Design(std::string code, const TrackStyle& style, float length,
                     std::vector<std::string> alternatives, int percentRan,
                     Feature feature = Feature::Plain, bool supportMenu = true) {
  SegmentDesign d;
  d.code = std::move(code);
  d.style = &style;
  d.length = length;
  d.alternatives = std::move(alternatives);
  d.percentRan = percentRan;
  d.feature = feature;
  d.supportMenu = supportMenu;
  unsigned seed = 2166136261u;
  for (char c : d.code) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
  d.seed = seed;
  return d;
}

// ---- barriers: lane -1 left, 0 middle, 1 right; z from the segment's near end ----
using Kind = BarrierDesign::Kind;
constexpr int L = -1, M = 0, R = 1;

BarrierDesign Put(Kind kind, int lane, float z, float length = 0) {
  BarrierDesign b;
  b.kind = kind;
  b.lane = lane;
  b.z = z;
  b.length = length;
  return b;
}
BarrierDesign Hurdle(int lane, float z) {
  return Put(Kind::Hurdle, lane, z);
}
BarrierDesign Bar(int lane, float z) {
  return Put(Kind::Bar, lane, z);
}
BarrierDesign Slow(int lane, float z) {
  return Put(Kind::Slow, lane, z);
}
BarrierDesign Block(int lane, float z) {
  return Put(Kind::Block, lane, z);
}
BarrierDesign Wall(int lane, float z, float length) {
  return Put(Kind::WallPanel, lane, z, length);
}
BarrierDesign Train(int lane, float z, float length, bool ramp = false) {
  BarrierDesign b = Put(Kind::Train, lane, z, length);
  b.ramp = ramp;
  return b;
}
// A train driving toward the runner once it is within reach, sounding its horn in the runner's
// lane.
BarrierDesign Moving(int lane, float z, float length, float speed) {
  BarrierDesign b = Train(lane, z, length);
  b.speedMove = speed;
  b.horn = "audioHorn";
  return b;
}

// The fifteen designs of a normal theme, from plain track to the hardest mix. Each theme flips
// or reorders the lanes (mirror) and sets its trains' pace, so the themes play differently.
struct ThemeStyle {
  const TrackStyle* style;
  char letter;
  int mirror;        // +1 as written, -1 left and right swapped
  float trainSpeed;  // speedMove of its moving trains
  bool footbridges;  // high bridges over some segments
  int replacement;   // percentShow of the train that may leave its place to a hurdle
};

// Coins on every design; a power-up (by the chance given, a coin row in its place otherwise) on
// most, the rarer ones further along. Mission and challenge pickups show only while one runs.
void LayPickups(std::vector<SegmentDesign>& d) {
  struct Offer {
    int design;
    TypeItems kind;
    int percent;
  };
  static const Offer offers[] = {
      {1, TypeItems::key, 25},           {2, TypeItems::magnet, 35},
      {3, TypeItems::missions, 100},     {4, TypeItems::sneaker, 30},
      {5, TypeItems::mysteryBox, 25},    {6, TypeItems::xpoint, 30},
      {7, TypeItems::challenge, 100},    {8, TypeItems::jetpack, 30},
      {9, TypeItems::hoverboard, 25},    {10, TypeItems::trampoline, 30},
      {11, TypeItems::scoreBooster, 15}, {12, TypeItems::headStart, 15},
      {13, TypeItems::hoverbike, 25},    {14, TypeItems::key, 30},
      {0, TypeItems::roadBonus, 5},      {3, TypeItems::balloon, 10},
      {11, TypeItems::challenge, 100},   {9, TypeItems::missions, 100},
  };
  for (SegmentDesign& s : d) PlaceCoins(s);
  for (const Offer& o : offers) PlacePowerUp(d[static_cast<size_t>(o.design)], o.kind, o.percent);
}

void AddNormalTheme(TrackContent& content, const std::string& name, const ThemeStyle& t) {
  auto code = [&](int n) {
    return std::string(1, t.letter) + (n < 10 ? "0" : "") + std::to_string(n);
  };
  const int m = t.mirror;
  const float v = t.trainSpeed;
  std::vector<SegmentDesign> d;
  d.reserve(15);
  auto add = [&](int n, float length, std::vector<std::string> alts, int percent,
                 std::vector<BarrierDesign> barriers, Feature feature = Feature::Plain,
                 bool menu = true) {
    SegmentDesign s = Design(code(n), *t.style, length, std::move(alts), percent, feature, menu);
    for (BarrierDesign& b : barriers) b.lane *= m;
    s.barriers = std::move(barriers);
    d.push_back(std::move(s));
    return &d.back();
  };
  add(0, 40, {}, 0, {});
  add(1, 40, {code(2)}, 40, {Hurdle(M, 20)});
  add(2, 40, {code(1)}, 40, {Hurdle(L, 15), Hurdle(R, 15), Slow(M, 30)});
  add(3, 40, {}, 0, {Bar(M, 20), Slow(L, 20)});
  add(4, 50, {code(6)}, 30, {Train(R, 10, 30), Hurdle(M, 30)}, Feature::Gantry);
  add(5, 40, {}, 0, {Hurdle(M, 10), Slow(L, 25), Bar(R, 25)}, Feature::Bridge, false);
  add(6, 60, {}, 0, {Train(L, 5, 30, true), Train(R, 15, 30), Bar(M, 35)}, Feature::Gantry);
  add(7, 60, {code(8)}, 25, {Hurdle(L, 15), Bar(M, 30), Hurdle(R, 45)});
  add(8, 50, {}, 0, {Wall(L, 5, 30), Wall(R, 5, 30), Hurdle(M, 25)});
  add(9, 60, {}, 0, {Moving(M, 45, 15, v), Block(L, 45)});
  add(10, 60, {}, 0, {Train(M, 5, 40, true), Train(L, 15, 30), Train(R, 15, 30)}, Feature::Station);
  add(11, 50, {code(13)}, 30, {Block(L, 5), Bar(M, 20), Hurdle(R, 35)});
  add(12, 60, {code(14)}, 25, {Moving(L, 30, 20, v), Train(R, 10, 40), Hurdle(M, 25), Bar(M, 50)});
  SegmentDesign* swap = add(13, 50, {}, 0, {Train(M, 5, 30), Bar(L, 25)});
  swap->barriers[0].percentShow = t.replacement;
  swap->barriers[0].other = 0;
  swap->insteads = {Hurdle(M, 20)};
  add(14, 70, {code(12)}, 25,
      {Moving(L, 45, 20, v), Moving(R, 45, 20, v), Hurdle(M, 10), Block(M, 64)});

  // Furniture over the track: a tunnel, signal lights by the gantries, bridges high above.
  d[7].tunnels = {{5, 55}};
  d[12].tunnels = {{0, 60}};
  for (int n : {4, 6, 10}) d[n].signals = true;
  if (t.footbridges)
    for (int n : {3, 11}) d[n].footbridges = {d[n].length * 0.5f};

  LayPickups(d);
  for (SegmentDesign& s : d) content.designs.push_back(std::move(s));
  // Easy at the start, each stretch harder than the one before; the tutorial runs on the first
  // four, which are plain.
  const int order[] = {0, 0, 1, 0, 2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  TrackTheme theme{name, false, {}};
  for (int n : order) theme.codes.push_back(code(n));
  content.themes.push_back(std::move(theme));
}

// The sky road: floors that drop away once landed on, more often further along, and low and
// overhead barriers only (the runner comes down onto it from a flight).
void AddBonusTheme(TrackContent& content) {
  std::vector<std::vector<BarrierDesign>> layouts = {
      {},
      {Hurdle(M, 20)},
      {Slow(L, 15), Slow(R, 15)},
      {Bar(M, 20), Hurdle(L, 20)},
      {Hurdle(L, 10), Hurdle(M, 20), Hurdle(R, 30)},
      {Bar(L, 15), Bar(R, 15), Block(M, 30)},
      {Block(L, 10), Bar(M, 20), Slow(R, 30)},
      {Wall(L, 5, 30), Wall(R, 5, 30), Hurdle(M, 20)},
      {Block(M, 15), Bar(L, 28), Hurdle(R, 28)},
  };
  TrackTheme theme{"Sky", true, {}};
  for (size_t n = 0; n < layouts.size(); ++n) {
    std::string c = "B0" + std::to_string(n);
    std::vector<std::string> alts;
    if (n == 4) alts = {"B06"};
    SegmentDesign s = Design(c, sky, 40, alts, alts.empty() ? 0 : 30,
                             n == 3 || n == 7 ? Feature::Gantry : Feature::Plain);
    s.barriers = layouts[n];
    s.droppingFloor = true;
    s.percentDrop = static_cast<int>(15 + 6 * n);
    PlaceCoins(s);
    if (n > 0) PlacePowerUp(s, TypeItems::boxBonus, 60);
    content.designs.push_back(std::move(s));
    theme.codes.push_back(c);
    if (n == 0) theme.codes.push_back(c);
  }
  content.themes.push_back(std::move(theme));
}
}  // namespace

TrackContent GameTrackContent() {
  TrackContent content;
  AddNormalTheme(content, "City", {&city, 'C', 1, -0.5f, true, 50});
  AddNormalTheme(content, "Forest", {&forest, 'F', -1, -0.4f, false, 60});
  AddNormalTheme(content, "Canyon", {&canyon, 'D', 1, -0.6f, true, 40});
  AddBonusTheme(content);
  LeaveOutUnreachablePickups(content);
  return content;
}
