// The saved game: what is written (names, order, layout), resuming it exactly, the modes'
// own fields, hard mode never resuming, and stored text that cannot be trusted.
#include "block/block.h"
#include "block/block_fixture.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "platform/log.h"
#include "platform/prefs.h"

using block_test::BlockGameTest;
using block_test::Picture;
using block_test::Record;

namespace {
// Rows are written top first, so the last string is board row 0: "23......" puts colour 2 at (0,
// 0) and colour 3 at (0, 1), and the "5" above them lies at (1, 0). A dot is an empty cell.
const std::vector<std::string> kBoard = {
    "........", "........", "........", "........", "........", "........", "5.......", "23......",
};
}  // namespace

class SavedGameTest : public BlockGameTest {};

TEST_F(SavedGameTest, BackgroundWritesThePrettyRecordRowByRow) {
  // Each tray entry is template, slot, colour. Slot 1 is left empty on purpose, so the record has
  // to carry the slot numbers 0 and 2 rather than positions in the list.
  Start(rules::Mode::Classic, Record(kBoard, {{4, 0, 1}, {0, 2, 5}}, 123));
  game->Background();
  game->Foreground();
  // The comparison is on the exact text, so field names, their order, the indentation and the form
  // 0.0 all count. Cells run from the bottom row up and left to right, and empty cells are left
  // out.
  const std::string expected = R"({
    "score": 123,
    "countStep": 0,
    "countTimeLeft": 0.0,
    "cells": [
        {
            "i": 0,
            "j": 0,
            "idSprite": 2,
            "status": 1,
            "count": 0,
            "addTime": 0
        },
        {
            "i": 0,
            "j": 1,
            "idSprite": 3,
            "status": 1,
            "count": 0,
            "addTime": 0
        },
        {
            "i": 1,
            "j": 0,
            "idSprite": 5,
            "status": 1,
            "count": 0,
            "addTime": 0
        }
    ],
    "blocks": [
        {
            "id": 4,
            "idPosInBot": 0,
            "idTypeJewel": 1
        },
        {
            "id": 0,
            "idPosInBot": 2,
            "idTypeJewel": 5
        }
    ]
})";
  EXPECT_EQ(Stored(block::Data::KEY_GAME_DATA), expected);
  EXPECT_EQ(Dump()["saved"].AsString(), expected);
}

TEST_F(SavedGameTest, AResumedGameIsTheGameThatWasLeft) {
  Start(rules::Mode::Classic, Record(kBoard, {{4, 0, 1}, {0, 2, 5}, {7, 1, 3}}, 20));
  // The first argument is an index into the pieces still in the tray, not a slot. Index 1 is the
  // dot in slot 2; once it has gone, index 1 means template 7 in slot 1, so the next call repeats
  // the number for a different piece.
  Place(1, 5, 5);  // the dot
  Place(1, 3, 6);  // the square
  game->Advance(0.5);
  eng::Json before = Dump();
  ASSERT_EQ(before["tray"].Size(), 1u);
  game->Background();
  // No record is passed here, so the game that comes up has to be read from what going to the
  // background stored.
  Restart(rules::Mode::Classic);
  eng::Json after = Dump();
  EXPECT_EQ(after["board"], before["board"]);
  EXPECT_EQ(after["colors"], before["colors"]);
  EXPECT_EQ(after["tray"], before["tray"]) << "the one piece left stays alone in its slot";
  EXPECT_EQ(after["score"], before["score"]);
  EXPECT_EQ(after["best"].AsInt(), after["score"].AsInt()) << "the resumed score raises the best at once";
}

