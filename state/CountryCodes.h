#pragma once
// The two-letter code of a device language ("German" → "DE"), as the country detection sends it
// and as the start-up load compares it with the language codes. Some codes are not the ISO ones
// (English "US", Czech "HK", Greek "JR", …): players and the score server rely on them as they
// are. A language without an entry gives "Null".

#include <string>
#include <string_view>

struct CountryCodes {
  static std::string ToCountryCode(std::string_view language);
};
