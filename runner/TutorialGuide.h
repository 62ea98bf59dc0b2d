#pragma once
// The tutorial panel's text line ("TextGuide"), set to a text of the language tables by name.

#include <string_view>

class GameObject;

void ShowGuideText(GameObject& panel, std::string_view textName);
