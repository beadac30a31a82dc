// What the server accepts from the outside: names arrive intact, everything else malformed
// is refused with 400 and a JSON error, and nothing refused is stored.
#include "server_fixture.hpp"

namespace score_server::testing {
namespace {

using nlohmann::json;

// Appends the whole string n times, so multi-byte characters stay intact: 25 copies of the
// two-byte Ж make 50 bytes. An n of zero or less gives an empty string.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_P(ScoreServerTest, NamesRoundTripByteForByte) {
  start({/*top=*/20, /*around=*/0});
  const std::vector<std::string> names = {
      "Anna Maria",
      "O'Brien \"Bob\"",
      "Tom & Jerry = 100%",
      "a+b?c#d/e",
      "Zoë Ñandú",
      "Юлия",
      "日本語のなまえ",
      "🙂 smile",
      "x'); DROP TABLE scores--",
      "' OR '1'='1",
      "X",              // shortest
      repeat("Ж", 24),  // longest: 24 characters, 48 bytes
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    // Scores fall by one per name (1000, 999, and so on), so each new player ranks last and back()
    // below is the one just sent. The board order then equals the order of names.
    const json a = send(player("dev-" + std::to_string(i), names[i], 1000 - i));
    EXPECT_EQ(a.at("pre_player").back().at("player_name"), names[i]);
  }
  // Read back in a later request: what was stored is what was sent.
  const json all = send(player("dev-0", names[0], 0)).at("pre_player");
  // The 0 sent for dev-0 does not replace its 1000, so the order still holds, and a top of 20 has
  // room for all 12 names. The sizes must agree before the loop indexes a const json array, which
  // is not bounds-checked.
  ASSERT_EQ(all.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(all[i].at("player_name"), names[i]);
}

TEST_P(ScoreServerTest, PlusInARawQueryIsASpace) {
  start();
  // The path is written by hand because get() sends it untouched. Building it with send() would
  // percent-encode the name, and no plus sign would reach the server as a space.
  auto res = get("/get_send_score?game=g&mode=Normal&name=Big+Ben&score=5&device=d1");
  ASSERT_TRUE(res);
  EXPECT_EQ(json::parse(res->body).at("pre_player")[0].at("player_name"), "Big Ben");
}

// One request that must be refused. An empty param means that no parameter is to be named, as in
// the two rows with a bad percent escape.
struct BadCase {
  const char* what;
  std::string raw_query;  // already on-the-wire form
  const char* param;      // parameter the error names
};

TEST_P(ScoreServerTest, BadRequestsGet400WithAJsonErrorAndStoreNothing) {
  start();
  // Holds valid values for what the score and game rows leave out, so the field under test is the
  // only thing wrong in them.
  const std::string ok_rest = "&mode=Normal&name=Ann&device=d1";
  // Length rows go just past a limit: names of 25 characters where 24 pass, and a device of 129
  // where 128 pass. The 25 Ж row shows that names are counted in characters, since 24 of them,
  // already 48 bytes, are accepted. Among the UTF-8 rows, %C0%AF spends two bytes on a one-byte
  // character, %ED%A0%80 encodes U+D800, and %E6%97 stops before the third byte of its sequence.
  // With no parameters at all, the error must name game.
  const std::vector<BadCase> cases = {
      {"no parameters", "", "game"},
      {"missing game", "mode=Normal&name=Ann&score=1&device=d1", "game"},
      {"missing mode", "game=g&name=Ann&score=1&device=d1", "mode"},
      {"missing name", "game=g&mode=Normal&score=1&device=d1", "name"},
      {"missing score", "game=g&mode=Normal&name=Ann&device=d1", "score"},
      {"missing device", "game=g&mode=Normal&name=Ann&score=1", "device"},
      {"score not a number", "game=g&score=abc" + ok_rest, "score"},
      {"score empty", "game=g&score=" + ok_rest, "score"},
      {"score negative", "game=g&score=-1" + ok_rest, "score"},
      {"score with plus sign", "game=g&score=%2B5" + ok_rest, "score"},
      {"score fractional", "game=g&score=1.5" + ok_rest, "score"},
      {"score exponent", "game=g&score=1e3" + ok_rest, "score"},
      {"score with space", "game=g&score=%205" + ok_rest, "score"},
      {"score above 2^31-1", "game=g&score=2147483648" + ok_rest, "score"},
      {"score huge", "game=g&score=99999999999999999999" + ok_rest, "score"},
      {"score given twice", "game=g&score=1&score=900000" + ok_rest, "score"},
      {"name empty", "game=g&mode=Normal&name=&score=1&device=d1", "name"},
      {"name 25 characters", "game=g&mode=Normal&name=" + url_encode(std::string(25, 'a')) + "&score=1&device=d1",
       "name"},
      {"name 25 non-ASCII characters", "game=g&mode=Normal&name=" + url_encode(repeat("Ж", 25)) + "&score=1&device=d1",
       "name"},
      {"name invalid UTF-8", "game=g&mode=Normal&name=Ann%FF&score=1&device=d1", "name"},
      {"name overlong UTF-8", "game=g&mode=Normal&name=%C0%AF&score=1&device=d1", "name"},
      {"name UTF-16 surrogate", "game=g&mode=Normal&name=%ED%A0%80&score=1&device=d1", "name"},
      {"name truncated UTF-8", "game=g&mode=Normal&name=Ann%E6%97&score=1&device=d1", "name"},
      {"name with newline", "game=g&mode=Normal&name=Ann%0AB&score=1&device=d1", "name"},
      {"name with NUL", "game=g&mode=Normal&name=Ann%00B&score=1&device=d1", "name"},
      {"name with escape", "game=g&mode=Normal&name=%1B%5B31m&score=1&device=d1", "name"},
      {"name only spaces", "game=g&mode=Normal&name=%20%20%20&score=1&device=d1", "name"},
      {"name only plus-spaces", "game=g&mode=Normal&name=+++&score=1&device=d1", "name"},
      {"name right-to-left override", "game=g&mode=Normal&name=Ann%E2%80%AEgnp&score=1&device=d1", "name"},
      {"name with isolate", "game=g&mode=Normal&name=Ann%E2%81%A6x&score=1&device=d1", "name"},
      {"name zero-width space", "game=g&mode=Normal&name=A%E2%80%8Bnn&score=1&device=d1", "name"},
      {"name zero-width joiner", "game=g&mode=Normal&name=A%E2%80%8Dnn&score=1&device=d1", "name"},
      {"name byte-order mark", "game=g&mode=Normal&name=%EF%BB%BFAnn&score=1&device=d1", "name"},
      {"device with quote", "game=g&mode=Normal&name=Ann&score=1&device=d1'--", "device"},
      {"device with space", "game=g&mode=Normal&name=Ann&score=1&device=d%201", "device"},
      {"device too long", "game=g&mode=Normal&name=Ann&score=1&device=" + std::string(129, 'x'), "device"},
      {"game with SQL", "game=g%3B%20DROP%20TABLE%20scores&score=1" + ok_rest, "game"},
      {"game non-ASCII", "game=%C3%A9&score=1" + ok_rest, "game"},
      {"broken %-escape", "game=g&score=1%G1" + ok_rest, ""},
      {"truncated %-escape", "game=g&score=1" + ok_rest + "%4", ""},
      {"mode too long", "game=g&mode=" + std::string(33, 'N') + "&name=Ann&score=1&device=d1", "mode"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The first row has an empty query, so its path ends in a bare question mark.
    auto res = get("/get_send_score?" + c.raw_query);
    // ASSERT leaves the test at once, so an unanswered request skips the remaining rows, while a
    // failed EXPECT lets the loop go on.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    // With exceptions off, a body that is not JSON parses to a discarded value instead of
    // throwing. The object check then fails and prints the body, and it also guards the value()
    // calls, which throw on anything but an object.
    const json body = json::parse(res->body, nullptr, /*allow_exceptions=*/false);
    ASSERT_TRUE(body.is_object()) << res->body;
    EXPECT_EQ(body.value("error", ""), "bad_request");
    // value() falls back to an empty string, so the escape rows pass whether param is absent or
    // empty.
    EXPECT_EQ(body.value("param", ""), c.param);
    EXPECT_FALSE(body.value("message", "").empty());
  }
  // None of them reached the board.
  const json fresh = send(player("d2", "Zed", 1, "g"));
  // Zed uses device d2, which no row uses, on the board that the rows with a valid game and mode
  // aim at. A size of 1 therefore means Zed stands there alone.
  EXPECT_EQ(fresh.at("pre_player").size(), 1u);
}

TEST_P(ScoreServerTest, LimitsThemselvesAreAccepted) {
  start();
  EXPECT_EQ(send(player("d1", "Max", kMaxScore)).at("score"), kMaxScore);
  // A 128-character device is the longest accepted. Zero comes second because Max already leads
  // with the top score.
  EXPECT_EQ(send(player(std::string(128, 'x'), "Zero", 0)).at("current_position"), 2);
  EXPECT_EQ(send(player("d3", "Lead0", 0)).at("score"), 0);
  auto res = get(
      "/get_send_score?game=tessera_classic&mode=Normal&name=Z&score=0000000042&"
      "device=A1.b_2:c-3");
  ASSERT_TRUE(res);
  // Leading zeros are read as decimal, giving 42. The same request shows that a device may hold
  // letters, digits, dots, underscores, colons and hyphens.
  EXPECT_EQ(json::parse(res->body).at("score"), 42);
}

TEST_P(ScoreServerTest, OtherPathsAndMethodsAnswerJsonErrors) {
  start();
  auto c = client();
  auto missing = c.Get("/nowhere");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(json::parse(missing->body).at("error"), "not_found");
  auto post = c.Post("/get_send_score", "game=g", "application/x-www-form-urlencoded");
  ASSERT_TRUE(post);
  // Any error status will do for a POST, but the body must still be JSON: parse throws otherwise,
  // which fails the test.
  EXPECT_GE(post->status, 400);
  EXPECT_TRUE(json::parse(post->body).contains("error"));
}

}  // namespace
}  // namespace score_server::testing
