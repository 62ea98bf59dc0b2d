#pragma once
// Stands in for the pages that follow a settled run until they exist: the end-of-run panel with
// the run's result, whose buttons lead to the main page's menu or straight into the next run.
// It hides itself once the run is no longer over.

#include "content/pages/PanelRunEnd.h"
#include "engine/core/Component.h"

class RunEndPanel : public Component {
 public:
  PanelRunEnd panel;

  const MethodTable& Methods() const override;
  void Update() override;
  // The panel's buttons, passed on to the main page.
  void ButtonPlayClick();
  void ButtonGoHomeClick();
  // The settled run's result on the panel.
  void ShowRunEnd();
  bool Shown() const;
};
