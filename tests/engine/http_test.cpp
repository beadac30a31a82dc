// HTTP GET against a loopback server running in a thread of the test. Frames run on the
// headless clock while curl works in real time; the headless loop gives every frame at least a
// frame of real time while a request is in flight, so a wait in virtual seconds is enough.
#include "platform/http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "backend/headless/headless_game.h"
#include "platform/json.h"
#include "platform/scene.h"

namespace {
using namespace eng;

class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"android": {"banner": "x"}})", "application/json");
    });
    // Echoes a POST's type and body, so a test sees exactly what was sent.
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    server_.Get("/garbled", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"android\": [1, 2", "application/json");
    });
    server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5 * 1024 * 1024, 'a'), "text/plain");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      res.set_content("worth the wait", "text/plain");
    });
    server_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
      // Never answers within the client's patience; gives up when the test ends.
      for (int i = 0; i < 300 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
};

class HttpTest : public ::testing::Test {
 protected:
  // Runs frames until the callback ran (or 5 real seconds passed).
  std::optional<http::Response> Fetch(const std::string& url, http::Options options = {}) {
    std::optional<http::Response> got;
    http::Get(
        url, [&](const http::Response& r) { got = r; }, nullptr, options);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!got && std::chrono::steady_clock::now() < deadline) {
      game.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
  }
  LoopbackServer server;
  headless::HeadlessGame game;
};

TEST_F(HttpTest, SuccessCarriesStatusAndBody) {
  auto r = Fetch(server.Url("/ok"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->ok);
  EXPECT_EQ(r->status, 200);
  EXPECT_TRUE(r->error.empty());
  auto j = Json::Parse(r->body);
  ASSERT_TRUE(j);
  EXPECT_TRUE(j->Has("android"));
}

// The body is sent whole and as it was when Post was called (the caller's string may be gone).
TEST_F(HttpTest, PostSendsItsBodyAndTypeAndGetsTheAnswer) {
  std::optional<http::Response> got;
  {
    std::string body = std::string("{\"a\":1}") + std::string(70000, 'x') + std::string(1, '\0') + "end";
    http::Post(server.Url("/echo"), body, "application/json", [&](const http::Response& r) { got = r; });
    body.assign(body.size(), '?');
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!got && std::chrono::steady_clock::now() < deadline) {
    game.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->body, "application/json|{\"a\":1}" + std::string(70000, 'x') + std::string(1, '\0') + "end");
}

TEST_F(HttpTest, ErrorStatusIsAnAnswerButNotOk) {
  auto r = Fetch(server.Url("/missing"));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok);
  EXPECT_EQ(r->status, 404);
  EXPECT_EQ(r->body, "not here");
}

TEST_F(HttpTest, ServerThatNeverAnswersTimesOut) {
  http::Options o;
  o.totalTimeoutMs = 300;
  const auto start = std::chrono::steady_clock::now();
  auto r = Fetch(server.Url("/silent"), o);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok);
  EXPECT_EQ(r->status, 0);
  EXPECT_FALSE(r->error.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// A script's `wait` counts virtual frames, which compute far faster than a server answers:
// the frames must not run past an answer that comes in time, nor past a timeout.
TEST_F(HttpTest, VirtualWaitsSeeAnswersAndTimeoutsOfTheRealClock) {
  std::optional<http::Response> slow;
  http::Get(server.Url("/slow"), [&](const http::Response& r) { slow = r; });
  game.Advance(1.0);
  ASSERT_TRUE(slow) << "an answer after 0.2 real seconds was not in by 1 virtual second";
  EXPECT_TRUE(slow->ok);
  EXPECT_EQ(slow->body, "worth the wait");
  EXPECT_EQ(http::PendingCount(), 0);

  std::optional<http::Response> silent;
  http::Options o;
  o.totalTimeoutMs = 600;
  http::Get(
      server.Url("/silent"), [&](const http::Response& r) { silent = r; }, nullptr, o);
  game.Advance(0.2);
  EXPECT_FALSE(silent) << "the request gave up long before its timeout";
  game.Advance(1.0);
  ASSERT_TRUE(silent) << "the timeout had passed in real time, but no failure came";
  EXPECT_FALSE(silent->ok);
  EXPECT_EQ(silent->status, 0);
  EXPECT_FALSE(silent->error.empty());
}

TEST_F(HttpTest, MalformedOrOversizedBodiesDoNotBreakTheCaller) {
  auto garbled = Fetch(server.Url("/garbled"));
  ASSERT_TRUE(garbled);
  EXPECT_TRUE(garbled->ok);
  std::string err;
  EXPECT_FALSE(Json::Parse(garbled->body, &err));
  auto huge = Fetch(server.Url("/huge"));
  ASSERT_TRUE(huge);
  EXPECT_FALSE(huge->ok);  // refused past the size cap
  EXPECT_FALSE(huge->error.empty());
  EXPECT_TRUE(huge->body.empty());
}

TEST_F(HttpTest, UnusableUrlsAndDestroyedOwners) {
  auto refused = Fetch("http://127.0.0.1:1/nothing-listens");
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->ok);
  auto empty = Fetch("");
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->ok);
  auto scheme = Fetch("file:///etc/passwd");  // only http and https are spoken
  ASSERT_TRUE(scheme);
  EXPECT_FALSE(scheme->ok);
  EXPECT_TRUE(scheme->body.empty());

  SceneObject* owner = CreateObject("carrier");
  bool called = false;
  http::Get(
      server.Url("/ok"), [&](const http::Response&) { called = true; }, owner);
  Destroy(owner);
  for (int i = 0; i < 200 && http::PendingCount() > 0; ++i) {
    game.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(http::PendingCount(), 0);
  EXPECT_FALSE(called);
}

TEST(HttpUrlEncode, KeepsUnreservedCharactersOnly) {
  EXPECT_EQ(http::UrlEncode("Ada Lovelace"), "Ada%20Lovelace");
  EXPECT_EQ(http::UrlEncode("a-b_c.d~e"), "a-b_c.d~e");
  EXPECT_EQ(http::UrlEncode("x&score=9#/?"), "x%26score%3D9%23%2F%3F");
  EXPECT_EQ(http::UrlEncode("\xc3\xa9"), "%C3%A9");
}
}  // namespace
