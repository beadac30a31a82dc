#include "block/data.h"

#include <array>
#include <cmath>

#include "platform/prefs.h"
#include "platform/random.h"

namespace block {

namespace {
// Tip seen, by row of the mode table.
std::array<bool, std::size(rules::kModes)> tipSeen{};
}  // namespace

void Data::Init() {
  const rules::ModeRow& row = Mode();
  const rules::BoardShape& b = row.board;
  MATRIX_N = b.size;
  DISTANCE_BLOCK = b.distance;
  B_LEFT = b.left;
  B_BOT = b.bottom;
  SCALE_BOT = b.trayScale;
  scaleBlockTypeGame = b.cellScale;
  KEY_GAME_DATA = std::string(row.saveKey);
  KEY_BEST_SCORE = std::string(row.bestKey);
  NAME_GAME = std::string(row.leaderboardGame);
}

void Data::InitStatic() {
  isPauseGame = false;
  isGameOver = false;
  isHaveRocketFly = false;

  auto& engine = eng::prefs::Engine();
  namePlayer = engine.GetString(KEY_NAME_PLAYER, "");
  if (namePlayer.empty()) {
    namePlayer = "Player" + std::to_string(eng::rng::Range(100, 2000));
    engine.SetString(KEY_NAME_PLAYER, namePlayer);
    engine.Save();
  }
  auto& typed = eng::prefs::Typed();
  isSound = typed.GetInt(KEY_SOUND, 1);
  isMusic = typed.GetInt(KEY_MUSIC, 1);
  countHelp = typed.GetInt(KEY_HELP, 0);
  for (const rules::ModeRow& m : rules::AllModes())
    tipSeen[rules::IndexOf(m.mode)] = !m.tip.key.empty() && typed.GetBool(std::string(m.tip.key), false);
  isColorBlind = typed.GetInt(KEY_COLOR_BLIND, 0) == 1;
  isReduceMotion = typed.GetInt(KEY_REDUCE_MOTION, 0) == 1;
}

bool Data::TipSeen(rules::Mode mode) { return tipSeen[rules::IndexOf(mode)]; }

void Data::MarkTipSeen(rules::Mode mode) {
  const rules::ModeTip& tip = rules::Row(mode).tip;
  if (tip.key.empty()) return;
  tipSeen[rules::IndexOf(mode)] = true;
  eng::prefs::Typed().SetBool(std::string(tip.key), true);
  eng::prefs::Typed().Flush();
}

eng::Vec3 Data::MatrixToPos(int i, int j) {
  const float x = DISTANCE_BLOCK * static_cast<float>(j) + B_LEFT;
  const float y = DISTANCE_BLOCK * static_cast<float>(i) + B_BOT;
  return {x, y, 0.0f};
}

int Data::RoundHalfEven(float value) {
  // Far off the board every position is the same: a finger at 1e30 (or a NaN from a broken
  // transform) gives a cell well outside any board, never an out-of-range conversion, and
  // sums of it with a piece's offsets stay far inside 32 bits.
  constexpr double kFar = 1 << 20;
  const double v = static_cast<double>(value);
  if (!(v > -kFar)) return -static_cast<int>(kFar);  // also NaN
  if (v > kFar) return static_cast<int>(kFar);
  // rint rounds to nearest with ties to even under the default rounding mode.
  return static_cast<int>(std::rint(v));
}

BPoint Data::PosToMatrix(eng::Vec3 pos) {
  const float u = (pos.y - B_BOT) / DISTANCE_BLOCK;
  const float v = (pos.x - B_LEFT) / DISTANCE_BLOCK;
  return BPoint(RoundHalfEven(u), RoundHalfEven(v), 1);
}

}  // namespace block
