/*
 * Answers from one fixed table, built at the first call and only read afterwards.
 */
#include "state/CountryCodes.h"

#include <map>

namespace {
// std::less<> lets find compare a string_view with the keys directly, without building a
// std::string for each lookup.
const std::map<std::string, std::string, std::less<>>& Codes() {
  static const std::map<std::string, std::string, std::less<>> codes = {
      {"Afrikaans", "ZA"},
      {"Arabic", "SA"},
      {"Basque", "US"},
      {"Belarusian", "BY"},
      {"Bulgarian", "BJ"},
      {"Catalan", "ES"},
      {"Chinese", "CN"},
      {"Czech", "HK"},
      {"Danish", "DK"},
      {"Dutch", "BE"},
      {"English", "US"},
      {"Estonian", "EE"},
      {"Faroese", "FU"},
      {"Finnish", "FI"},
      {"French", "FR"},
      {"German", "DE"},
      {"Greek", "JR"},
      {"Hebrew", "IL"},
      {"Hungarian", "HU"},
      {"Icelandic", "IS"},
      {"Indonesian", "ID"},
      {"Italian", "IT"},
      {"Japanese", "JP"},
      {"Korean", "KR"},
      {"Latvian", "LV"},
      {"Lithuanian", "LT"},
      {"Norwegian", "NO"},
      {"Polish", "PL"},
      {"Portuguese", "PT"},
      {"Romanian", "RO"},
      {"Russian", "RU"},
      {"Serbo-Croatian", "SP"},
      {"Slovak", "SK"},
      {"Slovenian", "SI"},
      {"Spanish", "ES"},
      {"Swedish", "SE"},
      {"Thai", "TH"},
      {"Turkish", "TR"},
      {"Ukrainian", "UA"},
      {"Vietnamese", "VN"},
      {"Chinese, simplified", "CN"},
      {"Chinese, traditional", "CN"},
      {"Unknown", "Null"},
  };
  return codes;
}
}  // namespace

std::string CountryCodes::ToCountryCode(std::string_view language) {
  // The name has to match a key exactly, capitals included: Czech gives HK, while czech has no
  // entry.
  auto found = Codes().find(language);
  // The fallback is the four-letter text Null, the same that the Unknown entry gives, so callers
  // cannot tell the two apart.
  return found == Codes().end() ? "Null" : found->second;
}
