#pragma once
// The pursuer's figure: a police officer on the heroes' rig, so it plays clips made of the same
// poses. A navy uniform with belt, badge and tie, a peaked cap, sunglasses and a moustache, and a
// heavier build than any hero.

#include "engine/core/GameObject.h"

// Builds the figure under parent as an object named "Model"; returns it.
GameObject* BuildPursuerFigure(Transform* parent);
