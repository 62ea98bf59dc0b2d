/*
 * Answers the game's questions about the machine it runs on and passes its requests to the
 * platform. The identifier comes from the first source that yields one: the override, the
 * environment variable, a hash of the machine id, or a random text kept in a file. The language
 * comes from reducing a locale string to a name in a fixed table. Neither answer is cached, so a
 * later call looks at its sources afresh.
 */
#include "engine/app/Device.h"

#include <SDL.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/DataDirectory.h"
#include "engine/app/Input.h"
#include "engine/app/WebAddress.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace {
// An identifier from a setting must look like ours: letters and digits of the store's table.
bool UsableIdentifier(std::string_view id) {
  return id.size() >= 5 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

// Letters and digits only, so the identifier fits any character table the game uses.
constexpr std::string_view kAlphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t kIdentifierLength = 20;
// Makes our identifier differ from what any other application derives from the same machine.
constexpr std::string_view kApplicationSalt = "zorvane runner device identifier 1";

// Each byte picks one of the 62 characters by its remainder: 200 % 62 is 14, which is 'e'. The
// text ends at 20 characters or when the bytes run out, so a 32-byte digest uses only its first 20
// bytes.
std::string ToAlphabet(const unsigned char* bytes, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && text.size() < kIdentifierLength; ++i)
    text += kAlphabet[bytes[i] % kAlphabet.size()];
  return text;
}

std::string ReadMachineId() {
  for (const std::string& path : Device::machineIdFiles) {
    std::ifstream in(path);
    std::string id;
    if (in >> id && id.size() >= 16) return id;
  }
  return {};
}

std::string RandomIdentifier() {
  unsigned char bytes[kIdentifierLength] = {};
  std::FILE* random = std::fopen("/dev/urandom", "rb");
  if (random) {
    if (std::fread(bytes, 1, sizeof bytes, random) != sizeof bytes)
      Log::Warning("device: short read of /dev/urandom");
    std::fclose(random);
  }
  return ToAlphabet(bytes, sizeof bytes);
}

// The identifier of a machine without a machine id, kept next to the saved progress.
std::string StoredIdentifier() {
  std::string directory = DataDirectory::Path(), error;
  std::string path = directory + "/device-id";
  {
    std::ifstream in(path);
    std::string id;
    // Only a text of the form this code writes is accepted; a file of another length or with other
    // characters leads to a new identifier that takes its place.
    if (in >> id && id.size() == kIdentifierLength &&
        id.find_first_not_of(kAlphabet) == std::string::npos)
      return id;
  }
  std::string id = RandomIdentifier();
  // The new identifier is written beside the final file and renamed over it, so a stop halfway
  // through the writing does not leave a partial device-id. The inner block closes the stream
  // before the rename.
  std::string temporary = path + ".tmp";
  bool kept = DataDirectory::Ensure(directory, error);
  if (kept) {
    std::ofstream out(temporary, std::ios::trunc);
    kept = static_cast<bool>(out << id << '\n');
  }
  if (!kept || std::rename(temporary.c_str(), path.c_str()) != 0)
    Log::Error("device: cannot keep the identifier in " + path + "; it changes at the next start");
  return id;
}

// Keys are lower case, and LanguageFromLocale lowers its text before the lookup. Several codes may
// share a name, as "he" and its older form "iw" do for Hebrew.
const std::map<std::string, std::string, std::less<>>& LanguageNames() {
  static const std::map<std::string, std::string, std::less<>> names = {
      {"af", "Afrikaans"},      {"ar", "Arabic"},         {"eu", "Basque"},
      {"be", "Belarusian"},     {"bg", "Bulgarian"},      {"ca", "Catalan"},
      {"zh", "Chinese"},        {"cs", "Czech"},          {"da", "Danish"},
      {"nl", "Dutch"},          {"en", "English"},        {"et", "Estonian"},
      {"fo", "Faroese"},        {"fi", "Finnish"},        {"fr", "French"},
      {"de", "German"},         {"el", "Greek"},          {"he", "Hebrew"},
      {"iw", "Hebrew"},         {"hu", "Hungarian"},      {"is", "Icelandic"},
      {"id", "Indonesian"},     {"in", "Indonesian"},     {"it", "Italian"},
      {"ja", "Japanese"},       {"ko", "Korean"},         {"lv", "Latvian"},
      {"lt", "Lithuanian"},     {"nb", "Norwegian"},      {"nn", "Norwegian"},
      {"no", "Norwegian"},      {"pl", "Polish"},         {"pt", "Portuguese"},
      {"ro", "Romanian"},       {"ru", "Russian"},        {"sh", "Serbo-Croatian"},
      {"sr", "Serbo-Croatian"}, {"hr", "Serbo-Croatian"}, {"bs", "Serbo-Croatian"},
      {"sk", "Slovak"},         {"sl", "Slovenian"},      {"es", "Spanish"},
      {"sv", "Swedish"},        {"th", "Thai"},           {"tr", "Turkish"},
      {"uk", "Ukrainian"},      {"vi", "Vietnamese"},
  };
  return names;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}
}  // namespace