TEST_F(SavedGameTest, GoingToTheBackgroundDuringTheEntranceKeepsTheStoredGame) {
  const std::string stored = Record(kBoard, {{4, 0, 1}}, 77);
  // With untilLoaded false, control returns while the entrance is still running, which leaves a
  // stored game that the board does not show yet.
  Start(rules::Mode::Classic, stored, true, "", /*untilLoaded=*/false);
  game->Advance(1.0);  // the board is still coming in; the game is not loaded yet
  game->Background();
  game->Foreground();
  EXPECT_EQ(Stored(block::Data::KEY_GAME_DATA), stored) << "an empty board must not replace the player's game";
  // Letting the entrance finish shows that the trip to the background did not stop the load: the
  // 77 points still arrive.
  RunUntilLoaded();
  EXPECT_EQ(Score(), 77);
}

TEST_F(SavedGameTest, StepCounterResumesOnlyInBombModeAndTimeOnlyInTimedMode) {
  for (rules::Mode mode : {rules::Mode::Classic, rules::Mode::Timed, rules::Mode::Bomb}) {
    SCOPED_TRACE(rules::Stored(mode));
    // Record takes neither a step counter nor a clock, so its text is parsed, both fields are set
    // and the result is written out again. Each mode thus gets the same record and differs in
    // which field it takes up.
    block::GameData d = *block::GameData::Parse(Record(kBoard, {{0, 0, 0}}, 5));
    d.countStep = 4;
    d.countTimeLeft = 37.5f;
    // The recorded calls outlast a Start. Without this reset the clock start from the Timed pass
    // would still be listed in the Bomb pass, which expects none.
    calls = {};
    Start(mode, d.ToJson());
    EXPECT_EQ(Dump()["countStep"].AsInt(), mode == rules::Mode::Bomb ? 4 : 0);
    if (mode == rules::Mode::Timed) {
      ASSERT_EQ(calls.clockStarts.size(), 1u);
      EXPECT_FLOAT_EQ(calls.clockStarts[0], 37.5f);
    } else {
      EXPECT_TRUE(calls.clockStarts.empty());
    }
  }
}

TEST_F(SavedGameTest, HardModeNeverResumes) {
  // Ten rows of ten match the hard board, so the size gives no reason to refuse this record.
  const std::string stored = Record(std::vector<std::string>(10, "11111....."), {{0, 0, 0}}, 999);
  Start(rules::Mode::Hard, stored);
  eng::Json d = Dump();
  EXPECT_EQ(d["score"].AsInt(), 0);
  EXPECT_EQ(d["tray"].Size(), 3u);
  int obstacles = 0;
  for (const std::string& row : Picture(d["board"], d["colors"]))
    for (char c : row) {
      // A resumed cell would be drawn as the digit 1; a fresh layout shows nothing but dots and
      // obstacles.
      EXPECT_TRUE(c == '.' || c == '#') << row;
      obstacles += c == '#';
    }
  EXPECT_GT(obstacles, 0) << "a fresh layout of obstacles";
  EXPECT_EQ(Stored(block::Data::KEY_GAME_DATA), stored) << "left alone until the next save";
}

