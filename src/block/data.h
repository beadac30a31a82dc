#pragma once
// The block game's static holder: the current mode and the board geometry derived from it,
// the app-wide settings read once when the menu opens, and the run-time flags the game
// screens share. There are no instances. What a mode is comes from rules/mode_table.h.
#include <array>
#include <string>

#include "block/bpoint.h"
#include "effects/effect_settings.h"
#include "platform/back_key.h"
#include "platform/math.h"
#include "rules/mode_table.h"

namespace block {

struct Data {
  // --- constants
  static constexpr float SCALE_MOVE = 1.1f;            // a held piece
  static constexpr float DISTANCE_BLOCK_ROOT = 0.85f;  // spacing the piece templates are drawn on
  static inline const std::string KEY_NAME_PLAYER = "Name";
  static inline const std::string KEY_SOUND = "BlockVartelblock3d_key_sound";
  static inline const std::string KEY_MUSIC = "BlockVartelblock3d_key_music";
  static inline const std::string KEY_HELP = "BlockVartelblock_vartel_help";
  static inline const std::string KEY_COLOR_BLIND = "BlockVartelblock_color_blind";      // 1 on, 0 off
  static inline const std::string KEY_REDUCE_MOTION = "BlockVartelblock_reduce_motion";  // 1 on, 0 off
  static constexpr int HELP_DONE = 4;  // countHelp once the tutorial is complete
  // The first steps of the tutorial (countHelp 0 to 2) show the hand and accept only their
  // prescribed drop; the next one is played freely and then ends the tutorial.
  static constexpr int HELP_GUIDED_STEPS = 3;

  // --- popup ids (IdPopup): the panels on the back key's stack (block/panel_keys.h). The
  // values are what `dump` shows as "idPopup".
  static constexpr int POPUP_NONE = 0;
  static constexpr int POPUP_PAUSE = 1;
  static constexpr int POPUP_GAME_OVER = 2;
  static constexpr int POPUP_LEADERBOARD = 3;
  static constexpr int POPUP_LEADERBOARD_NOTICE = 4;
  static constexpr int POPUP_LEADERBOARD_RENAME = 5;
  static constexpr int POPUP_SAVE_ME = 7;
  static constexpr int POPUP_HIGH_SCORE = 10;
  static constexpr int POPUP_TIP = 11;

  // --- mode and geometry (set by Init)
  static inline rules::Mode idTypeGame = rules::Mode::Classic;
  static inline int MATRIX_N = 0;
  static inline float DISTANCE_BLOCK = 0;
  static inline float B_LEFT = 0;
  static inline float B_BOT = 0;
  static inline float SCALE_BOT = 0;
  static inline float& scaleBlockTypeGame = effects::EffectSettings::scaleBlockTypeGame;  // the effects read it too
  static constexpr std::array<float, 3> POS_BLOCK_BOT{-2.2f, 0.0f, 2.2f};
  static inline std::string KEY_GAME_DATA;
  static inline std::string KEY_BEST_SCORE;
  // The game's name for the score server: one leaderboard per best-score key, so hard mode
  // shares easy mode's board as it shares its best score.
  static inline std::string NAME_GAME;

  // The current mode's row of the mode table.
  static const rules::ModeRow& Mode() { return rules::Row(idTypeGame); }
  static const rules::ModeRules& Rules() { return Mode().rules; }

  // --- app-wide settings (InitStatic)
  static inline std::string namePlayer;
  // The two switches are the sound and music players' own (they sit below the game).
  static inline int& isSound = effects::EffectSettings::isSound;
  static inline int& isMusic = effects::EffectSettings::isMusic;
  static inline bool& isColorBlind = effects::EffectSettings::colorBlind;
  static inline bool& isReduceMotion = effects::EffectSettings::reduceMotion;
  static inline int countHelp = 0;

  // Whether the player has seen the one-time tip of `mode` (false for a mode without a tip);
  // read from the typed store by InitStatic.
  static bool TipSeen(rules::Mode mode);
  // Remembers, and stores, that the tip of `mode` has been shown (nothing for a mode without one).
  static void MarkTipSeen(rules::Mode mode);

  // --- run-time flags (not stored)
  static inline bool isPauseGame = false;
  static inline bool isGameOver = false;
  static inline bool isPlayEffect = false;
  static inline bool isHaveRocketFly = false;

  // --- process options (command line; kept across scenes and InitStatic)
  // The authoring keys (X: game-over panel, T: write the board as a tutorial layout, P: the
  // mode's tip) answer only when the game was started with --dev-keys.
  static inline bool devKeys = false;

  // The id of the front-most open panel (POPUP_NONE when none): it answers the back key.
  static int IdPopup() { return eng::back_key::TopPanelId(); }

  // The first-run tutorial is still running (countHelp below HELP_DONE).
  static bool InTutorial() { return countHelp < HELP_DONE; }

  // Geometry and keys of the current idTypeGame, from its row of the mode table.
  static void Init();
  // Resets the run-time flags and reads the app-wide settings from the two stores.
  static void InitStatic();

  // Centre of cell (i, j) in world space, z = 0.
  static eng::Vec3 MatrixToPos(int i, int j);
  // The cell whose centre is nearest, status 1; halves go to the even neighbour; not clamped.
  static BPoint PosToMatrix(eng::Vec3 pos);
  // Rounding used by every world-to-grid conversion: nearest, halves to even, on doubles;
  // values beyond ±2^20 (and NaN) give ±2^20.
  static int RoundHalfEven(float value);
};

}  // namespace block
