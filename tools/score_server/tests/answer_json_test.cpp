// The answer is written straight into a string; its bytes must be what a JSON document tree
// of the same answer prints, which is how the server answered before and what clients got.
#include "answer_json.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace score_server {
namespace {

using nlohmann::json;

// Compact (indent -1), with non-ASCII characters left as UTF-8. The replace handler puts U+FFFD
// where a name holds malformed bytes; the default handler would throw instead.
std::string tree_dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Starts from an empty array because an untouched json value prints as null, not []. The order of
// the keys here does not matter: json keeps an object's keys sorted, so avt prints first and
// verified last.
json tree_players(const std::vector<RankedEntry>& list) {
  json out = json::array();
  for (const auto& e : list) {
    out.push_back({{"player_name", e.name},
                   {"score", e.score},
                   {"avt", 0},
                   {"rank", e.rank},
                   {"current_position", e.rank},
                   {"verified", e.verified}});
  }
  return out;
}

std::string tree_leaderboard(const BoardView& v) {
  return tree_dump({{"score", v.best},
                    {"current_position", v.position},
                    {"avt", 0},
                    {"pre_player", tree_players(v.top)},
                    {"around_player", tree_players(v.around)}});
}

TEST(AnswerJsonTest, SameBytesAsTheDocumentTree) {
  // Escapes, multi-byte characters and malformed UTF-8. The explicit length 6 keeps the name from
  // ending at its NUL, and the split literal keeps \x28 from taking the letters of "bad" as more
  // hex digits.
  const std::vector<std::string> names = {
      "Player123",
      "Zoë",
      "Юлия",
      "日本語",
      "🙂",
      "Tom \"&\" Jerry",
      "back\\slash",
      "a/b",
      std::string("nul\0in", 6),
      "tab\there",
      "line\nbreak",
      "\b\f\r\x01\x1f\x7f",
      "\xC3\x28"
      "bad",
      "\xFF",
      "cut\xE6\x97",
      "",
      "<script>",
  };
  std::vector<BoardView> views;
  views.push_back({0, 1, {}, {}});
  views.push_back({2147483647, 1, {{"Max", 2147483647, 1}}, {{"Max", 2147483647, 1}}});
  BoardView many{5120, 3, {}, {}};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Scores fall from 9000 while ranks rise from 1, and verified alternates, starting with true.
    // The around list takes the names in reverse and leaves verified at its default.
    many.top.push_back({names[i], static_cast<std::int64_t>(9000 - i), static_cast<std::int64_t>(i + 1), i % 2 == 0});
    many.around.push_back({names[names.size() - 1 - i], 7, static_cast<std::int64_t>(i + 1)});
  }
  views.push_back(many);
  for (const BoardView& v : views) EXPECT_EQ(leaderboard_json(v), tree_leaderboard(v));
}

TEST(AnswerJsonTest, ErrorsAreTheSameBytesToo) {
  struct Case {
    std::string code, message, param;
  };
  const Case cases[] = {{"bad_request", "missing parameter 'mode'", "mode"},
                        {"not_found", "no such path; use GET /get_send_score", ""},
                        {"bad_request", "'name' holds \"quotes\"\n", "name"}};
  for (const Case& c : cases) {
    json j = {{"error", c.code}, {"message", c.message}};
    // An empty param leaves the key out altogether, as in the not_found case.
    if (!c.param.empty()) j["param"] = c.param;
    EXPECT_EQ(error_json(c.code, c.message, c.param), tree_dump(j));
  }
}

}  // namespace
}  // namespace score_server
