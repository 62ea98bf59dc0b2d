#pragma once
// A board's record, on the root of its model: the id it is saved and sold under, its price, the
// entry of its note in the language tables and the sale badge.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Picture.h"

class SkisController : public Component {
 public:
  std::string idSkis = "001";
  float costSkis = 10000;
  int noteSkis = 0;
  SpritePtr iconSale;
};
