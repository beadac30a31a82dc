// The score_server executable, run as separate processes: two of them on one Redis serve
// one board; a second one on a port or a database already in use refuses to start.
#include <regex>

#include "server_fixture.hpp"

namespace score_server::testing {
namespace {

using nlohmann::json;

json submit(int port, const Query& q) {
  httplib::Client c(kLoopback, port);
  c.set_url_encode(false);
  c.set_read_timeout(10);
  auto res = c.Get(submit_path(q).c_str());
  if (!res || res->status != 200) {
    ADD_FAILURE() << "request to port " << port << " failed";
    return json::object();
  }
  return json::parse(res->body);
}

class ProcessTest : public ScoreServerTest {};

INSTANTIATE_TEST_SUITE_P(Redis, ProcessTest, ::testing::Values(StoreKind::redis), store_name);

TEST_P(ProcessTest, TwoServersOnOneRedisServeOneBoard) {
  const std::string url = "redis://127.0.0.1:" + std::to_string(redis_.port) + "/" + redis_.prefix;
  ServerProcess one(dir_, "one", {"--port", "0", "--store", url});
  const int port_one = one.wait_for_port();
  ASSERT_GT(port_one, 0) << one.err();
  EXPECT_EQ(submit(port_one, player("dev-a", "Ann", 500)).at("current_position"), 1);
  // The second one starts on a board that already has a player, and reads it before it listens.
  ServerProcess two(dir_, "two", {"--port", "0", "--store", url});
  const int port_two = two.wait_for_port();
  ASSERT_GT(port_two, 0) << two.err();
  EXPECT_EQ(two.err(), "");

  // A best sent to one server is ranked by the other.
  const json b = submit(port_two, player("dev-b", "Bob", 300));
  EXPECT_EQ(b.at("current_position"), 2);
  ASSERT_EQ(b.at("pre_player").size(), 2u);
  EXPECT_EQ(b.at("pre_player")[0].at("player_name"), "Ann");
  EXPECT_EQ(b.at("pre_player")[0].at("score"), 500);
  // And the other way round, a rename included.
  submit(port_two, player("dev-b", "Bobby", 900));
  const json a = submit(port_one, player("dev-a", "Ann", 0));
  EXPECT_EQ(a.at("score"), 500);
  EXPECT_EQ(a.at("current_position"), 2);
  EXPECT_EQ(a.at("pre_player")[0].at("player_name"), "Bobby");

  EXPECT_EQ(one.process().stop(SIGTERM), 0);
  EXPECT_EQ(two.process().stop(SIGTERM), 0);
}

TEST_P(ProcessTest, ASecondServerOnAPortOrDatabaseInUseDoesNotStart) {
  ServerProcess first(dir_, "first", {"--port", "0", "--db", (dir_ / "a.sqlite").string()});
  const int port = first.wait_for_port();
  ASSERT_GT(port, 0) << first.err();

  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {"same port, another database",
       {"--port", std::to_string(port), "--db", (dir_ / "b.sqlite").string()},
       "cannot listen on 127.0.0.1:"},
      {"another port, same database",
       {"--port", "0", "--db", (dir_ / "a.sqlite").string()},
       "in use by another score server"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServerProcess second(dir_, "second" + std::to_string(n++), c.args);
    ASSERT_TRUE(second.process().exited_within(std::chrono::milliseconds(10000)));
    EXPECT_EQ(second.process().exit_status(), 1);
    EXPECT_NE(second.err().find(c.says), std::string::npos) << second.err();
  }
  // The first server still has every player.
  EXPECT_EQ(submit(port, player("dev-a", "Ann", 7)).at("score"), 7);
  EXPECT_EQ(first.process().stop(SIGTERM), 0);
}

}  // namespace
}  // namespace score_server::testing
