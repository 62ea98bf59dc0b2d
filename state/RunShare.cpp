// Sharing the best score: the sentence in the current language and the web feed dialog's
// address that carries it.

#include <cstdio>
#include <string_view>

#include "engine/app/Device.h"
#include "engine/core/Log.h"
#include "state/Modules.h"
#include "state/RunSeams.h"

namespace {
// The texts come from the player's language and the links from the build: any of them may hold
// "&", "?", "=" or letters outside ASCII, so every query value is percent-encoded whole.
std::string PercentEncoded(const std::string& value) {
  std::string out;
  for (unsigned char c : value) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
      continue;
    }
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%%%02X", c);
    out += escaped;
  }
  return out;
}

// Whole digits whatever the locale.
std::string ScoreText() {
  return std::to_string(Mathf::RoundToInt(Modules::totalScore));
}

// The detail text is a whole sentence in every language table: a second full stop after it would
// show as "game.. I scored".
std::string AfterSentence(const std::string& detail) {
  auto endsWith = [&](std::string_view end) {
    return detail.size() >= end.size() &&
           detail.compare(detail.size() - end.size(), end.size(), end) == 0;
  };
  bool closed = endsWith(".") || endsWith("!") || endsWith("?") || endsWith("\u3002");
  return closed ? detail + " " : detail + ". ";
}

std::string ScoreSentence() {
  return RunSeams::LanguageText("menuInforStart") + " " + ScoreText() + " " +
         RunSeams::LanguageText("menuInforEnd");
}
}  // namespace

std::string Modules::ShareText() {
  return AfterSentence(RunSeams::LanguageText("menuInforDetail")) + ScoreSentence();
}

std::string Modules::ShareFeedLink() {
  std::string link = ZORVANE_SHARE_FEED_BASE "/dialog/feed?app_id=";
  link += PercentEncoded(ZORVANE_SHARE_APP_ID);
  link += "&link=" + PercentEncoded(linkChange + linkStoreGame);
  link += "&picture=" + PercentEncoded(linkIconGame);
  link += "&name=" + PercentEncoded(ScoreSentence());
  link += "&caption=" + PercentEncoded("Zorvane");
  link += "&description=" + PercentEncoded(ShareText());
  link += "&redirect_uri=" + PercentEncoded(ZORVANE_SHARE_REDIRECT);
  return link;
}

void Modules::ClickShareFB() {
  // The desktop has no share sheet: the text goes out through the web feed dialog.
  Log::Info("share: " + ShareText());
  ClickShareFBOld();
}

void Modules::ClickShareFBOld() {
  Device::OpenURL(ShareFeedLink());
}
