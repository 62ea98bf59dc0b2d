#include "game/CoinDemo.h"

#include <iterator>

#include "engine/app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Boot.h"
#include "pages/PageMainGame.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "track/TerrainController.h"

namespace {
constexpr float kMenuWait = 1;

enum class Step { Forest, Canyon, Magnet, Sky };
struct TourStep {
  float at;  // seconds into the run
  Step step;
};
constexpr TourStep kTour[] = {
    {8, Step::Forest}, {16, Step::Canyon}, {24, Step::Magnet}, {34, Step::Sky}};

class CoinTour : public Component {
 public:
  void Update() override {
    HeroController* hero = HeroController::Main();
    if (!hero) return;
    if (Modules::statusGame == StatusGame::menu) {
      StartOnTheCity();
      return;
    }
    if (Modules::CanOfferSaveMe()) {
      Modules::totalKey = 1000;
      Modules::HandleReborn();
    }
    if (Modules::statusGame != StatusGame::play) return;
    if (startedAt_ < 0) startedAt_ = Time::time;
    if (next_ < std::size(kTour) && Time::time - startedAt_ >= kTour[next_].at)
      Take(kTour[next_++].step, *hero);
  }

 private:
  // The tutorial lays no pickups, and a saved position would start elsewhere: a returning
  // player's run from the first stretch of the city, started as a tap would start it (the bot,
  // when it plays, may tap first).
  void StartOnTheCity() {
    Modules::gameGuide = "NO";
    Modules::indexTypeTerrain = 0;
    Modules::indexRunTerrain = 0;
    Modules::pointRunTerrain = 0;
    Modules::listCodeTerrain.clear();
    if (PageMainGame* page = PageMainGame::Current(); page && Time::time > kMenuWait)
      page->ButtonTapToPlayClick();
  }

  void Take(Step step, HeroController& hero) {
    TerrainController* track = TerrainController::Main();
    if (!track) return;
    const std::vector<int>& normal = track->listIndexScenesNormal;
    switch (step) {
      case Step::Forest:
      case Step::Canyon: {
        size_t scene = step == Step::Forest ? 1 : 2;
        if (scene < normal.size()) track->SetNewScene(normal[scene]);
        break;
      }
      case Step::Magnet:
        Modules::timeUseMagnet = {600, 600};  // to the end of the tour
        hero.RunFunctionItem(TypeItems::magnet, hero.transform->position().x, false);
        break;
      case Step::Sky:
        // Laid ahead like a normal scene: a run reaches the sky road only over the bonus road.
        if (!track->listIndexScenesBonus.empty())
          track->SetNewScene(track->listIndexScenesBonus.front());
        break;
    }
  }

  float startedAt_ = -1;
  size_t next_ = 0;
};
}  // namespace

bool BootCoinDemo(World& world, std::string& error) {
  if (!BootGame(world, CommandLine::Current(), error)) return false;
  GameObject* tour = GameObject::Create("CoinTour");
  tour->AddComponent<CoinTour>();
  DontDestroyOnLoad(tour);
  return true;
}
