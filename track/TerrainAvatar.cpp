// The effect shown when a target score is beaten, and the download of the next target's picture.

#include <algorithm>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "localisation/LanguageLabel.h"
#include "state/Modules.h"
#include "track/ChildComponent.h"
#include "track/TerrainController.h"
#include "track/TrackSeams.h"

void TerrainController::CreateEffectAvatar(const SpritePtr& sprite, std::string_view text) {
  if (Time::time - oldTimeEffect < 0.2f) return;
  oldTimeEffect = Time::time;
  if (!effectAvatar) return;
  GameObject* effect = Instantiate(*effectAvatar, Vector3::zero(), Quaternion::identity());
  if (GameObject* parent = containEffectAvatar.Get())
    effect->transform->SetParent(parent->transform, false);
  if (auto* avatar = ChildComponent<Picture>(*effect, "Avatar")) avatar->sprite = sprite;
  // A rival's name, or the high-score text: shown as it is either way.
  if (auto* label = ChildComponent<Label>(*effect, "TextHighScore")) ShowOutsideText(*label, text);
  Destroy(effect, 1);
}

Routine TerrainController::LoadImage(std::string url) {
  if (Time::time - oldTimeLoad < 0.2f) co_return;
  oldTimeLoad = Time::time;
  std::shared_ptr<PictureRequest> request = PictureRequests::Start(url);
  while (!request->isDone && request->error.empty()) co_await WaitForSeconds{0.1f};
  if (!request->error.empty() || url == "Null" || request->picture.empty()) co_return;
  GameObject* panel = Modules::panelHighScoreNow.Get();
  Picture* avatar = panel ? ChildComponent<Picture>(*panel, "Avatar") : nullptr;
  if (!avatar) co_return;
  // The avatar shows at most the lower-left 128 x 128 pixels of the picture.
  float w = static_cast<float>(std::min(request->picture.width, 128));
  float h = static_cast<float>(std::min(request->picture.height, 128));
  SpritePtr picture = Sprite::Whole(std::make_shared<Texture>(std::move(request->picture)), url);
  picture->region = {0, 0, w, h};
  picture->pivot = {0, 0};
  avatar->sprite = picture;
}
