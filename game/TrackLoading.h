#pragma once
// The loading scene's part in building the track: it starts the segment pool and moves on to the
// main scene once every segment is made. The full loading screen (progress bar, boot counting)
// takes this over.

#include <string>

#include "engine/core/Component.h"

class TrackLoading : public Component {
 public:
  std::string nextScene = "Main";
  void Start() override;
  void Update() override;

 private:
  bool loading_ = false;
};
