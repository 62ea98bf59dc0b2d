#pragma once
// The in-run display: the coin counter (with its coin) in the top-left corner and the score in
// the top-right, each on a drawn plate so it reads on any theme; the pause button between them;
// the multiplier under the score with the floating plus-points above it; the score to beat under
// the coins; the missions and challenge panels; the holder of the power-up timer panels; the item
// buttons at the bottom left; the guide in the lower middle. All of it sits inside the screen's
// safe area. With a page, a full-screen touch area under everything sends the raw pointer to its
// InputButtonDown, InputButtonStay and InputButtonUp. Built under the main page's container; the
// page hands the handles on.

#include "content/pages/PageArt.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class Component;
class GameObject;
class Transform;

struct HudPlay {
  Ref<GameObject> containUIPlay;
  Ref<Label> textCoinPlay, textScorePlay, textXPointPlay, textHighScore;
  Ref<GameObject> containMesItems, containButtonBuy, panelHighScoreNow, panelGameGuide,
      panelMissions, panelChallenge;
  // Where the floating plus-points label rises, under the multiplier.
  Ref<GameObject> containEffectAddPoint;
  // The floating "+N" label, with its text in the child "TextXPoint".
  static const Template& PanelEffectAddPoint();
  Ref<Button> buttonPause;
  // One in-run item button: a ButtonItemBuy with "Icon", "Number" and "IconLock".
  const Template* panelShowBuyItems = nullptr;

  static HudPlay Build(Transform* parent, Component* page = nullptr);
};
