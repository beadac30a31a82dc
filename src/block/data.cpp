#include "block/data.h"

#include <cmath>

#include "platform/prefs.h"
#include "platform/random.h"

namespace {

struct ModeRow {
  int id;
  int matrixN;
  float distance, left, bot, scaleBot, scaleCell;
  const char* keyGame;
  const char* keyBest;
  const char* nameGame;
};

// The last row is also the row of every id not listed.
constexpr ModeRow kModes[] = {
    {Data::MODE_CLASSIC, 8, 0.84f, -2.94f, -2.15f, 0.4f, 1.0f, "MapData0808", "BEST0808", "tessera_classic"},
    {Data::MODE_TIMED, 8, 0.84f, -2.94f, -2.15f, 0.4f, 1.0f, "MapData0808R", "BEST0808R", "tessera_timed"},
    {Data::MODE_EASY, 10, 0.67f, -3.01f, -2.23f, 0.5f, 0.796f, "MapData", "BEST", "tessera_easy"},
    {Data::MODE_HARD, 10, 0.67f, -3.01f, -2.23f, 0.5f, 0.796f, "MapDataHard", "BEST", "tessera_easy"},
    {Data::MODE_BOMB, 8, 0.84f, -2.94f, -2.15f, 0.4f, 1.0f, "MapData0808B", "BEST0808B", "tessera_bomb"},
};

}  // namespace

void Data::Init() {
  const ModeRow* row = &kModes[std::size(kModes) - 1];
  for (const auto& m : kModes)
    if (m.id == idTypeGame) row = &m;
  MATRIX_N = row->matrixN;
  DISTANCE_BLOCK = row->distance;
  B_LEFT = row->left;
  B_BOT = row->bot;
  SCALE_BOT = row->scaleBot;
  scaleBlockTypeGame = row->scaleCell;
  KEY_GAME_DATA = row->keyGame;
  KEY_BEST_SCORE = row->keyBest;
  NAME_GAME = row->nameGame;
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
  isTipBoomb = typed.GetBool(KEY_TIP_BOOMB, false);
  isTipTime = typed.GetBool(KEY_TIP_TIME, false);
  isTipHard = typed.GetBool(KEY_TIP_HARD, false);
  isColorBlind = typed.GetInt(KEY_COLOR_BLIND, 0) == 1;
  isReduceMotion = typed.GetInt(KEY_REDUCE_MOTION, 0) == 1;
}

const Data::ModeTip* Data::TipOf(int mode) {
  static const ModeTip tips[] = {
      {MODE_TIMED, &KEY_TIP_TIME, &isTipTime},
      {MODE_BOMB, &KEY_TIP_BOOMB, &isTipBoomb},
      {MODE_HARD, &KEY_TIP_HARD, &isTipHard},
  };
  for (const ModeTip& t : tips)
    if (t.mode == mode) return &t;
  return nullptr;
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
