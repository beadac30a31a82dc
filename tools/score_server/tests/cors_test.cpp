// Pages on another origin: only the named origins read the answers, the preflight before a POST
// of JSON passes for them and for nothing else, and a server that names none adds nothing.
#include "cors.hpp"

#include "options.hpp"
#include "raw_client.hpp"
#include "server_fixture.hpp"

namespace score_server::testing {
namespace {

// A suite of its own, so that the line below can run these tests on the SQLite store alone.
class CorsTest : public ScoreServerTest {};

INSTANTIATE_TEST_SUITE_P(Sqlite, CorsTest, ::testing::Values(StoreKind::sqlite), store_name);

const std::string kPage = "http://127.0.0.1:8080";

// Value of a header in a raw answer, or "(none)", which an empty value cannot be mistaken for. The
// name must match in case, and a match after the blank line is body text and does not count. For
// "\r\nVary: Origin\r\n" the key is 8 characters long, so the value runs from there to the next
// line break: "Origin".
std::string header_of(const std::string& answer, const std::string& name) {
  const std::string key = "\r\n" + name + ": ";
  const auto at = answer.find(key);
  if (at == std::string::npos || at > answer.find("\r\n\r\n")) return "(none)";
  const auto from = at + key.size();
  return answer.substr(from, answer.find("\r\n", from) - from);
}

// One request on a connection of its own. A failed send gives an empty answer, which then fails
// the caller's check of the status line.
std::string ask(int port, const std::string& request) {
  RawClient c(port);
  if (!c.send(request)) return {};
  return c.read_answer();
}

// What a browser sends before the real request. Empty `headers` leaves the
// Access-Control-Request-Headers line out rather than sending it blank.
std::string preflight(const std::string& origin, const std::string& method, const std::string& headers) {
  std::string r = "OPTIONS /verify HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: " + origin +
                  "\r\nAccess-Control-Request-Method: " + method + "\r\n";
  if (!headers.empty()) r += "Access-Control-Request-Headers: " + headers + "\r\n";
  return r + "\r\n";
}

TEST_P(CorsTest, OnlyTheNamedOriginReadsAnswersAndPassesThePreflight) {
  // Set before start(), so that the server comes up with it.
  config_.allow_origins = {kPage};
  start();
  // Stops after the request line: each use adds its own Origin, or none, and the blank line that
  // ends the request.
  const std::string get = "GET /get_send_score?game=g&mode=Normal&name=Ann&score=5&device=d1 HTTP/1.1\r\n";
  const std::string mine = ask(port_, get + "Origin: " + kPage + "\r\n\r\n");
  EXPECT_EQ(status_line_of(mine), "HTTP/1.1 200 OK");
  EXPECT_EQ(header_of(mine, "Access-Control-Allow-Origin"), kPage);
  // Tells caches that the answer depends on who asked, so one origin's copy is not handed to
  // another.
  EXPECT_EQ(header_of(mine, "Vary"), "Origin");
  // Another origin (another port is another origin) and no origin at all get no permission.
  for (const std::string other : {"http://127.0.0.1:8081", "https://127.0.0.1:8080", "null"}) {
    // Still 200: the server answers as usual, and it is the browser that keeps the answer from the
    // page when the permission is missing. The cases differ from kPage in port, in scheme, and by
    // the "null" a browser sends for an opaque origin.
    const std::string theirs = ask(port_, get + "Origin: " + other + "\r\n\r\n");
    EXPECT_EQ(status_line_of(theirs), "HTTP/1.1 200 OK") << other;
    EXPECT_EQ(header_of(theirs, "Access-Control-Allow-Origin"), "(none)") << other;
  }
  EXPECT_EQ(header_of(ask(port_, get + "\r\n"), "Access-Control-Allow-Origin"), "(none)");

  // The preflight of the game's POST of JSON: 204, no body, what is allowed and for how long.
  const std::string ok = ask(port_, preflight(kPage, "POST", "content-type"));
  EXPECT_EQ(status_line_of(ok), "HTTP/1.1 204 No Content");
  EXPECT_EQ(header_of(ok, "Access-Control-Allow-Origin"), kPage);
  EXPECT_EQ(header_of(ok, "Access-Control-Allow-Methods"), "GET, POST");
  // Asked for as "content-type": header names compare without regard to case.
  EXPECT_EQ(header_of(ok, "Access-Control-Allow-Headers"), "Content-Type");
  // In seconds: a browser may reuse this permission for up to ten minutes.
  EXPECT_EQ(header_of(ok, "Access-Control-Max-Age"), "600");
  // HTTP forbids a Content-Length on a 204.
  EXPECT_EQ(header_of(ok, "Content-Length"), "(none)");
  EXPECT_EQ(body_of(ok), "");
  struct Refused {
    std::string origin, method, headers;
  };
  // One header too many refuses the whole request, even beside the allowed content-type.
  const Refused refused[] = {
      {"http://127.0.0.1:9999", "POST", "content-type"},  // not named
      {kPage, "DELETE", ""},                              // a method the server has no use for
      {kPage, "POST", "content-type, x-secret"},          // a header it does not read
  };
  for (const auto& r : refused) {
    const std::string no = ask(port_, preflight(r.origin, r.method, r.headers));
    EXPECT_EQ(status_line_of(no), "HTTP/1.1 403 Forbidden") << r.origin << " " << r.method << " " << r.headers;
  }
  EXPECT_EQ(header_of(ask(port_, preflight("http://127.0.0.1:9999", "POST", "")), "Access-Control-Allow-Origin"),
            "(none)");
}

// The same requests that pass above, with allow_origins left as the fixture has it. Vary is absent
// too, as the answer no longer depends on the origin.
TEST_P(CorsTest, AServerThatNamesNoOriginAddsNothing) {
  start();
  const std::string answer = ask(port_,
                                 "GET /get_send_score?game=g&mode=Normal&name=Ann&score=5&device=d1 HTTP/1.1\r\n"
                                 "Origin: " +
                                     kPage + "\r\n\r\n");
  EXPECT_EQ(header_of(answer, "Access-Control-Allow-Origin"), "(none)");
  EXPECT_EQ(header_of(answer, "Vary"), "(none)");
  EXPECT_EQ(status_line_of(ask(port_, preflight(kPage, "POST", "content-type"))), "HTTP/1.1 403 Forbidden");
}

TEST(CorsOptionTest, OriginsAreNamedExactly) {
  // Repeating the option adds to the list, in the order given. std::get throws if parsing returned
  // an error, which fails the test.
  const auto two = std::get<Options>(
      parse_options({"--allow-origin", "http://127.0.0.1:8080", "--allow-origin", "https://play.example.org"}));
  EXPECT_EQ(two.allow_origins, (std::vector<std::string>{"http://127.0.0.1:8080", "https://play.example.org"}));
  EXPECT_TRUE(std::get<Options>(parse_options({})).allow_origins.empty());
  // An origin is a scheme, a host and perhaps a port, with nothing after them; browsers send it
  // without a trailing slash, so one that ends in "/" could never match exactly. Port 99999 is
  // above 65535, and a comma does not separate two origins within one value. The string
  // alternative is the refusal.
  for (const char* bad : {"*", "", "null", "127.0.0.1:8080", "http://127.0.0.1:8080/", "http://127.0.0.1:8080/x",
                          "ftp://127.0.0.1", "http://", "http://host:", "http://host:99999", "http://a b",
                          "http://[::1", "http://127.0.0.1:8080, http://evil"}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(parse_options({"--allow-origin", bad}))) << bad;
  }
  // The accepted counterparts: a closed IPv6 bracket with a port, and a host without one.
  EXPECT_TRUE(valid_origin("http://[::1]:8080"));
  EXPECT_TRUE(valid_origin("http://localhost"));
}

}  // namespace
}  // namespace score_server::testing
