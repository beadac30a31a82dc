// The end of a game and starting again: the game-over sequence, the revive clear, the
// restart from the pause panel and the replay from the game-over panel.
#include "block/block.h"
#include "block/board_items/board_items.h"
#include "block/cells.h"
#include "block/data.h"
#include "block/game_random.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block/panel_keys.h"
#include "effects/pool_crack.h"
#include "effects/pools_block_end.h"
#include "effects/pools_cell_shadown.h"
#include "effects/sound_manager.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/singleton.h"
#include "platform/tween.h"
#include "rules/draws.h"

namespace block {

void Manager::ClearTray() {
  for (auto& ref : blocks)
    if (auto* o = ref.get()) eng::Destroy(o);
  blocks.clear();
}

void Manager::GameOverFunction() {
  // A bomb explosion and a blocked tray in the same move both end the game; the second
  // ending finds the sequence already running.
  if (gameOverStarted_) return;
  gameOverStarted_ = true;
  DeclineInRules();
  auto& hooks = Hooks();
  if (Data::Rules().clock) hooks.clockPause(true);
  effects::SoundManager::PlaySound("over", 0.6f);
  Data::isPauseGame = true;
  Data::isGameOver = true;
  hooks.gameOverResetScore();
  auto& typed = eng::prefs::Typed();
  typed.SetInt(Data::KEY_BEST_SCORE, bestScore);
  typed.DeleteKey(Data::KEY_GAME_DATA);
  typed.DeleteKey(RecordKey());
  typed.DeleteKey(RecordKey() + "Seed");
  // The record of the mode's best game is kept, to be proved to the score server.
  if (isHighScore && recording) {
    typed.SetString(BestRecordKey(), record.ToText());
    // Sent when the game is final (the next game, the next start): the doubling may follow.
    if (recordToken.empty()) typed.DeleteKey(BestRecordKey() + "Seed");
    else typed.SetString(BestRecordKey() + "Seed", recordToken);
  }
  typed.Flush();
  eng::Required(Cells::instance).GameOverEffect();
  // Every special piece and hint effect goes back to its keeper.
  board_items::DestroyRockets();
  eng::Required(effects::PoolCrack::instance).PoolObject();
  board_items::DestroyBombsAndAddTimes();
  eng::Required(effects::PoolsCellShadown::instance).PoolObject();
  // So does the only-position marker: it would still point at its cells on the replay's board.
  eng::Required(Cells::instance).ResetUnique();
  effects::SoundManager::PlaySound("Up", 0.6f);

  eng::tw::DelayedCall(&object(), 2.5f, [this] {
    SetTxtEnd(false, false);
    if (board) eng::tw::MoveY(board.get(), BOARD_OUT_Y, 0.5f).SetEase(eng::tw::Ease::InBack);
    if (!bot) return;
    eng::tw::MoveY(bot.get(), BOT_OUT_Y, 0.5f).SetEase(eng::tw::Ease::InBack).OnComplete([this] {
      ClearTray();
      eng::Required(effects::PoolsBlockEnd::instance).PoolObject();
      OpenPanel(Data::POPUP_GAME_OVER, [] { Hooks().gameOverReplay(); });
      Hooks().showGameOver(true, isHighScore);
      EffectScore();
    });
  });
}

void Manager::SaveMeEat() {
  if (Data::Rules().clock) Hooks().clockExtend(static_cast<float>(rules::kReviveSeconds));
  // The reward can come while its advert is still on screen ("reward earned"): the square is
  // cleared once the player is back, so they see what the advert bought.
  if (eng::service::Ads().FullScreenShowing()) {
    reviveWaiting_ = true;
    return;
  }
  ClearReviveSquare();
}

void Manager::ClearReviveSquare() {
  reviveWaiting_ = false;
  gameOverStarted_ = false;
  moveToSave_ = true;
  RecordRevive();
  ReviveInRules();
  const rules::Corner corner = rulesGame && rulesGame->outcome().revived
                                   ? *rulesGame->outcome().revived
                                   : rules::ReviveCorner(game_random::Game(), Data::MATRIX_N);
  eng::Required(Cells::instance).EatCellsSaveMe(corner.i, corner.j);
}

void Manager::ResetButton() {
  reviveWaiting_ = false;  // a revive bought for the game that is being left
  Data::isPlayEffect = true;
  Data::isPauseGame = false;
  Data::isGameOver = false;
  gameOverStarted_ = false;
  isEndDecided = false;
  auto& typed = eng::prefs::Typed();
  typed.DeleteKey(Data::KEY_GAME_DATA);
  typed.DeleteKey(RecordKey());
  typed.DeleteKey(RecordKey() + "Seed");
  typed.Flush();
  const bool cleared = Cells::instance && Cells::instance->EatCells();
  ResetGame(!cleared);
  eng::Required(Cells::instance).ResetUnique();
}

void Manager::ResetGame(bool isNow) {
  ClearTray();
  // During the tutorial the restart starts its step again: dealt pieces would meet a fit
  // test that takes only the step's own position.
  const bool tutorial = Data::InTutorial();
  SeedNewGame();
  if (!tutorial) SpawBlock(3);
  StartRecord(tutorial ? rules::GameRecord::kNoLayout : DealLayout());
  score = 0;
  countStep = 0;
  isHighScore = false;
  bestScore = eng::prefs::Typed().GetInt(Data::KEY_BEST_SCORE, 0);
  Hooks().hudResetScore();
  auto goOn = [this, tutorial] {
    Data::isPlayEffect = false;
    ClosePanels();
    if (tutorial) {
      ClearTray();  // a step's piece that the completed delays dealt meanwhile
      ReadFile();   // the step's layout and piece, with the end-of-move check
      SetGuilHand(true);
    } else {
      CheckAbilitiContinue();
    }
    eng::Required(Cells::instance).ResetEffect();
    eng::tw::DelayedCall(&object(), static_cast<float>(Data::MATRIX_N - 1) * 0.1f, [this] {
      eng::Required(Cells::instance).EffectIn();
      BlocksIn();
    });
    if (Data::Rules().clock) Hooks().clockStart(120.0f);
  };
  if (isNow) {
    goOn();
    return;
  }
  eng::tw::DelayedCall(&object(), 1.0f, [goOn] {
    eng::tw::CompleteAll();
    goOn();
  });
}

void Manager::RePlayButton() {
  reviveWaiting_ = false;
  Data::isPlayEffect = true;
  eng::tw::CompleteAll();
  eng::Required(Cells::instance).ResetCells();
  Data::isPlayEffect = false;
  ClosePanels();
  Data::isPauseGame = false;
  Data::isGameOver = false;
  gameOverStarted_ = false;
  isEndDecided = false;
  countStep = 0;
  ResetStart();
}

void Manager::ResetStart() {
  score = 0;
  isHighScore = false;
  bestScore = eng::prefs::Typed().GetInt(Data::KEY_BEST_SCORE, 0);
  Hooks().hudResetScore();
  EffectIn();
  SeedNewGame();
  recording = false;  // until the new game is dealt
  eng::tw::DelayedCall(&object(), 1.5f, [this] {
    eng::Required(Cells::instance).EffectIn();
    SpawBlock(3);
    StartRecord(DealLayout());
    CheckAbilitiContinue();
    BlocksIn();
  });
  if (Data::Rules().clock) Hooks().clockStart(120.0f);
}

void Manager::ResumeButton() {
  Data::isPauseGame = false;
  Data::isPlayEffect = false;
  ClosePanels();
}

}  // namespace block
