// The game proves its best games to a score server that requires proof: a game started with a
// server seed, ended with a new best, and killed before its proof went out, is proved after the
// restart, and the board shows the replayed score.
#include "leaderboard/proof_client.h"

#include <gtest/gtest.h>

#include "block/block.h"
#include "block/data.h"
#include "block/manager.h"
#include "leaderboard_fixture.h"
#include "proof.hpp"
#include "rules/game_record.h"

namespace leaderboard_test {
namespace {

// Drops tray pieces where they fit, as a finger would end a drag, `moves` times.
void PlaySome(eng::headless::HeadlessGame& game, int moves) {
  for (int m = 0; m < moves; ++m) {
    block::Manager* manager = block::Manager::instance;
    ASSERT_NE(manager, nullptr);
    bool placed = false;
    for (block::Block* b : manager->TrayBlocks()) {
      for (int k = 0; k < block::Data::MATRIX_N * block::Data::MATRIX_N && !placed; ++k) {
        const int i = (k + 3 * m) % (block::Data::MATRIX_N * block::Data::MATRIX_N) / block::Data::MATRIX_N;
        const int j = k % block::Data::MATRIX_N;
        if (!b->CheckAbilitiInMatrixBlock(i, j)) continue;
        b->bPointFirst = block::BPoint(i, j, 1);
        b->Up();
        placed = true;
      }
      if (placed) break;
    }
    if (!placed) return;
    game.Advance(1.2);
  }
}

class ProofClientTest : public LeaderboardTest {};

TEST_F(ProofClientTest, ABestGameFromAServerSeedIsProvedAfterAKillAtItsReplayedScore) {
  score_server::ProofService proofs(std::string(32, 's'), *score_server::load_rule_data(TESSERA_ASSETS_DIR, nullptr));
  ScoreServer server(dir / "scores.sqlite", 10, 0, &proofs, /*requireProof=*/true);

  StartGame(server.Url());
  StartMode(rules::Mode::Classic);  // the first game: no seed in stock yet, a local seed
  ASSERT_TRUE(PumpUntil([] { return leaderboard::proofs::InFlight() == 0; }));
  EXPECT_TRUE(block::Manager::instance->recordToken.empty());
  EXPECT_FALSE(TypedFile().value(leaderboard::proofs::SeedKey(rules::Mode::Classic), "").empty())
      << "a seed was stocked for the next game";

  // The next game takes the stocked seed, ends with a new best, and the program is killed.
  block::Manager::instance->ResetButton();
  game->Advance(2.0);
  ASSERT_FALSE(block::Manager::instance->recordToken.empty());
  PlaySome(*game, 12);
  const int score = block::Manager::instance->score;
  ASSERT_GT(score, 0);
  block::Manager::instance->GameOverFunction();
  const auto typed = TypedFile();
  ASSERT_TRUE(typed.contains(block::Data::KEY_BEST_SCORE + "RecordSeed")) << "the proof waits in the store";
  const auto record = rules::GameRecord::FromText(typed.value(block::Data::KEY_BEST_SCORE + "Record", ""));
  ASSERT_TRUE(record);
  game.reset();  // killed: nothing more runs
  EXPECT_EQ(server.Submit("other", "Other", 1).at("pre_player").size(), 1u) << "nothing proved yet";

  // After the restart the game scene sends it; the server stores the replayed score.
  StartGame(server.Url());
  StartMode(rules::Mode::Classic);
  ASSERT_TRUE(PumpUntil([] { return leaderboard::proofs::InFlight() == 0; }));
  EXPECT_FALSE(TypedFile().contains(block::Data::KEY_BEST_SCORE + "RecordSeed")) << "sent once, then settled";
  const nlohmann::json board = server.Submit("other", "Other", 1);
  bool found = false;
  for (const auto& row : board.at("pre_player"))
    if (row.at("player_name") == "Player777") {
      found = true;
      EXPECT_EQ(row.at("score"), score);
    }
  EXPECT_TRUE(found) << board.dump();
  EXPECT_EQ(proofs.refused(), 0u);
}

}  // namespace
}  // namespace leaderboard_test
