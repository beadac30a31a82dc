#include "block_ui/menu_scene.h"

#include <functional>
#include <string>
#include <vector>

#include "block/data.h"
#include "block_ui/automation_fields.h"
#include "block_ui/menu.h"
#include "block_ui/menu_layout.h"
#include "block_ui/panel_art.h"
#include "block_ui/presentation/hudfps.h"
#include "block_ui/scene_fade.h"
#include "block_ui/setting_panel.h"
#include "block_ui/ui_hooks.h"
#include "block_ui/ui_kit.h"
#include "platform/camera.h"
#include "rules/mode_table.h"

namespace block_ui {

namespace {

namespace L = menu_layout;

// A mode tile: the tile picture with the mode's name written in its name strip.
eng::SceneObject* MakeModeTile(eng::SceneObject* parent, const std::string& name, const std::string& tile,
                               const std::string& word, eng::Vec3 pos, std::function<void()> onClick) {
  widgets::ButtonLook look;
  look.image = tile;
  look.size = {L::kTileSize, L::kTileSize};
  look.label = word;
  look.labelSize = L::kTileSize * 0.13f;
  look.labelOffset = {0, -L::kTileSize * 0.29f};
  return MakeButton(parent, name, look, pos, std::move(onClick));
}

// A translucent band across the screen, dark at the screen's edge (top or bottom) and fading
// towards the middle.
enum class Edge { Top, Bottom };
eng::SceneObject* MakeBar(eng::SceneObject* parent, const std::string& name, float y, Edge edge) {
  eng::SceneObject* bar = MakeNode(parent, name, {0, y, 0.5f});
  // The band keeps its solid side on the bar's outer edge and reaches past the inner one.
  const float inward = (L::kBandHeight - L::kBarHeight) * 0.5f;
  // The band is 210 canvas pixels high and the bar 160, so a shift of 25 pixels, about 0.33 units,
  // lines up their outer edges and leaves the whole excess on the inner side.
  const float bandY = edge == Edge::Top ? -inward : inward;
  eng::SceneObject* band = MakePicture(bar, name + "Band", "menu_band", {eng::camera::kViewWidth, L::kBandHeight},
                                       {0, bandY, 0});
  // The picture has its solid side at the top, so the bottom bar uses it upside down.
  if (edge == Edge::Bottom) band->SetLocalRotation(180);
  band->sprite()->tint = eng::Color(0.03f, 0.02f, 0.15f, 0.35f);
  return bar;
}

}  // namespace

void BuildMenuScene() {
  RegisterBlockUiAutomation();
  HUDFPS::EnsureIfEnabled();  // the frame-rate overlay, when the settings ask for it
  eng::SceneObject* root = MakeNode(nullptr, "MenuRoot", {0, 0, 0});
  MakePicture(root, "MenuBackground", "menu_bg", {eng::camera::kViewWidth, eng::camera::kViewHeight}, {0, 0, 5});

  auto* menu = root->AddComponent<Menu>();
  auto onMenu = [](auto op) {
    return [op] {
      if (Menu::instance) op(*Menu::instance);
    };
  };
  auto gotoGame = [&](rules::Mode mode) { return onMenu([mode](Menu& m) { m.GotoGame(mode); }); };

  eng::SceneObject* top = MakeBar(root, "MenuTop", L::TopY(0), Edge::Top);
  // The player's name on its plate, in front of the backdrop's corner jewel.
  MakePicture(top, "PlayerPlate", "name_plate", {3.0f, 0.75f}, {-1.95f, -0.1f, -0.04f});
  menu->playerName = MakeLabel(top, "PlayerName", "", L::kNameSize, {L::kNameX, -0.11f, -0.05f}, palette::kText,
                               eng::Align::Left);
  eng::SceneObject* share = MakeRoundButton(top, "ShareClick", "icon_share", {2.75f, -0.1f, -0.05f},
                                            onMenu([](Menu& m) { m.ShareClick(); }), {0.95f, 0.95f});
  eng::SceneObject* bottom = MakeBar(root, "MenuBottom", L::BottomY(-160), Edge::Bottom);

  const float z = -0.1f;
  eng::SceneObject* title = MakePicture(root, "Title", "title_logo", {5.8f, 5.8f * 304 / 1112}, {0, L::kTitleY, z});
  std::vector<eng::SceneObject*> tiles;
  for (const rules::ModeRow& m : rules::AllModes()) {
    const rules::MenuTile& t = m.tile;
    tiles.push_back(MakeModeTile(root, std::string(t.object), std::string(t.picture), std::string(t.word),
                                 {L::FromAnchored(t.x), t.y, z}, gotoGame(m.mode)));
  }
  eng::SceneObject* bSudoku = MakeModeTile(root, "sudokuGame", "mode_sudoku", "SUDOKU",
                                           {L::FromAnchored(155), L::kSecondRowY, z},
                                           onMenu([](Menu& m) { m.OnSudokuClick(); }));

  // The leaderboard button opens the same leaderboard as the pause panel's rank button.
  eng::SceneObject* rank = MakeRoundButton(bottom, "buttonRank", "icon_rank", {-1.9f, 0.05f, -0.05f},
                                           [] { UiHooksInstance().leaderboardRequest(2); }, {1.15f, 1.15f});
  eng::SceneObject* rate = MakeRoundButton(bottom, "buttonRate", "icon_rate", {0, 0.05f, -0.05f},
                                           onMenu([](Menu& m) { m.RateClick(); }), {1.15f, 1.15f});
  eng::SceneObject* setting = MakeRoundButton(bottom, "buttonSetting", "icon_settings", {1.9f, 0.05f, -0.05f},
                                              onMenu([](Menu& m) { m.SettingClick(); }), {1.15f, 1.15f});

  BuildSettingPanel(root, SettingPanelKind::Menu);

  menu->top = top;
  menu->bottom = bottom;
  menu->title = title;
  for (eng::SceneObject* t : tiles) menu->modeTiles.emplace_back(t);
  menu->sudokuGame = bSudoku;
  menu->buttonRank = rank;
  menu->buttonRate = rate;
  menu->buttonSetting = setting;
  menu->buttonShare = share;
  menu->blackIn = MakeBlackOverlay(root, "blackIn");
  // Everything starts small and grows in with the entrance.
  for (eng::SceneObject* t : tiles) t->SetLocalScale(0.0f);
  for (eng::SceneObject* o : {title, bSudoku, rank, rate, setting, share}) o->SetLocalScale(0.0f);
}

}  // namespace block_ui
