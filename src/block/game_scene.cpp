/*
 * Builds the block game's objects and hands them to the Manager component, which drives them from
 * its first frame on. Much of the scene starts out of place or inactive: Manager::EffectIn fades
 * the black cover and then slides the board and tray to their resting heights, while SetTxtEnd and
 * SetGuilHand show the captions and the hand when they are needed. The Manager works through the
 * references assigned here, so a part it must control has to be stored in its fields as well as
 * created.
 */
#include "block/game_scene.h"

#include <string>

#include "block/block_automation.h"
#include "block/board_items/items_scene.h"
#include "block/cell.h"
#include "block/cells.h"
#include "block/data.h"
#include "block/manager.h"
#include "block/piece_templates.h"
#include "block/score_and_effect.h"
#include "effects/effect_templates.h"
#include "effects/my_resources.h"
#include "effects/pool_crack.h"
#include "effects/pools.h"
#include "effects/pools_block_end.h"
#include "effects/pools_cell_shadown.h"
#include "effects/pools_sound.h"
#include "effects/shake.h"
#include "platform/camera.h"
#include "platform/skeleton.h"

namespace block {

namespace {

using eng::CreateObject;
using eng::SceneObject;
using eng::Vec3;

// Board art: the cell grid spans 672 of the picture's 712 units.
constexpr float kBoardArtRatio = 712.0f / 672.0f;

// Returns a recipe, not an object: a cell is made under the given parent each time the template is
// called.
eng::Template CellTemplate() {
  return [](SceneObject* parent) {
    auto* o = CreateObject("cell", parent);
    o->AddSprite("cell_empty", {effects::effect_templates::kJewelSize, effects::effect_templates::kJewelSize});
    o->AddMask({effects::effect_templates::kJewelSize, effects::effect_templates::kJewelSize});
    o->AddComponent<block::Cell>();
    return o;
  };
}

// Halfway between the first and last cell centres, so with MATRIX_N 8 it lies 3.5 cell steps from
// B_LEFT and B_BOT. The result is a world position for the board at rest; children of the board
// must subtract BOARD_REST_Y from its y.
Vec3 GridCentre() {
  const float half = 0.5f * static_cast<float>(block::Data::MATRIX_N - 1) * block::Data::DISTANCE_BLOCK;
  return {block::Data::B_LEFT + half, block::Data::B_BOT + half, 0};
}

// The pools receive their templates only after AddComponent has returned, so nothing may be taken
// from a pool before its assignment has run.
void BuildKeepers() {
  CreateObject("MyResources")->AddComponent<effects::MyResources>();
  auto* pools = CreateObject("Pools")->AddComponent<effects::Pools>();
  pools->templates = effects::effect_templates::NamedEffects();
  CreateObject("PoolsCellShadown")->AddComponent<effects::PoolsCellShadown>()->objectTemplate =
      effects::effect_templates::CellShadownTemplate();
  CreateObject("PoolCrack")->AddComponent<effects::PoolCrack>()->objectTemplate =
      effects::effect_templates::CrackTemplate();
  CreateObject("PoolsBlockEnd")->AddComponent<effects::PoolsBlockEnd>()->objectTemplate =
      effects::effect_templates::DeadBlockTemplate();
  effects::PoolsSound::Ensure();
  block::board_items_scene::BuildKeepers();  // bombs, rockets and their fliers, extra-time markers
}

SceneObject* BuildBoard(block::Manager* manager) {
  // The board rests at y 1.1; its cells object sits 1.1 lower, so that at rest cell (i, j) is
  // at MatrixToPos(i, j).
  auto* board = CreateObject("Board");
  // Starts at the out position; Manager::EffectIn moves it to BOARD_REST_Y, and all children
  // travel with it.
  board->SetPosition({0, block::Manager::BOARD_OUT_Y, 0});
  const Vec3 centre = GridCentre();
  // The picture is wider than the grid by 712 / 672, about 6 percent, which leaves the frame
  // outside the cells.
  const float side = static_cast<float>(block::Data::MATRIX_N) * block::Data::DISTANCE_BLOCK * kBoardArtRatio;
  auto* bg = CreateObject("BoardBackdrop", board);
  bg->SetLocalPosition({centre.x, centre.y - block::Manager::BOARD_REST_Y, 1.0f});
  // Any size other than 10 gets the 8-cell picture, so another board size needs its own art here.
  bg->AddSprite(block::Data::MATRIX_N == 10 ? "board_bg_10" : "board_bg_8", {side, side});

  auto* cellsObj = CreateObject("Cells", board);
  cellsObj->SetLocalPosition({0, -block::Manager::BOARD_REST_Y, 0});
  cellsObj->AddComponent<block::Cells>()->cellTemplate = CellTemplate();

  // The decorations sit on the frame's top-left and bottom-right corners.
  const float edge = 0.5f * side - 0.12f;
  auto* top = CreateObject("DecorationTop", board);
  top->SetLocalPosition({centre.x - edge, centre.y - block::Manager::BOARD_REST_Y + edge, -0.5f});
  manager->decorationTop = top->AddComponent<eng::SkeletonPlayer>("deco_top");
  auto* bottom = CreateObject("DecorationBottom", board);
  bottom->SetLocalPosition({centre.x + edge, centre.y - block::Manager::BOARD_REST_Y - edge, -0.5f});
  manager->decorationBottom = bottom->AddComponent<eng::SkeletonPlayer>("deco_bottom");

  // The bomb mode's extra layer (its content comes with the special pieces).
  auto* boom = CreateObject("BoomLayer", board);
  // Manager::OnFirstFrame switches this on only when the mode's rules have bombs.
  boom->SetActive(false);
  manager->boomLayer = boom;
  block::board_items_scene::FillBoomLayer(boom);
  return board;
}

// Manager::CreateBlock makes the pieces children of this object, so they slide in with the tray.
SceneObject* BuildTray() {
  auto* bot = CreateObject("Bot");
  bot->SetPosition({0, block::Manager::BOT_OUT_Y, 0});
  auto* bg = CreateObject("TrayBackdrop", bot);
  bg->SetLocalPosition({0, 0, 1.0f});
  bg->AddSprite("tray_bg", {7.2f, 2.3f});
  return bot;
}

SceneObject* BuildHand() {
  auto* hand = CreateObject("GuidHand");
  // The glove's fingertip (54, 16 of its 200 x 240 picture) is the hand's position.
  auto* picture = CreateObject("HandPicture", hand);
  // At 200 pixels to the unit the fingertip is 46 pixels left of the picture's centre and 104
  // above it, that is 0.23 and 0.52 units. Moving the picture the opposite way puts the tip on the
  // parent's origin.
  picture->SetLocalPosition({0.23f, -0.52f, 0});
  picture->AddSprite("hand", {1.0f, 1.2f}).order = 10;
  // The same point as the start of the first step's path in manager.cpp; SetGuilHand sets the
  // position again whenever it shows the hand.
  hand->SetPosition({0, -4.49f, -3.3f});
  hand->SetActive(false);
  return hand;
}

void BuildScoreAndEffect() {
  auto* root = CreateObject("ScoreAndEffect");
  auto* sae = root->AddComponent<block::ScoreAndEffect>();
  for (int c = 0; c < 6; ++c) {
    auto* label = CreateObject("Score " + std::to_string(c), root);
    label->AddSprite("score_label_bg_" + std::to_string(c), {1.5f, 0.69f}).order = 20;
    auto* text = CreateObject("Text", label);
    text->SetLocalPosition({0, 0.02f, -0.01f});
    auto& t = text->AddText("0", 0.42f);
    t.order = 21;
    t.outline = eng::Color(0.1f, 0.05f, 0.2f, 0.8f);
    // Zero scale and inactive: both have to change before a label can be seen.
    label->SetLocalScale(0.0f);
    label->SetActive(false);
    sae->scores[static_cast<size_t>(c)] = label;
    // A plain pointer to the label's own text, valid only while that label exists.
    sae->txtScores[static_cast<size_t>(c)] = &t;
  }
  for (int k = 1; k <= 5; ++k) sae->effects.push_back("praise_" + std::to_string(k));
  auto* caption = CreateObject("Effect", root);
  sae->sprEffect = &caption->AddSprite("praise_1", {1.8f, 0.8f});
  sae->sprEffect->order = 22;
  caption->SetLocalScale(0.0f);
  caption->SetActive(false);
  sae->effect = caption;
}

}  // namespace

void BuildGameScene() {
  effects::effect_templates::RegisterSkeletons();
  block::block_automation::Register();

  auto* bgObj = CreateObject("GameBackground");
  bgObj->SetPosition({0, 0, 20.0f});
  bgObj->AddSprite("game_bg", {eng::camera::kViewWidth, eng::camera::kViewHeight});

  // Shaking moves this rig, and the camera with it.
  CreateObject("CameraRig")->AddComponent<effects::Shake>();
  BuildKeepers();

  auto* managerObj = CreateObject("Manager");
  block::Manager* manager = managerObj->AddComponent<block::Manager>();
  // The position in this list is the piece id: CreateBlock indexes templates with it, and saved
  // games store it. Reordering the loaded shapes would turn saved pieces into different ones.
  for (const auto& shape : block::piece_templates::Load())
    manager->templates.push_back(block::piece_templates::Build(shape));
  // Manager::HandleTouch casts its ray against this layer alone, so anything it should pick up or
  // press must be on it.
  manager->layerMask = eng::LayerBit(eng::layers::Block);
  manager->board = BuildBoard(manager);
  manager->bot = BuildTray();
  manager->guid_hand = BuildHand();
  BuildScoreAndEffect();

  auto* end = CreateObject("SpriteEnd");
  end->SetPosition({0, 0.8f, -6.0f});
  // Picture and size are placeholders until SetTxtEnd picks the caption for how the game ended.
  end->AddSprite("caption_no_moves", {3.4f, 1.67f}).order = 30;
  end->SetActive(false);
  manager->spriteEnd = end;

  // The tutorial's words, in the strip between the score and the board: over the board they
  // would hide the first step's target, which reaches the top row.
  auto* caption = CreateObject("HelpCaption");
  caption->SetPosition({0, block::Manager::BOARD_REST_Y + 3.55f, -6.5f});
  caption->AddSprite("leaderboard_row", {6.3f, 0.54f}).tint = eng::Color(0.08f, 0.06f, 0.24f, 0.9f);
  // SetCaption in manager.cpp finds this child by name; under another name the caption would never
  // get its words.
  auto* words = eng::CreateObject("HelpCaptionText", caption);
  words->SetLocalPosition({0, 0, -0.01f});
  // The size matches kSize in SetCaption, which shrinks longer lines to 5.8 units so they stay
  // inside the 6.3-unit plate.
  eng::Text& t = words->AddText("", 0.34f);
  t.outline = eng::Color(0.05f, 0.03f, 0.15f, 1.0f);
  t.order = 31;
  caption->SetActive(false);
  manager->helpCaption = caption;

  auto* black = CreateObject("BlackOut");
  // Nearer than the captions at -6 and -6.5. The extra 0.4 in each dimension reaches 0.2 units
  // past every edge of the view.
  black->SetPosition({0, 0, -9.0f});
  black->AddSprite("game_bg", {eng::camera::kViewWidth + 0.4f, eng::camera::kViewHeight + 0.4f}).tint =
      eng::Color::Black();
  manager->blackOut = black;

  // The HUD and the panels, with the settings button on the layer the controller hit-tests.
}

}  // namespace block