TEST_F(SavedGameTest, UntrustedRecordsAreKeptAsideAndANewGameStarts) {
  block::GameData offBoard = *block::GameData::Parse(Record(kBoard, {{0, 0, 0}}, 5));
  // Rows on this board run from 0 to 7, so row 8 is the first one past the edge.
  offBoard.cells.emplace_back(8, 0, 1, 1, 0, 0);
  block::GameData badStatus = *block::GameData::Parse(Record(kBoard, {{0, 0, 0}}, 5));
  badStatus.cells[0].status = 7;
  // Numbers that no game can reach: each would overflow, or show nonsense, once play goes on.
  const block::GameData base = *block::GameData::Parse(Record(kBoard, {{0, 0, 0}}, 5));
  // Starts from a copy of the valid base each time, so the one change made is the reason for the
  // refusal.
  auto with = [&](auto change) {
    block::GameData d = base;
    change(d);
    return d.ToJson();
  };
  // All thirty share slot 0, so this record breaks the one-piece-per-slot rule as well as the
  // limit on pieces.
  const std::vector<block::GameData::BlockData> thirty(30, block::GameData::BlockData(0, 0, 0));
  struct Case {
    const char* what;
    std::string text;
  };
  // Values sit at or just past a limit where they can: template 14 follows the last id, 13, and
  // row 4294967296 is 2^32, which would become a valid row 0 if it were narrowed before the check.
  // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit in an int.
  const Case cases[] = {
      {"not JSON", "{\"score\": 12, \"cells\": ["},
      {"not a record", "[1, 2, 3]"},
      {"a template that does not exist", Record(kBoard, {{14, 0, 0}}, 5)},
      {"a cell off the board", offBoard.ToJson()},
      {"a row that wraps past 32 bits onto the board",
       R"({"score": 1, "cells": [{"i": 4294967296, "j": 0, "idSprite": 1, "status": 1}], "blocks": []})"},
      {"a status that does not exist", badStatus.ToJson()},
      {"a score at the top of 32 bits", with([](block::GameData& d) { d.score = 2147483647; })},
      {"a negative score", with([](block::GameData& d) { d.score = -5; })},
      {"a step counter at the top of 32 bits", with([](block::GameData& d) { d.countStep = 2147483647; })},
      {"a clock beyond any game", with([](block::GameData& d) { d.countTimeLeft = 1e30f; })},
      {"a clock below zero", with([](block::GameData& d) { d.countTimeLeft = -3; })},
      {"a bomb counter at the bottom of 32 bits", with([](block::GameData& d) { d.cells[0].count = -2147483647 - 1; })},
      {"a bomb counter above a new bomb's", with([](block::GameData& d) { d.cells[0].count = 10; })},
      {"extra time at the bottom of 32 bits", with([](block::GameData& d) { d.cells[0].addTime = -2147483647 - 1; })},
      {"thirty pieces in the tray", with([&](block::GameData& d) { d.blocks = thirty; })},
      {"two pieces in one slot", with([](block::GameData& d) {
         d.blocks = {{0, 1, 0}, {1, 1, 2}};
       })},
      {"a cell listed twice", with([](block::GameData& d) { d.cells.push_back(d.cells[0]); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Created before Start so that it hears the load, and anew for each case so that earlier lines
    // are not counted.
    eng::log::Capture log;
    Start(rules::Mode::Classic, c.text);
    int lines = 0;
    // Adds one per line that names the key, however often the line repeats it.
    for (const std::string& l : log.Lines()) lines += l.find("MapData0808") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one log line";
    EXPECT_EQ(Stored("MapData0808.corrupt"), c.text) << "the stored text is kept";
    // With the main key gone, the next start does not meet the same bad text again.
    EXPECT_FALSE(HasStored(block::Data::KEY_GAME_DATA));
    eng::Json d = Dump();
    EXPECT_EQ(d["score"].AsInt(), 0);
    EXPECT_EQ(d["tray"].Size(), 3u);
    // The records built on kBoard hold three cells, so an empty board shows that nothing of a
    // refused record was partly applied.
    for (const std::string& row : Picture(d["board"], d["colors"])) EXPECT_EQ(row, "........");
    // Frees the name for the next case, whose text would otherwise go to the second name, as the
    // end of this test shows.
    eng::prefs::Typed().DeleteKey("MapData0808.corrupt");
    eng::prefs::Typed().Flush();
  }
  // A second untrusted record does not replace the first one kept.
  eng::prefs::Typed().SetString("MapData0808.corrupt", "first");
  eng::prefs::Typed().Flush();
  Start(rules::Mode::Classic, "second");
  EXPECT_EQ(Stored("MapData0808.corrupt"), "first");
  EXPECT_EQ(Stored("MapData0808.corrupt2"), "second");
}

// The highest score a record may hold resumes, and play and the doubling reward go on from it
// without wrapping (the sums are done in 64 bits and stop at the 32-bit top).
TEST_F(SavedGameTest, TheTopStoredScoreResumesAndPlayCannotWrapIt) {
  Start(rules::Mode::Classic, Record(kBoard, {{0, 0, 0}}, block::GameData::MAX_SCORE));
  ASSERT_EQ(Score(), block::GameData::MAX_SCORE);
  // Row 0 holds two cells, so the dot at column 4 completes no line and adds exactly one point.
  Place(0, 0, 4);
  EXPECT_EQ(Score(), block::GameData::MAX_SCORE + 1);
  block::Manager::instance->Postx2Reward();
  EXPECT_EQ(Score(), 2 * (block::GameData::MAX_SCORE + 1));
  // The first doubling still fits in 32 bits. This one would give 4 * (MAX_SCORE + 1), which does
  // not, so the score is held at 2147483647.
  block::Manager::instance->Postx2Reward();
  EXPECT_EQ(Score(), 2147483647) << "stops at the top";
  EXPECT_EQ(eng::prefs::Typed().GetInt(block::Data::KEY_BEST_SCORE, 0), 2147483647);
}

TEST_F(SavedGameTest, EveryFinishedMoveIsSavedSoAKillLosesNothing) {
  Start(rules::Mode::Classic, Record(kBoard, {{4, 0, 1}, {0, 2, 5}, {7, 1, 3}}, 20));
  Place(1, 5, 5);  // the dot
  game->Advance(0.5);
  eng::Json before = Dump();
  // No pause reaches the game: the process is killed with the board as it stands.
  game.reset();
  Restart(rules::Mode::Classic);
  eng::Json after = Dump();
  EXPECT_EQ(after["board"], before["board"]);
  EXPECT_EQ(after["tray"], before["tray"]);
  EXPECT_EQ(after["score"], before["score"]);
  // Rules out both dumps agreeing on the old 20 points: the move has to have scored, and that
  // score has to have been stored.
  EXPECT_GT(after["score"].AsInt(), 20);
}

TEST_F(SavedGameTest, AMoveThatClearsALineIsSavedAfterTheClear) {
  // The bottom row lacks one cell; the dot completes it.
  const std::vector<std::string> board = {
      "........", "........", "........", "........", "........", "........", "........", "0123450.",
  };
  // The digit 0 in the bottom row is a coloured cell, not a gap, so column 7 is the one cell
  // missing.
  Start(rules::Mode::Classic, Record(board, {{0, 0, 1}, {0, 2, 5}}, 10));
  Place(0, 0, 7);
  // Read straight after the move, with no trip to the background, so the record is the one the
  // move itself wrote. Saved before the clear, it would hold eight cells.
  block::GameData saved = *block::GameData::Parse(Stored(block::Data::KEY_GAME_DATA));
  EXPECT_TRUE(saved.cells.empty()) << "the cleared row is not in the record";
  EXPECT_EQ(saved.score, Score());
  ASSERT_EQ(saved.blocks.size(), 1u);
  EXPECT_EQ(saved.blocks[0].idPosInBot, 2);
}

TEST_F(SavedGameTest, HardModeMovesStoreNothing) {
  Start(rules::Mode::Hard);
  block::Block* piece = block::Manager::instance->TrayBlocks()[0];
  bool placed = false;
  // The layout differs from game to game, so a legal anchor has to be searched for. Both loops
  // test placed, which ends the search before the piece is asked again after it has left the tray.
  for (int i = 0; i < block::Data::MATRIX_N && !placed; ++i)
    for (int j = 0; j < block::Data::MATRIX_N && !placed; ++j)
      if (piece->CheckAbilitiInMatrixBlock(i, j)) {
        Place(0, i, j);
        placed = true;
      }
  ASSERT_TRUE(placed);
  // Confirms that the drop was accepted; a refused one would also store nothing and let the next
  // check pass for the wrong reason.
  ASSERT_EQ(Dump()["tray"].Size(), 2u);
  EXPECT_FALSE(HasStored(block::Data::KEY_GAME_DATA));
}
