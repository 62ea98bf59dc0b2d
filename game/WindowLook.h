#pragma once
// How the game's window looks before the first frame: its title, its icon and the splash shown
// at once while the first scene loads (the loading page's blue with the icon in the middle).

#include "engine/render/Window.h"

WindowLook GameWindowLook();
// The icon alone: a road running into the distance under a coin, on the loading page's blue.
Image GameIconPicture(int size);
