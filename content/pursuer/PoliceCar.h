#pragma once
// The pursuer's car, parked by the track on the menu: a black-and-white saloon with a red and
// blue light bar, drawn as one mesh. It stands on its origin, nose toward +z, about 4.6 long.

#include "engine/core/GameObject.h"

void BuildPoliceCar(GameObject& root);
