#include "block_ui/menu.h"

#include "block/data.h"
#include "block/hooks.h"
#include "block_ui/menu_layout.h"
#include "block_ui/setting.h"
#include "block_ui/text_fit.h"
#include "block_ui/ui_hooks.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/singleton.h"
#include "platform/tween.h"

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

// When a button grows in with the entrance and how long it takes to shrink away on the way
// out. The two side tiles also slide: in from edgeX to restX, and back out to edgeX.
struct Beat {
  eng::ObjRef Menu::*button;
  float growDelay, growSeconds, shrinkSeconds;
  bool slides = false;
  float edgeX = 0, restX = 0;
};

// The tiles of the modes opened by finishing the tutorial.
constexpr Beat kModeTiles[] = {
    {&Menu::buttonRotate, 0.7f, 0.8f, 0.4f, true, 355, 155},
    {&Menu::buttonBomb, 0.7f, 0.8f, 0.4f, true, -355, -155},
    {&Menu::button1010, 0.5f, 0.8f, 0.6f},
    {&Menu::buttonHard, 0.5f, 0.8f, 0.6f},
    {&Menu::sudokuGame, 0.5f, 0.8f, 0.6f},
};

// The round buttons along the bottom.
constexpr Beat kFooter[] = {
    {&Menu::buttonRank, 0.8f, 0.3f, 0.6f},
    {&Menu::buttonRate, 1.0f, 0.3f, 0.6f},
    {&Menu::buttonSetting, 1.4f, 0.3f, 0.6f},
    {&Menu::buttonShare, 1.2f, 0.3f, 0.6f},
};

}  // namespace

std::string Menu::ModeEventName(int typeBlock) {
  switch (typeBlock) {
    case Data::MODE_CLASSIC: return "Classic8x8";
    case Data::MODE_TIMED: return "Timed";
    case Data::MODE_EASY: return "Easy";
    case Data::MODE_BOMB: return "Bomb";
    case Data::MODE_HARD: return "Hard";
    default: return "";
  }
}

void Menu::OnCreate() {
  if (!RegisterInstance(this, instance)) return;
  // Every return to the menu reads the settings, the tutorial progress and the tips again.
  Data::InitStatic();
  // A fresh menu has no panel open, whatever the game scene left behind (home from the pause
  // panel leaves its id): the back key must quit, not close a panel that is not there.
  Data::idPopup = Data::POPUP_NONE;
}

void Menu::OnDestroyed() { UnregisterInstance(this, instance); }

void Menu::OnFirstFrame() {
  ShowPlayerName();
  UiHooks& ui = UiHooksInstance();
  if (Data::isMusic == 1 && !ui.isBackgroundPlaying()) ui.playBackground(1.0f);
  isEndEffect = false;
  EffectIn();
  eng::app::SetTargetFrameRate(60);
  ui.hideBanner();
}

void Menu::OnFrame() {
  if (eng::input::BackPressed()) BackKey();
  ShowPlayerName();
}

// A rename in the leaderboard opened from this menu shows on the plate at once. A long name
// (the rename field takes 14 letters) shrinks, then ends in an ellipsis, to stay on the plate.
void Menu::ShowPlayerName() {
  eng::SceneObject* label = playerName.get();
  if (!label || !label->text() || shownName_ == Data::namePlayer) return;
  namespace L = block_ui::menu_layout;
  const block_ui::FittedText fit = block_ui::FitText(Data::namePlayer, {L::kNameSize, L::kNameRoom},
                                                     label->text()->bold);
  shownName_ = Data::namePlayer;
  label->text()->text = fit.text;
  label->text()->size = fit.size;
}

void Menu::BackKey() {
  switch (Data::idPopup) {
    case Data::POPUP_PAUSE:
      if (Setting::instance) Setting::instance->ResumeButton();
      break;
    case Data::POPUP_LEADERBOARD: Hooks().leaderboardHide(); break;
    case Data::POPUP_LEADERBOARD_NOTICE: Hooks().leaderboardNotiHide(); break;
    case Data::POPUP_LEADERBOARD_RENAME: Hooks().leaderboardRenameHide(); break;
    case 6: break;  // an id of no panel: the back key does nothing
    default: eng::app::Quit(); break;
  }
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

  const bool allModes = Data::countHelp > 0;
  for (const Beat& t : kModeTiles)
    if (auto* o = (this->*t.button).get()) o->SetActive(allModes);
  if (auto* b88 = button88.get()) {
    eng::Vec3 p = b88->LocalPosition();
    b88->SetLocalPosition(allModes ? eng::Vec3{0, L::kClassicY, p.z} : eng::Vec3{0, 0, p.z});
  }
  if (allModes) {
    for (const Beat& t : kModeTiles) {
      const eng::ObjRef& tile = this->*t.button;
      eng::SceneObject* o = tile.get();
      if (o && t.slides) o->SetLocalPosition({L::FromAnchored(t.edgeX), L::kSideRowY, o->LocalPosition().z});
      Grow(tile, t.growDelay, t.growSeconds);
      if (t.slides) MoveX(tile, t.restX, 0.9f, 0.6f, Ease::Default);  // in from the edge while it grows
    }
  }
  Grow(button88, 0.5f, 0.6f);
  for (const Beat& b : kFooter) Grow(this->*b.button, b.growDelay, b.growSeconds);
  eng::tw::DelayedCall(&object(), END_EFFECT_SECONDS, [this] { isEndEffect = true; });
}

void Menu::EffectOut() {
  namespace L = block_ui::menu_layout;
  for (const Beat& b : kFooter) Shrink(this->*b.button, 0, b.shrinkSeconds);
  if (Data::countHelp > 0) {
    for (const Beat& t : kModeTiles) {
      Shrink(this->*t.button, 0, t.shrinkSeconds);
      if (t.slides) MoveX(this->*t.button, t.edgeX, 0, t.shrinkSeconds, Ease::Default);
    }
  }
  Shrink(button88, 0.3f, 0.8f);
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

void Menu::GotoGame(int typeBlock) {
  if (isEndEffect) {
    isEndEffect = false;  // further presses do nothing
    Data::idTypeGame = typeBlock;
    Data::Init();
    eng::tw::DelayedCall(&object(), OUT_DELAY, [this] { EffectOut(); });
  }
  eng::log::Info(std::to_string(typeBlock));
  const std::string event = ModeEventName(typeBlock);
  if (!event.empty()) UiHooksInstance().registerEvent(event, 1);
}

void Menu::OnSudokuClick() {
  eng::scenes::Load("Sudoku");
  UiHooksInstance().registerEvent("SudokuPlayed", 1);
}

void Menu::SettingClick() {
  Data::idPopup = Data::POPUP_PAUSE;
  if (Setting::instance) Setting::instance->SetActive(true);
}

void Menu::RateClick() { UiHooksInstance().requestReview(); }
void Menu::ShareClick() { UiHooksInstance().shareNative(false); }
void Menu::LeaderBoardClick() {}

std::vector<std::string> Menu::VisibleGameButtons() const {
  std::vector<std::string> names;
  for (const eng::ObjRef* r : {&button88, &buttonRotate, &button1010, &buttonBomb, &buttonHard, &sudokuGame})
    if (auto* o = r->get(); o && o->ActiveInHierarchy()) names.push_back(o->name);
  return names;
}
