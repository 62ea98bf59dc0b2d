#include "game/CoinDemo.h"

#include <iterator>

#include "content/pickups/PickupModels.h"
#include "content/pickups/PickupObjects.h"
#include "engine/app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "game/Boot.h"
#include "pages/PageMainGame.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "track/ItemInformation.h"
#include "track/TerrainController.h"

namespace {
constexpr float kMenuWait = 1;

enum class Step { Kinds, Letters, Resume, Forest, Canyon, Magnet, Sky };
struct TourStep {
  float at;  // seconds into the run
  Step step;
};
constexpr TourStep kTour[] = {{3, Step::Kinds},  {5, Step::Letters}, {7, Step::Resume},
                              {9, Step::Forest}, {17, Step::Canyon}, {25, Step::Magnet},
                              {35, Step::Sky}};
constexpr int kKinds = 20;

// Looks stood still in rows ahead of the runner, from z = near on: `across` to a row, `spacing`
// apart and centred on the runner's lane, which the camera follows.
class Lineup {
 public:
  Lineup(int across, float spacing, float centreX, float near)
      : across_(across), spacing_(spacing), centreX_(centreX), near_(near) {
    root_ = GameObject::Create("PickupLineup");
  }
  Transform* Next(float y) {
    int row = placed_ / across_, column = placed_ % across_;
    ++placed_;
    float x = centreX_ + spacing_ * (static_cast<float>(column) - 0.5f * (across_ - 1));
    GameObject* spot = GameObject::Create("Spot", root_->transform);
    spot->transform->SetPosition({x, y, near_ + 5.0f * static_cast<float>(row)});
    return spot->transform;
  }
  GameObject* root() const { return root_; }

 private:
  GameObject* root_;
  int across_, placed_ = 0;
  float spacing_, centreX_, near_;
};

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

  // The track is held while a lineup stands: its looks stay where they are, out of reach.
  void ShowLineup(Step step, float runnerX) {
    if (lineup_) Destroy(lineup_);
    if (heldSpeed_ < 0) heldSpeed_ = Modules::speedGame;
    Modules::speedGame = 0;
    if (step == Step::Kinds) {
      Lineup rows(3, 4, runnerX, 9);
      for (int k = 0; k < kKinds; ++k) {
        TypeItems kind = static_cast<TypeItems>(k);
        if (!PickupModels::Look(kind)) continue;  // the invisible gates and markers
        Transform* spot = rows.Next(PickupObjects::GroundHeight(kind));
        // The look only: a pickup record or trigger here could be taken or pulled.
        GameObject* pickup = PickupObjects::Build(spot, kind);
        Destroy(pickup->GetComponent<ItemInformation>());
        Destroy(pickup->GetComponent<SphereCollider>());
      }
      lineup_ = rows.root();
      return;
    }
    Lineup rows(5, 2.5f, runnerX, 9);
    for (char c = 'A'; c <= 'Z'; ++c) Instantiate(*PickupObjects::LetterModel(c), rows.Next(1));
    for (int k = 0; k < PickupModels::kMissionKinds; ++k)
      Instantiate(*PickupObjects::MissionModel(k), rows.Next(1));
    lineup_ = rows.root();
  }

  void Take(Step step, HeroController& hero) {
    TerrainController* track = TerrainController::Main();
    if (!track) return;
    const std::vector<int>& normal = track->listIndexScenesNormal;
    switch (step) {
      case Step::Kinds:
      case Step::Letters:
        ShowLineup(step, hero.transform->position().x);
        break;
      case Step::Resume:
        if (lineup_) Destroy(lineup_);
        lineup_ = nullptr;
        Modules::speedGame = heldSpeed_;
        break;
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

  float startedAt_ = -1, heldSpeed_ = -1;
  size_t next_ = 0;
  GameObject* lineup_ = nullptr;
};
}  // namespace

bool BootCoinDemo(World& world, std::string& error) {
  if (!BootGame(world, CommandLine::Current(), error)) return false;
  GameObject* tour = GameObject::Create("CoinTour");
  tour->AddComponent<CoinTour>();
  DontDestroyOnLoad(tour);
  return true;
}
