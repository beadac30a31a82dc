/*
 * Runs the game-over panel, driven by the game's hooks and by its buttons. SetActive opens or
 * closes the frame, while SetScore and SetBest run counts that write each step through
 * SetScoreShown and SetBestShown, so score_ and bestScore_ hold what is on display, not the
 * target. Replay and home share choiceTaken_: the first one taken blocks both until the panel
 * opens again.
 */
#include "block_ui/game_over.h"

#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block/panel_keys.h"
#include "block_ui/high_score.h"
#include "block_ui/panel_pulse.h"
#include "block_ui/scene_fade.h"
#include "block_ui/ui_kit.h"
#include "block_ui/ui_sound.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/singleton.h"

namespace block_ui {

GameOver::ModeArt GameOver::ArtFor(rules::Mode mode) {
  // The title words are 224 units high and as wide as their letters need.
  const rules::ModeRow& row = rules::Row(mode);
  // The aspect is width per unit of height: a title 448 units wide gives 2.
  return {std::string(row.title.picture), row.title.width / 224, std::string(row.tile.picture)};
}

// The mode's tile and title side by side, the pair centred on the panel.
void GameOver::ShowModeTitle() {
  const ModeArt art = ArtFor(block::Data::idTypeGame);
  eng::SceneObject* t = title.get();
  eng::SceneObject* i = icon.get();
  if (!t || !t->sprite()) return;
  const float h = t->sprite()->size.y;
  const float w = h * art.titleAspect;
  t->sprite()->image = art.title;
  t->sprite()->size = {w, h};
  const float iconW = i && i->sprite() ? i->sprite()->size.x : 0.0f;
  const float gap = iconW > 0 ? 0.15f : 0.0f;
  // With an icon of 1, a gap of 0.15 and a title of 3, the pair is 4.15 wide and starts at -2.075;
  // the icon's centre lands at -1.575 and the title's at 0.575. Without an icon the gap is dropped
  // and the title is centred alone.
  const float left = -(iconW + gap + w) * 0.5f;
  eng::Vec3 tp = t->LocalPosition();
  t->SetLocalPosition({left + iconW + gap + w * 0.5f, tp.y, tp.z});
  if (i && i->sprite()) {
    i->sprite()->image = art.icon;
    eng::Vec3 ip = i->LocalPosition();
    i->SetLocalPosition({left + iconW * 0.5f, ip.y, ip.z});
  }
}

void GameOver::OnCreate() {
  // A copy that fails to register stops here, so it connects no hooks and each signal is handled
  // once.
  if (!RegisterInstance(this, instance)) return;
  eng::prefs::EngineStore& store = eng::prefs::Engine();
  if (!store.HasKey(KEY_REVIEW_COUNT)) {
    store.SetInt(KEY_REVIEW_COUNT, 0);
    store.Save();
  }
  inAppReveiwCurrentCount = store.GetInt(KEY_REVIEW_COUNT, 0);

  // The handlers look up instance at call time instead of capturing this, so a signal that comes
  // when no panel exists does nothing.
  connections += block::Hooks().showGameOver.Connect([](bool active, bool isHigh) {
    if (instance) instance->SetActive(active, isHigh);
  });
  connections += block::Hooks().gameOverSetScore.Connect([](int s) {
    if (instance) instance->SetScore(s);
  });
  connections += block::Hooks().gameOverSetBest.Connect([](int b) {
    if (instance) instance->SetBest(b);
  });
  connections += block::Hooks().gameOverResetScore.Connect([] {
    if (instance) instance->ResetScore();
  });
  connections += block::Hooks().hideX2Button.Connect([] {
    if (instance) instance->ShowX2Button(false);
  });
  connections += block::Hooks().gameOverReplay.Connect([] {
    if (instance) instance->ReSetButton();
  });
}

void GameOver::OnDestroyed() {
  if (instance != this) return;
  UnregisterInstance(this, instance);
}

void GameOver::SetScoreShown(int value) {
  score_ = value;
  block_ui::SetLabel(txtScore.get(), std::to_string(value), scoreRoom);
  // Widened before doubling: 1500000000 would overflow an int, but shows as 3000000000.
  block_ui::SetLabel(x2TextScore.get(), std::to_string(2 * static_cast<long long>(value)), x2Room);
}

void GameOver::SetBestShown(int value) {
  bestScore_ = value;
  block_ui::SetLabel(txtHighScore.get(), std::to_string(value), bestRoom);
}

bool GameOver::IsOpen() const { return block_ui::IsShown(frame); }

bool GameOver::X2Visible() const {
  eng::SceneObject* b = x2Button.get();
  return b && b->ActiveSelf();
}

void GameOver::ShowX2Button(bool shown) {
  if (auto* b = x2Button.get()) b->SetActive(shown);
}

void GameOver::SetActive(bool isActive, bool isHigh) {
  const std::string& bestKey = block::Data::KEY_BEST_SCORE;
  eng::prefs::TypedStore& typed = eng::prefs::Typed();
  // Used for the log line only; the panel's best score comes through SetBest.
  const int storedBest = typed.HasKey(bestKey) ? typed.GetInt(bestKey, 0) : bestScore_;
  eng::log::Info("TYPE MODE :" + std::to_string(rules::Stored(block::Data::idTypeGame)) +
                 "BEST SCORE :" + std::to_string(storedBest));

  if (isActive) {
    choiceTaken_ = false;
    ShowModeTitle();
    if (auto* b = backdrop.get()) b->SetActive(true);
    block_ui::PulseOpen(frame.get());
    eng::service::Ads().InterstitialOccasion();
    eng::prefs::EngineStore& store = eng::prefs::Engine();
    // With the limit at 3 and a count of 0, three openings raise it to 3; the fourth resets it to
    // 0 and asks for a review. Saving each step carries the count over restarts.
    if (inAppReveiwCurrentCount < showReveiwAtCount) {
      ++inAppReveiwCurrentCount;
      store.SetInt(KEY_REVIEW_COUNT, inAppReveiwCurrentCount);
      store.Save();
    } else {
      inAppReveiwCurrentCount = 0;
      store.SetInt(KEY_REVIEW_COUNT, 0);
      store.Save();
      eng::service::Review().RequestReview();
    }
  } else {
    // The callback keeps its own ObjRef and checks it, as the backdrop may be gone by the time it
    // runs.
    eng::ObjRef shade = backdrop;
    block_ui::PulseClose(frame.get(), [shade] {
      if (auto* b = shade.get()) b->SetActive(false);
    });
  }

  if (isHigh) {
    highScoreCall_.Kill();
    // bestScore_ is read when the call fires. The 2.5 second delay exceeds the 2 seconds of a
    // count, so a best-score count started with the opening has reached its end.
    highScoreCall_ = eng::tw::DelayedCall(&object(), HIGH_SCORE_DELAY, [this] {
      block_ui::PlaySound("newbest", 0.6f);
      if (HighScore::instance) HighScore::instance->SetActive(true, bestScore_);
    });
  }
}

void GameOver::SetScore(int score) {
  // The old count is dropped first, or two would write the same label. The new one starts from the
  // number on display, so an interrupted count goes on without a jump.
  scoreCount_.Kill();
  ticker_.Start(&object());
  scoreCount_ = eng::tw::Count(&object(), score_, score, COUNT_SECONDS, [this](int v) { SetScoreShown(v); })
                    .SetRealtime()
                    .OnComplete([this] { ticker_.Stop(); });
}

void GameOver::SetBest(int bestScore) {
  bestCount_.Kill();
  bestCount_ = eng::tw::Count(&object(), bestScore_, bestScore, COUNT_SECONDS, [this](int v) {
                 SetBestShown(v);
               }).SetRealtime();
}

void GameOver::ResetScore() {
  scoreCount_.Kill();
  // The count down to zero is silent, so a ticker left running by SetScore is stopped here.
  ticker_.Stop();
  scoreCount_ = eng::tw::Count(&object(), score_, 0, COUNT_SECONDS, [this](int v) { SetScoreShown(v); }).SetRealtime();
  SetBest(0);
}

// Reached from the gameOverReplay hook as well as directly, so the guard also covers a replay
// signalled twice.
void GameOver::ReSetButton() {
  if (choiceTaken_) return;
  choiceTaken_ = true;
  // The replay completes every pending delayed call at once; the new-best panel of the game
  // that just ended must not open over the new one, so its call is dropped first.
  highScoreCall_.Kill();
  ticker_.Stop();
  if (block::Manager::instance) block::Manager::instance->RePlayButton();
  block::Data::isPauseGame = false;
  block::Data::isPlayEffect = false;
  block::ClosePanel(block::Data::POPUP_GAME_OVER);
  // Passing false for isHigh keeps the closing from scheduling a new-best panel again.
  SetActive(false, false);
  ShowX2Button(true);
}

void GameOver::HomeButton() {
  if (choiceTaken_) return;
  choiceTaken_ = true;
  // Comes before the fade, so it cannot stop tweens that the fade starts.
  eng::tw::KillAll(false);
  // Only a game still in progress is saved; a finished one is left out.
  if (!block::Data::isGameOver && block::Manager::instance) block::Manager::instance->SaveGameData();
  block_ui::FadeToScene("Menu");
  ShowX2Button(true);
}

// Only asks for the advert: the score and the button are left as they are, and change through the
// hooks connected in OnCreate.
void GameOver::On2XClick() { eng::service::Ads().ShowRewarded("x2"); }

void GameOver::RateButton() { eng::service::Review().RequestReview(); }

}  // namespace block_ui
