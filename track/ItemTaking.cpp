/*
 * Adds one to the run's coin count and rewrites the counter label when there is one.
 */
#include "track/ItemTaking.h"

#include <string>

#include "state/Modules.h"

void ItemTaking::CountCoin() {
  ++Modules::coinPlayer;
  if (Label* label = Modules::textCoinPlay.Get()) label->text = std::to_string(Modules::coinPlayer);
}
