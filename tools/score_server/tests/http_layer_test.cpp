// The HTTP layer itself (the same for every store): the exact bytes of an answer, the one
// method that stores, the limits on what a client may send and for how long, and a port
// that only one server can hold.
#include <sqlite3.h>

#include <atomic>

#include "raw_client.hpp"
#include "server_fixture.hpp"

namespace score_server::testing {
namespace {

using nlohmann::json;

class HttpLayerTest : public ScoreServerTest {};

INSTANTIATE_TEST_SUITE_P(Sqlite, HttpLayerTest, ::testing::Values(StoreKind::sqlite), store_name);

const std::string kGet =
    "GET /get_send_score?game=g&mode=Normal&name=Ann&score=5&device=d1 HTTP/1.1\r\n"
    "Host: 127.0.0.1\r\n";

TEST_P(HttpLayerTest, AnswersAreTheseBytesOnTheWire) {
  start();
  RawClient c(port_);
  ASSERT_TRUE(c.connected());
  ASSERT_TRUE(c.send(kGet + "\r\n"));
  const std::string body =
      R"({"around_player":[{"avt":0,"current_position":1,"player_name":"Ann","rank":1,"score":5,"verified":false}],)"
      R"("avt":0,"current_position":1,)"
      R"("pre_player":[{"avt":0,"current_position":1,"player_name":"Ann","rank":1,"score":5,"verified":false}],)"
      R"("score":5})";
  EXPECT_EQ(c.read_answer(),
            "HTTP/1.1 200 OK\r\nCache-Control: no-store\r\nContent-Length: 247\r\n"
            "Content-Type: application/json; charset=utf-8\r\nKeep-Alive: timeout=2, max=100\r\n\r\n" +
                body);
  // Same connection, asked to close: the answer says so and the connection ends.
  ASSERT_TRUE(c.send("GET /nowhere HTTP/1.1\r\nConnection: close\r\n\r\n"));
  EXPECT_EQ(c.read_answer(),
            "HTTP/1.1 404 Not Found\r\nCache-Control: no-store\r\nConnection: close\r\n"
            "Content-Length: 71\r\nContent-Type: application/json; charset=utf-8\r\n\r\n"
            R"({"error":"not_found","message":"no such path; use GET /get_send_score"})");
  EXPECT_TRUE(c.closed_by_server());
}

TEST_P(HttpLayerTest, OnlyGetStoresAScore) {
  start();
  const char* const methods[] = {"HEAD", "POST", "PUT", "DELETE", "PATCH", "OPTIONS"};
  for (const char* method : methods) {
    SCOPED_TRACE(method);
    RawClient c(port_);
    ASSERT_TRUE(c.send(std::string(method) + " /get_send_score?game=g&mode=Normal&name=Eve&score=99&device=eve"
                                             " HTTP/1.1\r\nContent-Length: 0\r\n\r\n"));
    const bool head = std::string(method) == "HEAD";
    const std::string answer = c.read_answer(head);
    EXPECT_EQ(status_line_of(answer), "HTTP/1.1 405 Method Not Allowed");
    EXPECT_NE(answer.find("\r\nAllow: GET\r\n"), std::string::npos) << answer;
    if (head) {
      EXPECT_EQ(body_of(answer), "");
    } else {
      EXPECT_EQ(json::parse(body_of(answer)).at("error"), "method_not_allowed");
    }
  }
  // Another path is still "not found", whatever the method.
  RawClient other(port_);
  ASSERT_TRUE(other.send("POST /elsewhere HTTP/1.1\r\nContent-Length: 0\r\n\r\n"));
  EXPECT_EQ(status_line_of(other.read_answer()), "HTTP/1.1 404 Not Found");
  // Eve never reached the board.
  const json board = send(player("d1", "Ann", 5, "g"));
  EXPECT_EQ(board.at("pre_player").size(), 1u);
  EXPECT_EQ(board.at("current_position"), 1);
}

TEST_P(HttpLayerTest, RequestLineAndHeadersAreCappedAt8KB) {
  start();
  struct Case {
    const char* what;
    std::string request;
    const char* status;
  };
  std::string many;
  for (int i = 0; i < 200; ++i) many += "X-Filler-" + std::to_string(i) + ": 0123456789012345678901234567\r\n";
  const Case cases[] = {
      {"one long header", kGet + "X-Big: " + std::string(9000, 'a') + "\r\n\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"many headers", kGet + many + "\r\n", "HTTP/1.1 431 Request Header Fields Too Large"},
      {"long request line", "GET /get_send_score?pad=" + std::string(9000, 'p') + " HTTP/1.1\r\n\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"just under the cap", kGet + "X-Big: " + std::string(7500, 'a') + "\r\n\r\n", "HTTP/1.1 200 OK"},
      {"not HTTP", "HELLO THERE\r\n\r\n", "HTTP/1.1 400 Bad Request"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawClient client(port_);
    client.send(c.request);  // may fail part way: the server stops reading at the cap
    const std::string answer = client.read_answer();
    EXPECT_EQ(status_line_of(answer), c.status);
    EXPECT_TRUE(json::parse(body_of(answer), nullptr, false).is_object()) << answer;
  }
  // A client that keeps sending headers (here up to 64 MB) gets its 431 and is cut off
  // long before it is done; the server does not keep what it sent.
  RawClient flood(port_);
  ASSERT_TRUE(flood.send(kGet));
  std::string lines;
  while (lines.size() < 65536) lines += "X-Flood: " + std::string(1000, 'f') + "\r\n";
  bool all_sent = true;
  for (int i = 0; i < 1024 && all_sent; ++i) all_sent = flood.send(lines);
  EXPECT_FALSE(all_sent);
  EXPECT_EQ(status_line_of(flood.read_answer()), "HTTP/1.1 431 Request Header Fields Too Large");
}

// A chunked body's framing (chunk lines and the trailer fields after the last chunk) counts
// against the same 8 KB as the request line and headers: the trailer is header fields too.
TEST_P(HttpLayerTest, ChunkedTrailersCountAgainstTheHeaderCap) {
  start();
  const std::string chunked = kGet + "Transfer-Encoding: chunked\r\n\r\n";
  struct Case {
    const char* what;
    std::string request;
    const char* status;
  };
  const Case cases[] = {
      {"a small trailer", chunked + "3\r\nabc\r\n0\r\nX-Note: fine\r\n\r\n", "HTTP/1.1 200 OK"},
      {"one long trailer field", chunked + "0\r\nX-Big: " + std::string(9000, 't') + "\r\n\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"headers and trailer over the cap together",
       kGet + "X-Head: " + std::string(5000, 'h') +
           "\r\nTransfer-Encoding: chunked\r\n\r\n0\r\nX-Tail: " + std::string(4000, 't') + "\r\n\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"a chunk line that never ends", chunked + "1;ext=" + std::string(9000, 'e') + "\r\nx\r\n0\r\n\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawClient client(port_);
    client.send(c.request);  // may fail part way: the server stops reading at the cap
    const std::string answer = client.read_answer();
    EXPECT_EQ(status_line_of(answer), c.status);
    EXPECT_TRUE(json::parse(body_of(answer), nullptr, false).is_object()) << answer;
  }
  // A trailer that goes on and on (here up to 64 MB) is refused after its first kilobytes
  // and the connection cut: the server neither waits for its end nor keeps it.
  RawClient flood(port_);
  ASSERT_TRUE(flood.send(chunked + "0\r\n"));
  std::string lines;
  while (lines.size() < 65536) lines += "X-Flood: " + std::string(1000, 'f') + "\r\n";
  bool all_sent = true;
  for (int i = 0; i < 1024 && all_sent; ++i) all_sent = flood.send(lines);
  EXPECT_FALSE(all_sent);
  EXPECT_EQ(status_line_of(flood.read_answer()), "HTTP/1.1 431 Request Header Fields Too Large");
}

TEST_P(HttpLayerTest, SlowClientsAreCutOffAndDelayNobody) {
  config_.idle_seconds = 1;
  config_.request_seconds = 2;
  config_.threads = 2;  // far fewer threads than slow clients
  start();
  // 64 clients that start a request and then send a header line now and then.
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 64; ++i) {
    slow.push_back(std::make_unique<RawClient>(port_, 5));
    ASSERT_TRUE(slow.back()->send(kGet));
  }
  std::atomic<bool> trickling{true};
  std::thread trickle([&] {
    for (int round = 0; round < 20 && trickling; ++round) {
      for (auto& c : slow) c->send("X-Slow: 1\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  });
  // Meanwhile everybody else is answered.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(send(player("fast" + std::to_string(i), "Fast", i, "g")).at("score"), i);
  }
  // However slowly they trickle, the server closes them once the request's time is up.
  for (auto& c : slow) EXPECT_TRUE(c->closed_by_server());
  trickling = false;
  trickle.join();
  // An idle connection is closed too, after the idle time.
  RawClient idle(port_, 5);
  EXPECT_TRUE(idle.closed_by_server());
}

TEST_P(HttpLayerTest, AWriteWaitingForTheFileHoldsUpNobodyElse) {
  config_.threads = 1;  // one event loop: every connection below shares it
  start();
  EXPECT_EQ(send(player("d1", "Ann", 50, "g")).at("score"), 50);
  // Someone else (a backup, the sqlite3 shell) holds the file's write lock for a while.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db_path().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // A new best has to wait for the file...
  RawClient writer(port_);
  ASSERT_TRUE(writer.send("GET /get_send_score?game=g&mode=Normal&name=Bob&score=90&device=d2 HTTP/1.1\r\n\r\n"));
  // ...while a request that changes nothing is answered at once, from the board as it stood.
  RawClient reader(port_);
  ASSERT_TRUE(reader.send("GET /get_send_score?game=g&mode=Normal&name=Ann&score=1&device=d1 HTTP/1.1\r\n\r\n"));
  const std::string read = reader.read_answer();
  ASSERT_EQ(status_line_of(read), "HTTP/1.1 200 OK");
  EXPECT_EQ(json::parse(body_of(read)).at("pre_player").size(), 1u);
  EXPECT_FALSE(writer.has_news()) << "the write was answered before it could be stored";
  // Once the file is free the write goes through and its answer ranks Bob first.
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  const std::string wrote = writer.read_answer();
  ASSERT_EQ(status_line_of(wrote), "HTTP/1.1 200 OK") << wrote;
  EXPECT_EQ(json::parse(body_of(wrote)).at("current_position"), 1);
  EXPECT_EQ(send(player("d1", "Ann", 0, "g")).at("current_position"), 2);
}

TEST_P(HttpLayerTest, ASecondServerCannotTakeAPortInUse) {
  start();
  SqliteStore other_store((dir_ / "other.sqlite").string());
  HttpServer other(other_store, ServerConfig{});
  EXPECT_EQ(other.bind(port_), -1);
  // The first one keeps every player.
  EXPECT_EQ(send(player("d1", "Ann", 5)).at("score"), 5);
}

TEST_P(HttpLayerTest, ADatabaseServesOneServerAtATime) {
  start();
  EXPECT_THROW(SqliteStore{db_path()}, SqliteError);
  stop();
  EXPECT_NO_THROW(SqliteStore{db_path()});  // free again once the first one closed it
}

}  // namespace
}  // namespace score_server::testing
