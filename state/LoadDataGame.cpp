/*
 * Stores the launch count raised by one before it loads the saved progress.
 */
#include "state/LoadDataGame.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/io/PreferenceStore.h"
#include "state/Modules.h"

void LoadDataGame::Awake() {
  Time::timeScale = 1;
  PreferenceStore& store = PreferenceStore::Shared();
  // The clamp turns a damaged count such as -5 into 0, which then passes for a first launch.
  int64_t launches = std::clamp<int64_t>(store.GetInt("SaveTotalUseGame", 0), 0, kMaxLaunches);
  // The free rewards' cooldowns start at the first launch.
  if (launches == 0) {
    Modules::SaveNewDateTime("GetSkis");
    Modules::SaveNewDateTime("GetKey");
  }
  Modules::totalUseGame = static_cast<int>(std::min<int64_t>(launches + 1, kMaxLaunches));
  store.SetInt("SaveTotalUseGame", Modules::totalUseGame);
  store.Flush();
  Modules::LoadDataSave();
}
