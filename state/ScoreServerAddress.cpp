/*
 * Turns one base address into the score server's script links held in Modules. AfterLoad runs at
 * the end of the start-up load, when the saved address is already in Modules to be tried after the
 * command line's.
 */
#include "state/ScoreServerAddress.h"

#include "engine/app/WebAddress.h"
#include "engine/core/Log.h"
#include "protocol/ScoreProtocol.h"
#include "state/Modules.h"

bool ScoreServerAddress::Set(std::string_view base) {
  if (!IsWebAddress(base)) {
    Log::Warning("score server address refused (http or https only): " +
                 std::string(base.substr(0, 200)));
    return false;
  }
  std::string url(base);
  if (url.back() != '/') url += '/';
  using ScoreProtocol::PathOf;
  using ScoreProtocol::Script;
  // The base may be a view of scoreServerUrl itself, as in AfterLoad, so the links are built from
  // the copy.
  Modules::scoreServerUrl = url;
  Modules::linkPost = url + std::string(PathOf(Script::PostScore));
  Modules::linkGet = url + std::string(PathOf(Script::GetScore));
  Modules::linkGetCountry = url + std::string(PathOf(Script::GetScoreCountry));
  Modules::linkGetDataMultiplayer = url + std::string(PathOf(Script::GetDataMultiplayer));
  Modules::linkGetMissions = url + std::string(PathOf(Script::GetMissions));
  Modules::linkGetChallenge = url + std::string(PathOf(Script::GetChallenge));
  return true;
}

void ScoreServerAddress::AfterLoad() {
  // A refused command line address falls through to the saved one.
  if (!commandLine.empty() && Set(commandLine)) {
    Modules::SaveSettingValue();
    return;
  }
  if (!Set(Modules::scoreServerUrl)) Set(ZORVANE_SCORE_SERVER_URL);
}
