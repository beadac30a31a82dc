#pragma once
// The seams of the block game towards the parts built after it: the special pieces, the
// timed-mode clock, the in-game screens and panels and adverts. Each slot is named
// after the operation it stands for and starts with the default behaviour the game relies on
// until that part exists: no rewarded advert is ever ready, no special piece sits on any
// cell, the clock does nothing, every panel call does nothing.
//
// Whoever builds one of those parts fills the slots it owns (usually when its component is
// created) and puts the default back when it goes away (`BlockHooks::Reset()` restores all).
// All slots are called on the main thread only.
#include <functional>

struct BlockHooks {
  // ---------------------------------------------------------------- adverts
  // A rewarded advert is held and the advertising SDK says it can be shown now.
  std::function<bool()> rewardedReady;
  // AdManager.ShowBanner(): the banner at the bottom of the game scene.
  std::function<void()> showBanner;

  // ---------------------------------------------------------------- special pieces
  // Cells.SetActiveBomb(): arm a bomb on a random occupied cell; false when none was armed.
  std::function<bool()> setActiveBomb;
  // Cells.SetActiveRocket(max) / Cells.SetActiveAddTime(max): place up to max markers.
  std::function<void(int max)> setActiveRocket;
  std::function<void(int max)> setActiveAddTime;
  // Cells.CreateBomb(i, j, count) / CreateRocket(i, j) / CreateAddTime(i, j, time): restore a
  // marker while loading a saved game or a tutorial layout.
  std::function<void(int i, int j, int count)> createBombAt;
  std::function<void(int i, int j)> createRocketAt;
  std::function<void(int i, int j, int time)> createAddTimeAt;
  // Cells.CheckExplose(): step the bomb counters; true when a bomb exploded.
  std::function<bool()> checkExplose;
  // The counter of the bomb / the seconds of the extra-time marker on (i, j), 0 if none
  // (saved game; the last match in the keeper's list wins).
  std::function<int(int i, int j)> bombCountAt;
  std::function<int(int i, int j)> addTimeAt;
  // The cell (i, j) was emptied: mark the bomb (bomb mode) or extra-time marker (timed mode)
  // on it as cleared (IsEat), before the counters are stepped.
  std::function<void(int i, int j)> markSpecialsEaten;
  // A line clear, rocket, revive or restart cleared (i, j) with wave distance delta: launch
  // its rocket (Rocket.SetInvisible), remove its bomb / extra-time marker after |delta| x 0.1 s.
  std::function<void(int i, int j, int delta)> resolveSpecialsAt;
  // PoolsBomb/PoolsRocket/PoolAddTime.Effect(i, j, isShake) by the cell's status (3, 4, 5):
  // start or stop the wobble of the special there while the line highlight covers it.
  std::function<void(int status, int i, int j, bool isShake)> specialEffect;
  // PoolsBomb.PoolObject() and PoolAddTime.PoolObject(): destroy every bomb and extra-time
  // marker (replay; game over).
  std::function<void()> destroyBombsAndAddTimes;
  // PoolsRocket.PoolObject(): destroy every rocket on the board (game over; not the fliers).
  std::function<void()> destroyRockets;

  // ---------------------------------------------------------------- timed-mode clock
  std::function<void(float seconds)> clockStart;  // TimeCount.SetActive(true, seconds)
  std::function<void(bool paused)> clockPause;    // TimeCount.PauseTime(paused)
  std::function<float()> clockSecondsLeft;        // seconds left (saved game), 0 by default
  // TimeCount.AddTime(seconds): a cleared extra-time marker has reached the clock (the clock
  // fills it; ignored after game over, capped at the full clock).
  std::function<void(int seconds)> clockAddTime;
  // Cells.CheckAddTime(): on each clock tick the extra-time markers count down one second
  // (the special pieces fill it).
  std::function<void()> checkAddTime;

  // ---------------------------------------------------------------- in-game HUD
  std::function<void(int score)> hudSetScore;     // GamePlayUI.SetScore
  std::function<void(int best)> hudSetBest;       // GamePlayUI.SetBest
  std::function<void()> hudResetScore;            // GamePlayUI.ResetScore
  std::function<void()> settingClick;             // GamePlayUI.SettingClick: open the pause panel
  std::function<void()> settingResume;            // Setting.ResumeButton (back key, pause open)
  std::function<void(bool active)> tipSetActive;  // TipController.SetActive

  // ---------------------------------------------------------------- end of game panels
  std::function<void(bool active, bool isHigh)> showGameOver;  // GameOver.SetActive
  std::function<void(int score)> gameOverSetScore;             // GameOver.SetScore
  std::function<void(int best)> gameOverSetBest;               // GameOver.SetBest
  std::function<void()> gameOverResetScore;                    // GameOver.ResetScore
  std::function<void()> hideX2Button;                          // GameOver.x2Button hidden
  // GameOver.ReSetButton(): the back key on the open game-over panel. Until the panel exists
  // this replays directly (Manager.RePlayButton and the panel's flag resets), so a game that
  // ended can still be played again.
  std::function<void()> gameOverReplay;
  std::function<void()> showSaveMe;               // SaveMe.Show: the revive offer
  // SaveMe.ButtonNoThank (the back key declines the offer); until the panel exists, the
  // no-moves caption and the game-over sequence.
  std::function<void()> saveMeNoThank;
  std::function<void()> highScoreHide;            // HighScore.SetActive(false, 0)
  std::function<void()> leaderboardHide;          // LeaderBoard.Hide
  std::function<void()> leaderboardNotiHide;      // LeaderBoard.SetActiveNoti(false)
  std::function<void()> leaderboardRenameHide;    // LeaderBoard.SetActiveRename(false)

  BlockHooks() { Reset(); }
  void Reset();
};

// The one set of hooks of the process.
BlockHooks& Hooks();
