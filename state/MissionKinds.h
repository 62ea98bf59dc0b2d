#pragma once
// The mission and challenge kinds that the resource list configures.

#include <string>

#include "state/UiStandIns.h"

struct Template;

struct ListMissionsClass {
  Picture icon;
  const Template* model = nullptr;
};

struct ListChallengeClass {
  std::string value;  // one letter
  const Template* model = nullptr;
};
