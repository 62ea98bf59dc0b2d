#include "runner/PanelShowUseItem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "state/Modules.h"

bool PanelShowUseItem::IsShown(TypeItems kind) {
  GameObject* container = Modules::containMesItems.Get();
  if (!container) return false;
  std::vector<PanelShowUseItem*> panels;
  container->GetComponentsInChildren(panels);  // shown ones only
  for (const PanelShowUseItem* panel : panels)
    if (panel->codeItemNow == kind) return true;
  return false;
}
