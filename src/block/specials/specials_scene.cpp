/*
 * Creates the three keeper objects of the special pieces, without a parent, and hands each the
 * templates it builds from, after registering the specials' automation.
 */
#include "block/specials/specials_scene.h"

#include "block/specials/bomb.h"
#include "block/specials/rocket.h"
#include "block/specials/special_templates.h"
#include "block/specials/specials_automation.h"
#include "block/specials/time_add.h"

namespace specials_scene {

void BuildKeepers() {
  specials_automation::Register();
  // The template is set once AddComponent has returned, so keeper code that runs during
  // AddComponent cannot use it yet.
  eng::CreateObject("PoolsBomb")->AddComponent<PoolsBomb>()->bombTemplate = special_templates::BombTemplate();
  auto* rockets = eng::CreateObject("PoolsRocket")->AddComponent<PoolsRocket>();
  rockets->rocketTemplate = special_templates::RocketTemplate();
  rockets->flyTemplate = special_templates::RocketFlyTemplate();
  eng::CreateObject("PoolAddTime")->AddComponent<PoolAddTime>()->addTimeTemplate =
      special_templates::TimeAddTemplate();
}

}  // namespace specials_scene
