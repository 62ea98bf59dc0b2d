#pragma once
// An accessory model and where it sits on each body kind. The model is a template (templates are
// recipes), so its placements travel beside it and can be read before anything is created.

#include <string>
#include <vector>

#include "engine/core/Math.h"

struct Template;

struct SetupItemBody {
  std::string codeBody;
  std::string nameBoneAdd;
  Vector3 localPoint;
  Vector3 localAngle;  // degrees
  Vector3 localScale{1, 1, 1};
};

struct ItemAddHero {
  const Template* model = nullptr;
  std::vector<SetupItemBody> setupItem;
};
