#pragma once
// The frame statistics on screen, for whoever is watching a windowed run: F3 shows and hides a
// small panel in the top left corner with the frame rate, the frame time percentiles and each
// phase's share, the draw calls and triangles and the heap allocations of the last frame. The
// text is made again twice a second while the panel is shown, never while it is hidden.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Label;

class StatsOverlay : public Component {
 public:
  // Builds the overlay on a canvas of its own, above every page; it outlives scene changes.
  static StatsOverlay* Install();
  // The text the panel shows for the statistics as they stand.
  static std::string Describe();

  Ref<GameObject> panel;
  Ref<Label> text;

  void Update() override;

 private:
  float nextRefresh_ = 0;
};
