#pragma once
// What each block-game mode is, in one table: its stored value, its name, its board, the rules
// it adds to the plain game, its tip, its art and titles, its analytics event, its leaderboard
// and save keys, and its menu tile. The game asks this table; nothing else lists the modes.
// Plain data: the rules library, the screens and the score server all read it.
//
// Adding a mode with no new rules is one enumerator and one row here, plus its art. Every row
// is checked when this header compiles (`kModesComplete` below): a field left out is a
// compile error, never a silent default.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace rules {

// A mode, by the value stored for it (saved games, the command line's --mode, `dump`).
enum class Mode : int {
  Classic = 8,
  Timed = 9,
  Easy = 10,
  Bomb = 11,
  Hard = 15,
};

constexpr int Stored(Mode m) { return static_cast<int>(m); }

// The board's size and where its cells sit in the world (x of column 0, y of row 0, the
// distance between cell centres), and the scale of a cell and of a tray piece.
struct BoardShape {
  int size = 0;
  float distance = 0, left = 0, bottom = 0;
  float cellScale = 0, trayScale = 0;
};

// What a mode adds to the plain game (place pieces, clear lines).
struct ModeRules {
  bool bombs = false;        // six placements without a clear arm a bomb; a bomb at zero ends the game
  bool clock = false;        // the game runs against a clock, extended by extra-time markers
  bool hardLayouts = false;  // a new game starts on one of the stone layouts
  bool keepsGame = false;    // the game in progress is saved and resumed
  // The end caption when the mode's own rule ends the game (a bomb, the clock): an index into
  // the end captions; 0 is "no more moves", the only ending a mode without such a rule has.
  int ruleEndCaption = 0;
};

// The one-time tip shown the first time the mode is played; `key` empty for a mode without
// one. `key` is the typed preference it is remembered under once shown.
struct ModeTip {
  std::string_view key;
  std::string_view icon;
  std::string_view title;
  std::array<std::string_view, 4> lines;
};

// A picture of a title word and its width in units of 224 of its height.
struct TitleArt {
  std::string_view picture;
  float width = 0;
};

// The mode's tile on the menu: the object's name (scripts click it by this name), its
// picture and word, where it rests (x in canvas pixels from the centre, y in world units),
// and its part in the entrance: when it grows in and how long that takes, when it starts to
// shrink away on the way out and how long that takes, and for a side tile the canvas x it
// slides in from (and back out to). The tutorial's mode
// (`beforeTutorial`) is the only tile shown before the tutorial ends, centred on the screen.
struct MenuTile {
  std::string_view object;
  std::string_view picture;
  std::string_view word;
  float x = 0, y = 0;
  float growDelay = 0, growSeconds = 0, shrinkDelay = 0, shrinkSeconds = 0;
  bool slides = false;
  float edgeX = 0;
  bool beforeTutorial = false;
};

struct ModeRow {
  Mode mode;
  std::string_view name;  // lower case, for logs and the command line's help
  BoardShape board;
  ModeRules rules;
  ModeTip tip;
  TitleArt title;       // the game-over panel's title
  TitleArt boardTitle;  // the leaderboard panel's title
  std::string_view analyticsEvent;
  std::string_view leaderboardGame;  // the score server's game name
  std::string_view saveKey;          // the saved game in progress (typed preference)
  std::string_view bestKey;          // the best score (typed preference)
  MenuTile tile;
};

namespace mode_rows {
// Two board shapes the modes share.
constexpr BoardShape kEight{8, 0.84f, -2.94f, -2.15f, 1.0f, 0.4f};
constexpr BoardShape kTen{10, 0.67f, -3.01f, -2.23f, 0.796f, 0.5f};
constexpr float kTopRowY = 1.15f;
constexpr float kSecondRowY = -1.05f;
}  // namespace mode_rows

// In the order of their values; the menu lists its tiles in this order.
inline constexpr ModeRow kModes[] = {
    {Mode::Classic,
     "classic",
     mode_rows::kEight,
     {.keepsGame = true},
     {},
     {"title_classic", 714},
     {"title_classic", 714},
     "Classic8x8",
     "tessera_classic",
     "MapData0808",
     "BEST0808",
     {"button88", "mode_classic", "CLASSIC", 0, mode_rows::kTopRowY, 0.5f, 0.6f, 0.3f, 0.8f, false, 0, true}},
    {Mode::Timed,
     "timed",
     mode_rows::kEight,
     {.clock = true, .keepsGame = true, .ruleEndCaption = 1},
     {"BlockVartelblock_tip_time",
      "clock_icon",
      "BEAT THE CLOCK",
      {"You have 120 seconds.", "Every second counts down:", "clear clock jewels to win", "extra time!"}},
     {"title_timed", 532},
     {"title_timed", 532},
     "Timed",
     "tessera_timed",
     "MapData0808R",
     "BEST0808R",
     {"buttonRotate", "mode_timed", "TIMED", 155, mode_rows::kTopRowY, 0.7f, 0.8f, 0, 0.4f, true, 355, false}},
    {Mode::Easy,
     "easy",
     mode_rows::kTen,
     {.keepsGame = true},
     {},
     {"title_easy", 478},
     {"title_easy", 478},
     "Easy",
     "tessera_easy",
     "MapData",
     "BEST",
     {"button1010", "mode_easy", "EASY", -155, mode_rows::kSecondRowY, 0.5f, 0.8f, 0, 0.6f, false, 0, false}},
    {Mode::Bomb,
     "bomb",
     mode_rows::kEight,
     {.bombs = true, .keepsGame = true, .ruleEndCaption = 2},
     {"BlockVartelblock_tip_boomb",
      "bomb",
      "MIND THE BOMBS",
      {"Six moves without a clear", "arm a bomb on the board.", "Clear its line before", "its counter runs out!"}},
     {"title_bomb", 514},
     {"title_bomb", 514},
     "Bomb",
     "tessera_bomb",
     "MapData0808B",
     "BEST0808B",
     {"buttonBomb", "mode_bomb", "BOMB", -155, mode_rows::kTopRowY, 0.7f, 0.8f, 0, 0.4f, true, -355, false}},
    // Hard shares easy's best score, and so its leaderboard; its leaderboard panel shows the
    // classic title. Its game in progress is never kept (a new layout each time).
    {Mode::Hard,
     "hard",
     mode_rows::kTen,
     {.hardLayouts = true, .keepsGame = false, .ruleEndCaption = 2},
     {"BlockVartelblock_tip_hard",
      "jewel_6",
      "STONES STAY",
      {"Stones never clear:", "lines with a stone stay.", "Fill the rows and columns", "around them instead!"}},
     {"title_hard", 484},
     {"title_classic", 714},
     "Hard",
     "tessera_easy",
     "MapDataHard",
     "BEST",
     {"buttonHard", "mode_hard", "HARD", 0, mode_rows::kSecondRowY, 0.5f, 0.8f, 0, 0.6f, false, 0, false}},
};

