#pragma once
// The save-me dialog after a crash: the key price of a revival (2 to the number of revivals
// already bought in the run), the keys owned and a ring that empties over timeCooldown seconds.
// The save button revives through Modules::HandleReborn; a tap outside the box, or the ring
// running out, ends the run. Without enough keys the not-enough-keys dialog takes over when the
// scene has one, else the run ends.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"

class MessageSaveMe : public Component {
 public:
  Ref<Picture> iconCooldown;
  Ref<Label> textKey;       // the price
  Ref<Label> totalTextKey;  // keys owned
  int timeCooldown = 5;     // seconds the offer stands
  bool mesShow = false;     // counting down
  int totalTime = 0;        // physics steps of the offer
  int tunTime = 0;          // steps elapsed
  Ref<GameObject> butShareVideo;
  Ref<Label> textSaveMe, textButUpVideo;

  void StartShowMessage();
  void ButtonSaveMeClick();
  void PanelOutsideClick();
  void DeactiveBox();
  void FixedUpdate() override;
  const MethodTable& Methods() const override;
  // No revival: the run ends (or the first bonus shows) and the cracked screen goes away.
  static void DeclineRevival();

 private:
  void Close();
  void Decline();
};
