// The themes of the track: three normal scenes (city, forest, canyon) and the bonus sky road.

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

// Six designs per normal theme, with the same roles: plain starts, a gantry, a bridge (no start
// on it), a station, and two plain variants.
void AddNormalTheme(TrackContent& content, const std::string& name, char letter,
                    const TrackStyle& style) {
  auto code = [&](int n) { return std::string(1, letter) + "0" + std::to_string(n); };
  content.designs.push_back(Design(code(0), style, 40, {}, 0));
  content.designs.push_back(Design(code(1), style, 40, {code(3), code(5)}, 40));
  content.designs.push_back(Design(code(2), style, 60, {code(5)}, 30, Feature::Gantry));
  content.designs.push_back(Design(code(3), style, 50, {code(1), code(2)}, 50));
  content.designs.push_back(Design(code(4), style, 40, {code(1)}, 20, Feature::Bridge, false));
  content.designs.push_back(Design(code(5), style, 60, {code(2)}, 25, Feature::Station));
  const int order[] = {0, 0, 1, 0, 2, 3, 1, 4, 3, 5, 2, 1, 3, 4, 5, 2};
  TrackTheme theme{name, false, {}};
  for (int n : order) theme.codes.push_back(code(n));
  content.themes.push_back(std::move(theme));
}

void AddBonusTheme(TrackContent& content) {
  content.designs.push_back(Design("B00", sky, 40, {}, 0));
  content.designs.push_back(Design("B01", sky, 40, {"B02"}, 30));
  content.designs.push_back(Design("B02", sky, 50, {"B01"}, 30, Feature::Gantry));
  content.designs.push_back(Design("B03", sky, 60, {}, 0, Feature::Station));
  content.themes.push_back(
      {"Sky", true, {"B00", "B01", "B02", "B01", "B03", "B02", "B01", "B02", "B01", "B00"}});
}
}  // namespace

TrackContent GameTrackContent() {
  TrackContent content;
  AddNormalTheme(content, "City", 'C', city);
  AddNormalTheme(content, "Forest", 'F', forest);
  AddNormalTheme(content, "Canyon", 'D', canyon);
  AddBonusTheme(content);
  return content;
}