// --- checks every row must pass (evaluated when this header compiles)

namespace mode_rows {

template <typename... Texts>
constexpr bool TextsSet(const Texts&... texts) {
  return (!texts.empty() && ...);
}

constexpr bool RowComplete(const ModeRow& r) {
  if (!TextsSet(r.name, r.title.picture, r.boardTitle.picture, r.analyticsEvent, r.leaderboardGame, r.saveKey,
                r.bestKey, r.tile.object, r.tile.picture, r.tile.word))
    return false;
  if (r.board.size < 4 || r.board.distance <= 0 || r.board.cellScale <= 0 || r.board.trayScale <= 0) return false;
  if (r.title.width <= 0 || r.boardTitle.width <= 0) return false;
  if (r.tile.growSeconds <= 0 || r.tile.shrinkSeconds <= 0) return false;
  if (r.tile.slides && r.tile.edgeX == r.tile.x) return false;
  // A tip is all there or not there at all.
  if (!r.tip.key.empty() && !TextsSet(r.tip.icon, r.tip.title, r.tip.lines[0])) return false;
  if (r.tip.key.empty() && !(r.tip.icon.empty() && r.tip.title.empty())) return false;
  // A mode with an ending of its own says which caption shows it; one without has none.
  const bool ownEnding = r.rules.bombs || r.rules.clock || r.rules.hardLayouts;
  if (ownEnding != (r.rules.ruleEndCaption != 0)) return false;
  return true;
}

constexpr bool ValuesKeysAndTilesDistinct(std::span<const ModeRow> rows) {
  int tutorialTiles = 0;
  for (size_t a = 0; a < rows.size(); ++a) {
    tutorialTiles += rows[a].tile.beforeTutorial ? 1 : 0;
    for (size_t b = a + 1; b < rows.size(); ++b) {
      const ModeRow& x = rows[a];
      const ModeRow& y = rows[b];
      if (x.mode == y.mode || x.name == y.name || x.saveKey == y.saveKey || x.analyticsEvent == y.analyticsEvent ||
          x.tile.object == y.tile.object || (x.tile.x == y.tile.x && x.tile.y == y.tile.y))
        return false;
      if (!x.tip.key.empty() && x.tip.key == y.tip.key) return false;
      // Modes that share a best score share its leaderboard, and the other way round.
      if ((x.bestKey == y.bestKey) != (x.leaderboardGame == y.leaderboardGame)) return false;
    }
  }
  return tutorialTiles == 1;
}

constexpr bool InValueOrder(std::span<const ModeRow> rows) {
  for (size_t a = 1; a < rows.size(); ++a)
    if (Stored(rows[a - 1].mode) >= Stored(rows[a].mode)) return false;
  return true;
}

constexpr bool AllComplete(std::span<const ModeRow> rows) {
  for (const ModeRow& r : rows)
    if (!RowComplete(r)) return false;
  return ValuesKeysAndTilesDistinct(rows) && InValueOrder(rows);
}

}  // namespace mode_rows

inline constexpr bool kModesComplete = mode_rows::AllComplete(kModes);
static_assert(kModesComplete,
              "a mode row is incomplete (an empty text, size or duration, half a tip, a rule ending with no "
              "caption), shares a value, name, key or tile with another, or is out of value order");

// --- asking the table

inline constexpr std::span<const ModeRow> AllModes() { return kModes; }

// The row of a mode. A Mode comes from the table (FindMode, a row's `mode`) or names an
// enumerator, and every enumerator has a row (the table test asks each one), so this finds one;
// a value forced into a Mode with a cast gets the first row rather than undefined behaviour.
constexpr const ModeRow& Row(Mode m) {
  for (const ModeRow& r : kModes)
    if (r.mode == m) return r;
  return kModes[0];
}

// The mode stored as `value`, or null for a value that is no mode (a saved or typed value is
// checked with this before it becomes a Mode).
constexpr const ModeRow* FindMode(int value) {
  for (const ModeRow& r : kModes)
    if (Stored(r.mode) == value) return &r;
  return nullptr;
}

// Position of the mode's row in the table (0 ..), for per-mode arrays.
constexpr size_t IndexOf(Mode m) { return static_cast<size_t>(&Row(m) - kModes); }

}  // namespace rules
