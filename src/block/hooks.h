#pragma once
// The seams of the block game towards the parts it cannot see: the timed-mode clock's view,
// the in-game screens and panels and the leaderboard (the adverts are a service:
// platform/services.h). Each slot is named after the operation it stands for and starts with
// the default behaviour the game relies on until that part is there: the clock does nothing,
// every panel call does nothing.
//
// Whoever provides one of those parts fills its slots with Connect() when its component is
// created and keeps the connections; when the component is destroyed its slots are back to
// their defaults by themselves (platform/hook_slot.h). `BlockHooks::Reset()` puts the whole
// table back (tests). All slots are called on the main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/hook_slot.h"
#include "rules/mode_table.h"

namespace block {

// A seed the score server issued for a game: the value the game is played from and the
// signed token the proof sends back.
struct ServerSeed {
  uint64_t value = 0;
  std::string token;
};

struct BlockHooks {
  // ---------------------------------------------------------------- proved scores
  // A server seed for a new game of `mode`, taken from the stock (none: the game is played
  // from a local seed and is not ranked online).
  eng::HookSlot<std::optional<ServerSeed>(rules::Mode)> takeServerSeed{
      [](rules::Mode) { return std::optional<ServerSeed>(); }};
  // Sends the stored best games' records that are not proved yet (the leaderboard's client).
  eng::HookSlot<void()> sendProofs{[] {}};

  // ---------------------------------------------------------------- timed-mode clock
  eng::HookSlot<void(float seconds)> clockStart{[](float) {}};   // TimeCount.SetActive(true, seconds)
  eng::HookSlot<void(bool paused)> clockPause{[](bool) {}};      // TimeCount.PauseTime(paused)
  eng::HookSlot<float()> clockSecondsLeft{[] { return 0.0f; }};  // seconds left (saved game), 0 by default
  // TimeCount.AddTime(seconds): a cleared extra-time marker has reached the clock (the clock
  // fills it; ignored after game over, capped at the full clock).
  eng::HookSlot<void(int seconds)> clockAddTime{[](int) {}};
  // TimeCount.Extend(seconds): seconds added at once, capped at the full clock (a revive).
  eng::HookSlot<void(float seconds)> clockExtend{[](float) {}};

  // ---------------------------------------------------------------- in-game HUD
  eng::HookSlot<void(int score)> hudSetScore{[](int) {}};      // GamePlayUI.SetScore
  eng::HookSlot<void(int best)> hudSetBest{[](int) {}};        // GamePlayUI.SetBest
  eng::HookSlot<void()> hudResetScore{[] {}};                  // GamePlayUI.ResetScore
  eng::HookSlot<void()> settingClick{[] {}};                   // GamePlayUI.SettingClick: open the pause panel
  eng::HookSlot<void()> settingResume{[] {}};                  // Setting.ResumeButton (back key, pause open)
  eng::HookSlot<void(bool active)> tipSetActive{[](bool) {}};  // TipController.SetActive

  // ---------------------------------------------------------------- end of game panels
  eng::HookSlot<void(bool active, bool isHigh)> showGameOver{[](bool, bool) {}};  // GameOver.SetActive
  eng::HookSlot<void(int score)> gameOverSetScore{[](int) {}};                    // GameOver.SetScore
  eng::HookSlot<void(int best)> gameOverSetBest{[](int) {}};                      // GameOver.SetBest
  eng::HookSlot<void()> gameOverResetScore{[] {}};                                // GameOver.ResetScore
  eng::HookSlot<void()> hideX2Button{[] {}};                                      // GameOver.x2Button hidden
  // GameOver.ReSetButton(): the back key on the open game-over panel. Until the panel exists
  // this replays directly (Manager.RePlayButton and the panel's flag resets), so a game that
  // ended can still be played again.
  eng::HookSlot<void()> gameOverReplay{ReplayWithoutPanel};
  eng::HookSlot<void()> showSaveMe{[] {}};  // SaveMe.Show: the revive offer
  // SaveMe.ButtonNoThank (the back key declines the offer); until the panel exists, the
  // no-moves caption and the game-over sequence.
  eng::HookSlot<void()> saveMeNoThank{DeclineWithoutPanel};
  eng::HookSlot<void()> highScoreHide{[] {}};          // HighScore.SetActive(false, 0)
  eng::HookSlot<void()> leaderboardHide{[] {}};        // LeaderBoard.Hide
  eng::HookSlot<void()> leaderboardNotiHide{[] {}};    // LeaderBoard.SetActiveNoti(false)
  eng::HookSlot<void()> leaderboardRenameHide{[] {}};  // LeaderBoard.SetActiveRename(false)

  // The defaults of gameOverReplay and saveMeNoThank.
  static void ReplayWithoutPanel();
  static void DeclineWithoutPanel();
  void Reset() { *this = BlockHooks(); }
};

// The one set of hooks of the process.
BlockHooks& Hooks();

}  // namespace block
