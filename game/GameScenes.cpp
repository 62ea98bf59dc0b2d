#include "game/GameScenes.h"

#include <memory>

#include "content/camera/CameraRig.h"
#include "content/heroes/Heroes.h"
#include "content/heroes/ItemModels.h"
#include "content/pages/HudPlay.h"
#include "content/pages/MenuMain.h"
#include "content/pages/PageLoading.h"
#include "content/pages/PanelCrackGlass.h"
#include "content/pages/PanelShowEatItems.h"
#include "content/pages/dialogs/MesNotEnoughKey.h"
#include "content/pages/dialogs/MesPauseGame.h"
#include "content/pages/dialogs/MesSaveMe.h"
#include "content/pickups/PickupPool.h"
#include "content/pursuer/Pursuer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/CurvedWorld.h"
#include "engine/render/Light.h"
#include "game/GameResources.h"
#include "game/RunEndPanel.h"
#include "game/TrackLoading.h"
#include "pages/PageMainGame.h"
#include "state/LoadDataGame.h"
#include "state/Modules.h"
#include "track/CheckActiveMain.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"

namespace {
std::shared_ptr<TrackContent> loadedContent;
bool restartByItself = false;
// The runner's flight height (HeroController::jumpRocketHeight) plus half its body.
constexpr float kTrailHeight = 21;

void BuildLoading() {
  // First, so that the saved progress is in place before anything else of the scene starts.
  GameObject::Create("LoadDataGame")->AddComponent<LoadDataGame>();
  GameObject* pool = GameObject::Create("PoolTerrains");
  ConfigurePool(*pool->AddComponent<CreatePoolTerrains>(), *loadedContent,
                RegisterSegmentTemplates(*loadedContent));
  Modules::poolTerrains = pool;
  // The sky trail floats where a flying runner's body is: its flight height plus half its height.
  if (!Modules::poolOthers.Get()) Modules::poolOthers = PickupPool::Build(kTrailHeight);
  GameObject::Create("LoadController")->AddComponent<TrackLoading>();
  ShowWaitMoment(PageLoading::Build(nullptr).textWaitMoment.Get());
}

// The other five page containers, each with its "MainCamera"; they fill in as their pages land.
Ref<GameObject> PageContainer(const char* name) {
  GameObject* page = GameObject::Create(name);
  GameObject::Create("MainCamera", page->transform);
  page->SetActive(false);
  return page;
}

void BuildMainPage(GameObject& container, GameObject& cameraObject) {
  auto* page = cameraObject.AddComponent<PageMainGame>();
  page->restartByItself = restartByItself;
  page->enemyLeft = Templates::Find(Pursuer::enemyTemplate);
  page->policeCar = Templates::Find(Pursuer::carTemplate);
  page->containMainGame = &container;
  page->containHeroConstruct = PageContainer("ContainHeroConstruct");
  page->containAchievement = PageContainer("ContainAchievement");
  page->containShopItem = PageContainer("ContainShopItem");
  page->containHighScore = PageContainer("ContainHighScore");
  page->containOpenBox = PageContainer("ContainOpenBox");

  HudPlay hud = HudPlay::Build(container.transform, page);
  page->containUIPlay = hud.containUIPlay;
  page->textCoinPlay = hud.textCoinPlay;
  page->textScorePlay = hud.textScorePlay;
  page->textXPointPlay = hud.textXPointPlay;
  page->textHighScore = hud.textHighScore;
  page->containMesItems = hud.containMesItems;
  page->containButtonBuy = hud.containButtonBuy;
  page->panelHighScoreNow = hud.panelHighScoreNow;
  page->panelGameGuide = hud.panelGameGuide;
  page->panelMissions = hud.panelMissions;
  page->panelChallenge = hud.panelChallenge;
  page->buttonPause = hud.buttonPause;
  page->panelShowBuyItems = hud.panelShowBuyItems;
  Modules::containEffectAddPoint = hud.containEffectAddPoint;
  Modules::panelEffectAddPoint = &HudPlay::PanelEffectAddPoint();
  Modules::panelShowEatItemsLeft = &PanelShowEatItems::Left();
  Modules::panelShowEatItemsRight = &PanelShowEatItems::Right();
  Modules::itemShoeLeft = &ItemModels::ShoeLeft();
  Modules::itemShoeRight = &ItemModels::ShoeRight();
  Modules::itemMagnet = &ItemModels::Magnet();
  Modules::itemRocket = &ItemModels::Rocket();
  Modules::itemCable = &ItemModels::Cable();

  MenuMain menu = MenuMain::Build(container.transform, page);
  page->containUIMenu = menu.containUIMenu;
  page->textTotalSkis = menu.textTotalSkis;
  page->textTotalKeys = menu.textTotalKeys;
  page->parentSkis = menu.parentSkis;
  page->parentKey = menu.parentKey;
  page->menuButtons = menu.menuButtons;
  page->tableLabels = menu.tableLabels;

  page->mesPauseGame = MesPauseGame::Build(container.transform).mesPauseGame;
  page->dialogs = {page->mesPauseGame};
  // Stands in for the result page: the run's end, and the way to the menu or the next run.
  auto* runEnd = GameObject::Create("RunEndPanel")->AddComponent<RunEndPanel>();
  runEnd->panel = PanelRunEnd::Build(container.transform, runEnd);
}

void BuildMain() {
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.70f, 0.84f, 0.97f, 1};
  RenderSettings::fogStartDistance = 90;
  RenderSettings::fogEndDistance = 240;