// The id is the HMAC key and the salt is the message, so the same id gives the same result. A
// change to the salt, the alphabet or the length changes the identifier of every machine that gets
// it this way.
std::string Device::DeriveIdentifier(std::string_view machineId) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), machineId.data(), static_cast<int>(machineId.size()),
       reinterpret_cast<const unsigned char*>(kApplicationSalt.data()), kApplicationSalt.size(),
       digest, &length);
  return ToAlphabet(digest, length);
}

std::string Device::UniqueIdentifier() {
  if (!uniqueIdentifierOverride.empty()) return uniqueIdentifierOverride;
  if (const char* given = std::getenv("ZORVANE_DEVICE_ID"); given && *given) {
    if (UsableIdentifier(given)) return given;
    Log::Warning("ZORVANE_DEVICE_ID ignored: it needs five or more letters and digits");
  }
  std::string machineId = ReadMachineId();
  return machineId.empty() ? StoredIdentifier() : DeriveIdentifier(machineId);
}

std::string Device::LanguageFromLocale(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier], or a tag such as "zh-Hant-TW".
  size_t modifierAt = locale.find('@');
  std::string modifier =
      modifierAt == std::string_view::npos ? "" : Lower(locale.substr(modifierAt + 1));
  // "de_DE.UTF-8@euro" has '.' at 5 and '@' at 11, so main is "de_DE". A missing mark is npos, the
  // largest value, so min passes over it.
  std::string_view main = locale.substr(0, std::min(locale.find('.'), modifierAt));
  std::vector<std::string> parts;
  // The <= lets an empty main still add one empty part, so parts[0] exists below. "zh-Hant-TW"
  // becomes "zh", "hant" and "tw".
  for (size_t begin = 0; begin <= main.size();) {
    size_t stop = std::min(main.find_first_of("_-", begin), main.size());
    parts.push_back(Lower(main.substr(begin, stop - begin)));
    begin = stop + 1;
  }
  auto found = LanguageNames().find(parts[0]);
  if (found == LanguageNames().end()) return "Unknown";
  if (parts[0] != "zh") return found->second;
  std::string script = modifier, territory;
  // A part of four characters is taken as the script and any other as the territory, so
  // "zh-Hant-TW" sets script to "hant" and territory to "tw".
  for (size_t i = 1; i < parts.size(); ++i) (parts[i].size() == 4 ? script : territory) = parts[i];
  if (script == "hant" || territory == "tw" || territory == "hk" || territory == "mo")
    return "Chinese, traditional";
  if (script == "hans" || territory == "cn" || territory == "sg") return "Chinese, simplified";
  return "Chinese";
}

std::string Device::SystemLanguage() {
  // These override the language of messages as the C library picks it; SDL reads neither.
  for (const char* name : {"LC_ALL", "LC_MESSAGES"})
    if (const char* value = std::getenv(name); value && *value) return LanguageFromLocale(value);
  // The player's languages in their order of preference: LANG and LANGUAGE on a desktop, the
  // system's settings on a phone. The first the tables know wins.
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string language = "Unknown";
  // The list ends at an entry without a language, and a null list skips the loop, leaving
  // "Unknown".
  for (const SDL_Locale* l = locales; l && l->language && language == "Unknown"; ++l)
    language = LanguageFromLocale(std::string(l->language) + (l->country ? "_" : "") +
                                  (l->country ? l->country : ""));
  SDL_free(locales);
  return language;
}

int Device::ScreenWidth() {
  return Screen::width;
}
int Device::ScreenHeight() {
  return Screen::height;
}
bool Device::BackPressed() {
  return Input::BackPressed();
}

bool Device::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("open link: not an http(s) address, ignored: " + std::string(url.substr(0, 200)));
    return false;
  }
  // SDL hands it to the platform's opener (xdg-open on a desktop, as one argument, no shell).
  std::string address(url);
  // SDL needs a null-terminated string, which a string_view does not promise, hence the copy. A
  // result of 0 means the request was handed over, not that a page opened.
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Error(std::string("open link: ") + SDL_GetError());
    return false;
  }
  return true;
}

void Device::Quit() {
  QuitApplication();
}
