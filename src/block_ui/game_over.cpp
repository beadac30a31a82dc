#include "block_ui/game_over.h"

#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block/singleton.h"
#include "block_ui/high_score.h"
#include "block_ui/panel_pulse.h"
#include "block_ui/scene_fade.h"
#include "block_ui/ui_hooks.h"
#include "block_ui/ui_kit.h"
#include "block_ui/ui_sound.h"
#include "platform/log.h"
#include "platform/prefs.h"

std::string GameOver::TitleFor(int mode) {
  switch (mode) {
    case Data::MODE_TIMED: return "title_timed";
    case Data::MODE_EASY: return "title_easy";
    case Data::MODE_BOMB: return "title_bomb";
    case Data::MODE_HARD: return "title_hard";
    default: return "title_classic";
  }
}

std::string GameOver::IconFor(int mode) {
  switch (mode) {
    case Data::MODE_TIMED: return "mode_timed";
    case Data::MODE_EASY: return "mode_easy";
    case Data::MODE_BOMB: return "mode_bomb";
    case Data::MODE_HARD: return "mode_hard";
    default: return "mode_classic";
  }
}

void GameOver::OnCreate() {
  if (!RegisterInstance(this, instance)) return;
  eng::prefs::EngineStore& store = eng::prefs::Engine();
  if (!store.HasKey(KEY_REVIEW_COUNT)) {
    store.SetInt(KEY_REVIEW_COUNT, 0);
    store.Save();
  }
  inAppReveiwCurrentCount = store.GetInt(KEY_REVIEW_COUNT, 0);

  BlockHooks& h = Hooks();
  h.showGameOver = [](bool active, bool isHigh) { if (instance) instance->SetActive(active, isHigh); };
  h.gameOverSetScore = [](int s) { if (instance) instance->SetScore(s); };
  h.gameOverSetBest = [](int b) { if (instance) instance->SetBest(b); };
  h.gameOverResetScore = [] { if (instance) instance->ResetScore(); };
  h.hideX2Button = [] { if (instance) instance->ShowX2Button(false); };
  h.gameOverReplay = [] { if (instance) instance->ReSetButton(); };
}

void GameOver::OnDestroyed() {
  if (instance != this) return;
  UnregisterInstance(this, instance);
  // The game scene is going away: every slot of this panel goes back to its default.
  BlockHooks defaults;
  BlockHooks& h = Hooks();
  h.showGameOver = defaults.showGameOver;
  h.gameOverSetScore = defaults.gameOverSetScore;
  h.gameOverSetBest = defaults.gameOverSetBest;
  h.gameOverResetScore = defaults.gameOverResetScore;
  h.hideX2Button = defaults.hideX2Button;
  h.gameOverReplay = defaults.gameOverReplay;
}

void GameOver::SetScoreShown(int value) {
  score_ = value;
  block_ui::SetLabel(txtScore.get(), std::to_string(value));
  block_ui::SetLabel(x2TextScore.get(), std::to_string(2 * static_cast<long long>(value)));
}

void GameOver::SetBestShown(int value) {
  bestScore_ = value;
  block_ui::SetLabel(txtHighScore.get(), std::to_string(value));
}

bool GameOver::IsOpen() const {
  eng::SceneObject* f = frame.get();
  return f && f->ActiveSelf();
}

bool GameOver::X2Visible() const {
  eng::SceneObject* b = x2Button.get();
  return b && b->ActiveSelf();
}

void GameOver::ShowX2Button(bool shown) {
  if (auto* b = x2Button.get()) b->SetActive(shown);
}

void GameOver::SetActive(bool isActive, bool isHigh) {
  const std::string& bestKey = Data::KEY_BEST_SCORE;
  eng::prefs::TypedStore& typed = eng::prefs::Typed();
  const int storedBest = typed.HasKey(bestKey) ? typed.GetInt(bestKey, 0) : bestScore_;
  eng::log::Info("TYPE MODE :" + std::to_string(Data::idTypeGame) + "BEST SCORE :" + std::to_string(storedBest));

  if (isActive) {
    if (auto* t = title.get(); t && t->sprite()) t->sprite()->image = TitleFor(Data::idTypeGame);
    if (auto* i = icon.get(); i && i->sprite()) i->sprite()->image = IconFor(Data::idTypeGame);
    if (auto* b = backdrop.get()) b->SetActive(true);
    block_ui::PulseOpen(frame.get());
    UiHooks& ui = UiHooksInstance();
    ui.interstitialOccasion();
    eng::prefs::EngineStore& store = eng::prefs::Engine();
    if (inAppReveiwCurrentCount < showReveiwAtCount) {
      ++inAppReveiwCurrentCount;
      store.SetInt(KEY_REVIEW_COUNT, inAppReveiwCurrentCount);
      store.Save();
    } else {
      inAppReveiwCurrentCount = 0;
      store.SetInt(KEY_REVIEW_COUNT, 0);
      store.Save();
      ui.requestReview();
    }
  } else {
    eng::ObjRef shade = backdrop;
    block_ui::PulseClose(frame.get(), [shade] {
      if (auto* b = shade.get()) b->SetActive(false);
    });
  }

  if (isHigh) {
    highScoreCall_.Kill();
    highScoreCall_ = eng::tw::DelayedCall(&object(), HIGH_SCORE_DELAY, [this] {
      block_ui::PlaySound("newbest", 0.6f);
      if (HighScore::instance) HighScore::instance->SetActive(true, bestScore_);
    });
  }
}

void GameOver::SetScore(int score) {
  scoreCount_.Kill();
  ticker_.Start(&object());
  scoreCount_ = eng::tw::Count(&object(), score_, score, COUNT_SECONDS, [this](int v) { SetScoreShown(v); })
                    .SetRealtime()
                    .OnComplete([this] { ticker_.Stop(); });
}

void GameOver::SetBest(int bestScore) {
  bestCount_.Kill();
  bestCount_ = eng::tw::Count(&object(), bestScore_, bestScore, COUNT_SECONDS, [this](int v) { SetBestShown(v); })
                   .SetRealtime();
}

void GameOver::ResetScore() {
  scoreCount_.Kill();
  ticker_.Stop();
  scoreCount_ = eng::tw::Count(&object(), score_, 0, COUNT_SECONDS, [this](int v) { SetScoreShown(v); }).SetRealtime();
  SetBest(0);
}

void GameOver::ReSetButton() {
  // The replay completes every pending delayed call at once; the new-best panel of the game
  // that just ended must not open over the new one, so its call is dropped first.
  highScoreCall_.Kill();
  ticker_.Stop();
  if (Manager::instance) Manager::instance->RePlayButton();
  Data::isPauseGame = false;
  Data::isPlayEffect = false;
  Data::idPopup = 0;
  SetActive(false, false);
  ShowX2Button(true);
}

void GameOver::HomeButton() {
  eng::tw::KillAll(false);
  if (!Data::isGameOver && Manager::instance) Manager::instance->SaveGameData();
  block_ui::FadeToScene("Menu");
  ShowX2Button(true);
}

void GameOver::On2XClick() { UiHooksInstance().rewardedShow("x2"); }

void GameOver::RateButton() { UiHooksInstance().requestReview(); }
