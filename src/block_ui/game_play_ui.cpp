#include "block_ui/game_play_ui.h"

#include <string>

#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block/panel_keys.h"
#include "block_ui/setting.h"
#include "block_ui/ui_kit.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/singleton.h"

namespace block_ui {

void GamePlayUI::OnCreate() {
  if (!RegisterInstance(this, instance)) return;
  connections += block::Hooks().hudSetScore.Connect([](int s) {
    if (instance) instance->SetScore(s);
  });
  connections += block::Hooks().hudSetBest.Connect([](int b) {
    if (instance) instance->SetBest(b);
  });
  connections += block::Hooks().hudResetScore.Connect([] {
    if (instance) instance->ResetScore();
  });
  connections += block::Hooks().settingClick.Connect([] {
    if (instance) instance->SettingClick();
  });
}

void GamePlayUI::OnDestroyed() {
  if (instance != this) return;
  UnregisterInstance(this, instance);
}

void GamePlayUI::SetScoreShown(int value) {
  score_ = value;
  block_ui::SetLabel(txtScore.get(), std::to_string(value), scoreRoom);
}

void GamePlayUI::SetBestShown(int value) {
  bestScore_ = value;
  block_ui::SetLabel(txtBest.get(), std::to_string(value), bestRoom);
}

// A value that arrives while a count runs continues from the value shown.
void GamePlayUI::SetScore(int score) {
  scoreCount_.Kill();
  scoreCount_ = eng::tw::Count(&object(), score_, score, COUNT_SECONDS, [this](int v) {
                  SetScoreShown(v);
                }).SetRealtime();
}

void GamePlayUI::SetBest(int bestScore) {
  bestCount_.Kill();
  bestCount_ = eng::tw::Count(&object(), bestScore_, bestScore, COUNT_SECONDS, [this](int v) {
                 SetBestShown(v);
               }).SetRealtime();
}

void GamePlayUI::ResetScore() {
  bestCount_.Kill();
  SetBestShown(eng::prefs::Typed().GetInt(block::Data::KEY_BEST_SCORE, 0));
  SetScore(0);
}

void GamePlayUI::SettingClick() {
  // Every press is an occasion for an interstitial, also the ones ignored below.
  eng::service::Ads().InterstitialOccasion();
  if (block::Data::isPauseGame || block::Data::isPlayEffect) return;
  // Nor while the board and tray are still coming in: loading the game unpauses it, and play
  // (and the clock) would run on under the open panel.
  if (block::Manager::instance && !block::Manager::instance->Loaded()) return;
  block::Data::isPlayEffect = true;
  block::OpenPanel(block::Data::POPUP_PAUSE, [] { block::Hooks().settingResume(); });
  block::Data::isPauseGame = true;
  if (Setting::instance) Setting::instance->SetActive(true);
}

}  // namespace block_ui
