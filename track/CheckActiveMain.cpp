/*
 * Passes the component's own enabling and disabling on to the registry's segment pool, if there is
 * one.
 */
#include "track/CheckActiveMain.h"

#include "state/Modules.h"

void CheckActiveMain::OnEnable() {
  if (GameObject* pool = Modules::poolTerrains.Get()) pool->SetActive(true);
}

void CheckActiveMain::OnDisable() {
  if (GameObject* pool = Modules::poolTerrains.Get()) pool->SetActive(false);
}
