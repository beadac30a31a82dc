// Both stores against a plain model of the board (every player sorted on each request): the
// same answers, byte for byte, through ties, renames, lower scores and the window's edges,
// and the same again after the SQLite store is reopened from its file. The Redis requests
// go to two stores at random, as two server processes would take them.
#include <algorithm>
#include <random>

#include "answer_json.hpp"
#include "server_fixture.hpp"

namespace score_server::testing {
namespace {

struct ModelPlayer {
  std::string device, name;
  std::int64_t score, seq;
};

// The board by brute force: what every answer must say.
class BoardModel {
 public:
  BoardView submit(const Submission& s, const BoardShape& shape) {
    auto it = std::find_if(players_.begin(), players_.end(),
                           [&](const ModelPlayer& p) { return p.device == s.device; });
    if (it == players_.end()) {
      players_.push_back({s.device, s.name, s.score, ++seq_});
      it = players_.end() - 1;
    } else if (s.score > it->score) {
      it->score = s.score;
      it->seq = ++seq_;
    }
    it->name = s.name;
    const std::string device = it->device;
    std::sort(players_.begin(), players_.end(), [](const ModelPlayer& a, const ModelPlayer& b) {
      return a.score != b.score ? a.score > b.score : a.seq < b.seq;
    });
    BoardView v;
    std::int64_t me = 0;
    for (std::size_t i = 0; i < players_.size(); ++i) {
      if (players_[i].device == device) me = static_cast<std::int64_t>(i);
    }
    v.best = players_[me].score;
    v.position = me + 1;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(players_.size()); ++i) {
      const RankedEntry e{players_[i].name, players_[i].score, i + 1};
      if (i < shape.top) v.top.push_back(e);
      if (i >= me - shape.around && i <= me + shape.around) v.around.push_back(e);
    }
    return v;
  }

 private:
  std::vector<ModelPlayer> players_;
  std::int64_t seq_ = 0;
};

class StoreModelTest : public ScoreServerTest {};

INSTANTIATE_TEST_SUITE_P(Redis, StoreModelTest, ::testing::Values(StoreKind::redis), store_name);

TEST_P(StoreModelTest, BothStoresAnswerWhatTheModelSays) {
  const BoardShape shape{5, 2};
  auto sqlite = std::make_unique<SqliteStore>(db_path());
  RedisStore redis(redis_), redis_too(redis_);
  BoardModel model;
  std::mt19937 rng(17);
  // Few players and few distinct scores: ties and moves at the top are common.
  std::uniform_int_distribution<int> who(0, 29), score(0, 12), name(0, 3), side(0, 1);
  for (int i = 0; i < 600; ++i) {
    const int p = who(rng);
    const Submission s{"model", "Normal", "P" + std::to_string(p) + "v" + std::to_string(name(rng)),
                       "dev-" + std::to_string(p), score(rng) * 100};
    const std::string want = leaderboard_json(model.submit(s, shape));
    ASSERT_EQ(leaderboard_json(sqlite->submit(s, shape)), want) << "request " << i;
    ASSERT_EQ(leaderboard_json((side(rng) ? redis : redis_too).submit(s, shape)), want) << "request " << i;
    if (i == 300) {  // reopened: the index is rebuilt from the file alone
      sqlite.reset();
      sqlite = std::make_unique<SqliteStore>(db_path());
    }
  }
}

}  // namespace
}  // namespace score_server::testing