  GameObject* container = GameObject::Create("ContainMainGame");
  Modules::containMainGame = container;
  container->AddComponent<CheckActiveMain>();

  // The rig's menu animation shows the hero from the front; the run swings it behind.
  GameObject* cameraObject = CameraRig::Build(container->transform);
  auto* camera = cameraObject->GetComponent<Camera>();
  // A sky whose horizon is the fog colour, so the far track fades into it.
  RenderSettings::skybox = std::make_shared<Material>("Sky", Color{0.30f, 0.55f, 0.93f, 1});
  camera->clearFlags = Camera::ClearFlags::Skybox;
  camera->backgroundColor = RenderSettings::fogColor;
  ConfigureController(*cameraObject->AddComponent<TerrainController>(), *loadedContent);
  GameObject* effects = GameObject::Create("ContainEffectAvatar", cameraObject->transform);
  cameraObject->GetComponent<TerrainController>()->containEffectAvatar = effects;

  // The far end of the track bends down out of sight, as on a small round world.
  auto* curve =
      GameObject::Create("CurvedWorld", container->transform)->AddComponent<CurvedWorld>();
  curve->bendY = -1.2f;
  curve->biasY = 12;

  GameObject* light = GameObject::Create("DirectionalLight");
  light->transform->SetEulerAngles({50, -30, 0});
  light->AddComponent<Light>()->intensity = 1.1f;

  Modules::panelFakeCity = GameObject::Create("PanelFakeCity", container->transform);
  // The main page puts the runner on its spot.
  Modules::mainCharacter = Instantiate(*Templates::Find(Heroes::firstHero), container->transform);
  PickupPool::AddMagnets(*Modules::mainCharacter.Get());
  BuildMainPage(*container, *cameraObject);

  // After a crash: the cracked screen under the save-me dialog.
  Modules::panelCrackGlass = PanelCrackGlass::Build(container->transform).panelCrackGlass;
  Modules::mesSaveMeBox = MesSaveMe::Build(container->transform).mesSaveMeBox;
  auto* page = cameraObject->GetComponent<PageMainGame>();
  page->dialogs.push_back(Modules::mesSaveMeBox);
  // When the keys lack for the revival.
  MesNotEnoughKey buyKeys = MesNotEnoughKey::Build(container->transform);
  page->mesNotEnoughKey = buyKeys.mesNotEnoughKey;
  page->textNeedKeys = buyKeys.textNeedKeys;
  page->textTotalKeySave = buyKeys.textTotalKeySave;
  page->dialogs.push_back(buyKeys.mesNotEnoughKey);
}
}  // namespace

void RegisterGameScenes(TrackContent content, bool withoutPlayer) {
  restartByItself = withoutPlayer;
  loadedContent = std::make_shared<TrackContent>(std::move(content));
  SceneManager::Register("Loading", BuildLoading);
  SceneManager::Register("Main", BuildMain);
}
