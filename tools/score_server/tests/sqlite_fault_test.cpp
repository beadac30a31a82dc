// The SQLite file refusing a write under the server: every submission of that batch is
// answered 500 and stored nowhere (neither in the file nor in the ranks in memory), the
// server goes on, and the next write gets through.
#include <sqlite3.h>

#include "server_fixture.hpp"

namespace score_server::testing {
namespace {

using nlohmann::json;

class SqliteFaultTest : public ScoreServerTest {
 protected:
  // SQL on a connection of its own, as another program using the file would.
  void exec_elsewhere(const char* sql) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_path().c_str(), &other), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(other);
  }
};

INSTANTIATE_TEST_SUITE_P(Sqlite, SqliteFaultTest, ::testing::Values(StoreKind::sqlite), store_name);

TEST_P(SqliteFaultTest, ARefusedWriteIsA500AndStoresNothing) {
  start();
  EXPECT_EQ(send(player("dev-a", "Ann", 5)).at("score"), 5);
  // From now on the file refuses the score 666, whoever sends it.
  exec_elsewhere(
      "CREATE TRIGGER refuse_insert BEFORE INSERT ON scores WHEN NEW.score = 666 BEGIN SELECT RAISE(ABORT, 'refused'); "
      "END;"
      "CREATE TRIGGER refuse_update BEFORE UPDATE ON scores WHEN NEW.score = 666 BEGIN SELECT RAISE(ABORT, 'refused'); "
      "END;");
  for (const auto& [device, name] : {std::pair{"dev-b", "Bob"}, std::pair{"dev-a", "Ann"}}) {  // new, and a raise
    SCOPED_TRACE(device);
    auto res = get(submit_path(player(device, name, 666)));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    EXPECT_EQ(json::parse(res->body).at("error"), "server_error") << res->body;
  }
  // The ranks in memory never saw either.
  const json a = send(player("dev-a", "Ann", 0));
  EXPECT_EQ(a.at("score"), 5);
  EXPECT_EQ(a.at("pre_player").size(), 1u);
  // The server goes on writing.
  exec_elsewhere("DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update;");
  EXPECT_EQ(send(player("dev-b", "Bob", 9)).at("current_position"), 1);
  EXPECT_EQ(send(player("dev-c", "Cy", 9)).at("current_position"), 2);  // same score, reached later
  // And the file holds what the answers said, no more.
  stop();
  SqliteStore reopened(db_path());
  EXPECT_EQ(reopened.players_loaded(), 3u);
  EXPECT_EQ(reopened.submit({"tessera_classic", "Normal", "Ann", "dev-a", 0}, BoardShape{}).best, 5);
  EXPECT_EQ(reopened.submit({"tessera_classic", "Normal", "Cy", "dev-c", 0}, BoardShape{}).position, 2);
}

}  // namespace
}  // namespace score_server::testing
