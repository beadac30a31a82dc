#include "block_ui/menu.h"

#include "block/data.h"
#include "block/hooks.h"
#include "block/panel_keys.h"
#include "block_ui/menu_layout.h"
#include "block_ui/setting.h"
#include "effects/music_manager.h"
#include "platform/app.h"
#include "platform/back_key.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/services.h"
#include "platform/singleton.h"
#include "platform/tween.h"
#include "widgets/text_fit.h"

namespace block_ui {

namespace {

using eng::tw::Ease;

// One grow of the entrance: from nothing to full size after `delay`, in `seconds`.
void Grow(const eng::ObjRef& ref, float delay, float seconds, Ease ease = Ease::OutBack) {
  eng::SceneObject* o = ref.get();
  if (!o) return;
  o->SetLocalScale(0.0f);
  eng::tw::Scale(o, 1.0f, seconds).SetDelay(delay).SetEase(ease).SetRealtime();
}

void Shrink(const eng::ObjRef& ref, float delay, float seconds) {
  eng::SceneObject* o = ref.get();
  if (!o) return;
  eng::tw::Scale(o, 0.0f, seconds).SetDelay(delay).SetEase(Ease::InBack).SetRealtime();
}

void MoveX(const eng::ObjRef& ref, float anchoredX, float delay, float seconds, Ease ease) {
  eng::SceneObject* o = ref.get();
  if (!o) return;
  eng::tw::LocalMoveX(o, block_ui::menu_layout::FromAnchored(anchoredX), seconds)
      .SetDelay(delay)
      .SetEase(ease)
      .SetRealtime();
}

// When a round button grows in with the entrance and how long it takes to shrink away on the
// way out. (The mode tiles take theirs from the mode table.)
struct Beat {
  eng::ObjRef Menu::*button;
  float growDelay, growSeconds, shrinkSeconds;
};

// The Sudoku's tile comes and goes with the modes opened by finishing the tutorial.
constexpr Beat kSudokuTile{&Menu::sudokuGame, 0.5f, 0.8f, 0.6f};

// The round buttons along the bottom.
constexpr Beat kFooter[] = {
    {&Menu::buttonRank, 0.8f, 0.3f, 0.6f},
    {&Menu::buttonRate, 1.0f, 0.3f, 0.6f},
    {&Menu::buttonSetting, 1.4f, 0.3f, 0.6f},
    {&Menu::buttonShare, 1.2f, 0.3f, 0.6f},
};

}  // namespace

eng::SceneObject* Menu::TileOf(rules::Mode mode) const {
  const size_t k = rules::IndexOf(mode);
  return k < modeTiles.size() ? modeTiles[k].get() : nullptr;
}

void Menu::OnCreate() {
  if (!RegisterInstance(this, instance)) return;
  // Every return to the menu reads the settings, the tutorial progress and the tips again.
  block::Data::InitStatic();
  // A fresh menu has no panel open, whatever the game scene left behind (home from the pause
  // panel leaves its id): the back key must quit, not close a panel that is not there.
  block::ClosePanels();
  // The scene's answer to the back key, under every open panel.
  eng::back_key::Open(
      this, block::Data::POPUP_NONE,
      [] {
        eng::app::Quit();
        return eng::back_key::Answer::Closes;
      },
      eng::back_key::Layer::Scene);
}

void Menu::OnDestroyed() {
  eng::back_key::Close(this);
  UnregisterInstance(this, instance);
}

void Menu::OnFirstFrame() {
  ShowPlayerName();
  if (block::Data::isMusic == 1 && !effects::BackgroundMusicPlaying()) effects::PlayBackgroundMusic(1.0f);
  isEndEffect = false;
  EffectIn();
  eng::app::SetTargetFrameRate(60);
  eng::service::Ads().HideBanner();
}

void Menu::OnFrame() {
  if (eng::input::BackPressed()) eng::back_key::Offer();  // the front-most panel, else quit
  ShowPlayerName();
}

// A rename in the leaderboard opened from this menu shows on the plate at once. A long name
// (the rename field takes 14 letters) shrinks, then ends in an ellipsis, to stay on the plate.
void Menu::ShowPlayerName() {
  eng::SceneObject* label = playerName.get();
  if (!label || !label->text() || shownName_ == block::Data::namePlayer) return;
  namespace L = block_ui::menu_layout;
  const widgets::FittedText fit = widgets::FitText(block::Data::namePlayer, {L::kNameSize, L::kNameRoom},
                                                   label->text()->bold);
  shownName_ = block::Data::namePlayer;
  label->text()->text = fit.text;
  label->text()->size = fit.size;
}

void Menu::EffectIn() {
  namespace L = block_ui::menu_layout;
  if (auto* t = top.get()) {
    t->SetLocalPosition({0, L::TopY(0), t->LocalPosition().z});
    eng::tw::LocalMoveY(t, L::TopY(-160), 0.5f).SetDelay(0.2f).SetRealtime();
  }
  if (auto* b = bottom.get()) {
    b->SetLocalPosition({0, L::BottomY(-160), b->LocalPosition().z});
    eng::tw::LocalMoveY(b, L::BottomY(0), 0.3f).SetDelay(0.2f).SetRealtime();
  }
  Grow(title, 0.3f, 0.8f);

  // Before the tutorial ends only the tutorial's mode is there, centred; then every mode.
  const bool allModes = block::Data::countHelp > 0;
  const auto modes = rules::AllModes();
  for (size_t k = 0; k < modes.size() && k < modeTiles.size(); ++k) {
    const rules::MenuTile& t = modes[k].tile;
    eng::SceneObject* o = modeTiles[k].get();
    if (!o) continue;
    const float z = o->LocalPosition().z;
    if (t.beforeTutorial) {
      o->SetLocalPosition(allModes ? eng::Vec3{L::FromAnchored(t.x), t.y, z} : eng::Vec3{0, 0, z});
      continue;
    }
    o->SetActive(allModes);
    if (allModes && t.slides) o->SetLocalPosition({L::FromAnchored(t.edgeX), t.y, z});
  }
  if (auto* o = sudokuGame.get()) o->SetActive(allModes);
  for (size_t k = 0; k < modes.size() && k < modeTiles.size(); ++k) {
    const rules::MenuTile& t = modes[k].tile;
    if (!allModes && !t.beforeTutorial) continue;
    Grow(modeTiles[k], t.growDelay, t.growSeconds);
    if (t.slides) MoveX(modeTiles[k], t.x, 0.9f, 0.6f, Ease::Default);  // in from the edge while it grows
  }
  if (allModes) Grow(sudokuGame, kSudokuTile.growDelay, kSudokuTile.growSeconds);
  for (const Beat& b : kFooter) Grow(this->*b.button, b.growDelay, b.growSeconds);
  eng::tw::DelayedCall(&object(), END_EFFECT_SECONDS, [this] { isEndEffect = true; });
}

void Menu::EffectOut() {
  namespace L = block_ui::menu_layout;
  for (const Beat& b : kFooter) Shrink(this->*b.button, 0, b.shrinkSeconds);
  const bool allModes = block::Data::countHelp > 0;
  const auto modes = rules::AllModes();
  // The chosen mode's tile leaves last, where it stands, with the table's latest exit (the
  // player sees the mode they picked go in); every other tile leaves at once as its row says.
  const rules::MenuTile* last = nullptr;
  for (const auto& m : modes)
    if (!last || m.tile.shrinkDelay > last->shrinkDelay) last = &m.tile;
  for (size_t k = 0; k < modes.size() && k < modeTiles.size(); ++k) {
    const rules::MenuTile& t = modes[k].tile;
    if (!allModes && !t.beforeTutorial) continue;
    if (modes[k].mode == block::Data::idTypeGame && last) {
      Shrink(modeTiles[k], last->shrinkDelay, last->shrinkSeconds);
      continue;
    }
    Shrink(modeTiles[k], 0, t.shrinkSeconds);
    if (t.slides) MoveX(modeTiles[k], t.edgeX, 0, t.shrinkSeconds, Ease::Default);
  }
  if (allModes) Shrink(sudokuGame, 0, kSudokuTile.shrinkSeconds);
  Shrink(title, 0.4f, 1.0f);
  eng::ObjRef fade = blackIn;
  eng::tw::DelayedCall(&object(), FADE_DELAY, [fade] {
    eng::SceneObject* b = fade.get();
    if (!b) {
      eng::scenes::Load("Game");
      return;
    }
    b->SetActive(true);
    if (b->sprite()) b->sprite()->tint.a = 0;
    eng::tw::Fade(b, 1.0f, 0.5f).SetRealtime().OnComplete([] { eng::scenes::Load("Game"); });
  });
}

void Menu::GotoGame(rules::Mode mode) {
  if (isEndEffect) {
    isEndEffect = false;  // further presses do nothing
    block::Data::idTypeGame = mode;
    block::Data::Init();
    eng::tw::DelayedCall(&object(), OUT_DELAY, [this] { EffectOut(); });
  }
  eng::log::Info(std::to_string(rules::Stored(mode)));
  eng::service::Analytics().RegisterEventBet(std::string(rules::Row(mode).analyticsEvent), 1);
}

void Menu::OnSudokuClick() {
  eng::scenes::Load("Sudoku");
  eng::service::Analytics().RegisterEventBet("SudokuPlayed", 1);
}

void Menu::SettingClick() {
  block::OpenPanel(block::Data::POPUP_PAUSE, [] {
    if (Setting::instance) Setting::instance->ResumeButton();
  });
  if (Setting::instance) Setting::instance->SetActive(true);
}

void Menu::RateClick() { eng::service::Review().RequestReview(); }
void Menu::ShareClick() { eng::service::Sharing().ShareNative(false); }
void Menu::LeaderBoardClick() {}

std::vector<std::string> Menu::VisibleGameButtons() const {
  std::vector<std::string> names;
  std::vector<const eng::ObjRef*> tiles;
  for (const eng::ObjRef& r : modeTiles) tiles.push_back(&r);
  tiles.push_back(&sudokuGame);
  for (const eng::ObjRef* r : tiles)
    if (auto* o = r->get(); o && o->ActiveInHierarchy()) names.push_back(o->name);
  return names;
}

}  // namespace block_ui
