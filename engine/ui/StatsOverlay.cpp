/*
 * Shows frame statistics in a panel that a key toggles. Install builds the canvas, panel and label
 * once and hands the last two to the component, whose Update handles the key and refreshes the
 * text from Describe. The component sits on the root and only the panel below it is deactivated,
 * so Update can still see the key while the panel is hidden.
 */
#include "engine/ui/StatsOverlay.h"

#include <cstdio>

#include "engine/app/Input.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace {
constexpr float kRefreshSeconds = 0.5f;
constexpr int kAboveEverything = 1000;
const Color kShade{0, 0, 0, 0.6f};
}  // namespace

StatsOverlay* StatsOverlay::Install() {
  GameObject* root = GameObject::Create("StatsOverlay");
  root->AddComponent<Canvas>()->sortingOrder = kAboveEverything;
  root->AddComponent<RectTransform>()->Stretch();
  auto* overlay = root->AddComponent<StatsOverlay>();
  // Tall enough for the ten lines of Describe at the text's size, 4 px below the top.
  RectTransform* box =
      UiBuild::Element("StatsPanel", root->transform, {0, 1}, {150, -104}, {290, 200});
  // Neither the panel nor its text takes the pointer, so presses reach the page underneath.
  UiBuild::Panel(box, kShade)->raycastTarget = false;
  Label* label = UiBuild::Text(UiBuild::Filling("StatsText", box->transform, 6), "",
                               Fonts::ForLanguage("EN", FontRole::Body), 13, TextAnchor::UpperLeft);
  label->raycastTarget = false;
  overlay->panel = box->gameObject;
  overlay->text = label;
  box->gameObject->SetActive(false);
  // The canvas, panel and label are children or parts of root, so keeping root keeps them all.
  DontDestroyOnLoad(root);
  return overlay;
}

// Frame times are in microseconds: a p50 of 8000 prints as 8.00 ms and 125 fps by work. A p50 of
// zero, before there is anything to measure, prints 0 instead of dividing.
std::string StatsOverlay::Describe() {
  FrameTimes frame = FrameStats::Frame();
  char line[160];
  // Shown: frames per wall second. Work: what the frame's own time would allow, pacing aside.
  std::snprintf(line, sizeof line,
                "%.0f fps shown  %.0f by work\np50 %.2f  p99 %.2f  max %.0f ms\n",
                FrameStats::ShownPerSecond(), frame.p50 > 0 ? 1e6f / frame.p50 : 0.0f,
                frame.p50 / 1000, frame.p99 / 1000, frame.max / 1000);
  std::string out = line;
  for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
    FrameTimes t = FrameStats::Phase(static_cast<FramePhase>(p));
    std::snprintf(line, sizeof line, "%s %.2f / %.2f ms\n",
                  FramePhaseName(static_cast<FramePhase>(p)), t.p50 / 1000, t.p99 / 1000);
    out += line;
  }
  std::snprintf(line, sizeof line, "%d draws  %lld triangles\n%lld allocations (most %lld)",
                FrameStats::drawCalls(), FrameStats::triangles(),
                FrameStats::allocationsLastFrame(), FrameStats::allocationsMost());
  return out + line;
}

void StatsOverlay::Update() {
  GameObject* shown = panel.Get();
  if (!shown) return;
  if (Input::GetKeyDown(KeyCode::F3)) {
    shown->SetActive(!shown->activeSelf());
    // Makes the text due at once, so a reopened panel does not show old numbers for up to half a
    // second.
    nextRefresh_ = 0;
  }
  if (!shown->activeSelf() || Time::unscaledTime < nextRefresh_) return;
  nextRefresh_ = Time::unscaledTime + kRefreshSeconds;
  if (Label* l = text.Get()) l->text = Describe();
}
