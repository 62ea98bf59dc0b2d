#pragma once
// The one rule for addresses the game hands to the web or to the desktop's opener: http or
// https, "://" after the scheme, and no blanks or control characters anywhere.

#include <string_view>

bool IsWebAddress(std::string_view url);
