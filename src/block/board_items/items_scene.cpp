/*
 * Creates the scene objects the special pieces depend on: the keepers, each given its templates,
 * and the pulsing frame of bomb mode.
 */
#include "block/board_items/items_scene.h"

#include "block/board_items/bomb.h"
#include "block/board_items/item_templates.h"
#include "block/board_items/items_automation.h"
#include "block/board_items/rocket.h"
#include "block/board_items/time_add.h"
#include "block/data.h"
#include "block/manager.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace block {

namespace board_items_scene {

// Each template is set right after its keeper is made, because PlaceCopy returns nullptr while the
// template is empty.
void BuildKeepers() {
  specials_automation::Register();
  eng::CreateObject("PoolsBomb")->AddComponent<PoolsBomb>()->bombTemplate = special_templates::BombTemplate();
  auto* rockets = eng::CreateObject("PoolsRocket")->AddComponent<PoolsRocket>();
  rockets->rocketTemplate = special_templates::RocketTemplate();
  rockets->flyTemplate = special_templates::RocketFlyTemplate();
  eng::CreateObject("PoolAddTime")->AddComponent<PoolAddTime>()->addTimeTemplate = special_templates::TimeAddTemplate();
}

void FillBoomLayer(eng::SceneObject* boomLayer) {
  // Only bomb mode shows the layer; elsewhere it would only keep an endless pulse running.
  if (!boomLayer || !Data::Rules().bombs) return;
  // Laid over the board's frame picture, whose cell grid spans 672 of its 712 units.
  const float half = 0.5f * static_cast<float>(Data::MATRIX_N - 1) * Data::DISTANCE_BLOCK;
  // Scales the picture so that its inner grid, not its outer edge, matches the cells: a grid 6.72
  // wide needs a picture 7.12 wide.
  const float side = static_cast<float>(Data::MATRIX_N) * Data::DISTANCE_BLOCK * 712.0f / 672.0f;
  auto* frame = eng::CreateObject("BoomFrame", boomLayer);
  // B_LEFT and B_BOT are the centres of the first column and row, so adding half reaches the
  // board's middle; with 8 cells that is 3.5 cell steps.
  frame->SetLocalPosition({Data::B_LEFT + half, Data::B_BOT + half - Manager::BOARD_REST_Y, 0.9f});
  frame->AddSprite("boom_frame", {side, side}).order = 1;
  // Fades to 0.55 and back, 0.9 s each way, without end.
  eng::tw::Fade(frame, 0.55f, 0.9f)
      .SetEase(eng::tw::Ease::InOutSine)
      .SetLoops(-1, eng::tw::LoopType::Yoyo)
      .SetStepRate(eng::tw::kPulseStepRate);
}

}  // namespace board_items_scene

}  // namespace block
