// The leaderboard panel against the real score server: the loading indicator, the rows and the
// player's own row, the mode's title and board, the back key through the popup ids.
#include <cstdlib>
#include <regex>

#include "backend/headless/headless_backend.h"
#include "block/data.h"
#include "leaderboard/leader_board.h"
#include "leaderboard/leader_board_panel.h"
#include "leaderboard/leaderboard_fixture.h"
#include "leaderboard/score_request.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace leaderboard_test {
namespace {

std::vector<std::pair<std::string, int>> Rows(const eng::Json& board) {
  std::vector<std::pair<std::string, int>> rows;
  for (const eng::Json& r : board.Get("rows")->AsArray())
    rows.emplace_back(r.Get("name")->AsString(), static_cast<int>(r.Get("score")->AsInt()));
  return rows;
}

TEST_F(LeaderboardTest, LongListFillsTheRowsAndNeverTheirOwnRow) {
  // The server sends more players than the panel has rows.
  ScoreServer server(dir / "scores.sqlite", /*top=*/leaderboard::kLeaderBoardListRows + 5);
  std::vector<std::pair<std::string, int>> expected;
  for (int i = 0; i < leaderboard::kLeaderBoardListRows + 5; ++i) {
    const std::string name = "Rival" + std::to_string(i);
    const int score = 20000 - 1000 * i;
    server.Submit("rival-" + std::to_string(i), name, score);
    if (i < leaderboard::kLeaderBoardListRows) expected.emplace_back(name, score);
  }
  StartGame(server.Url());
  SetStoredBest("BEST0808", 4321);
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu());

  // Until the answer is in, only the loading indicator shows.
  eng::Json b = Board();
  EXPECT_TRUE(b.Get("open")->AsBool());
  EXPECT_TRUE(b.Get("loading")->AsBool());
  EXPECT_TRUE(Rows(b).empty());
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_LEADERBOARD);

  ASSERT_TRUE(WaitForAnswer());
  b = Board();
  EXPECT_FALSE(b.Get("loading")->AsBool());
  EXPECT_FALSE(b.Get("notice")->AsBool());
  EXPECT_EQ(Rows(b), expected);
  // The 15 rivals hold 20000 down to 6000: the player's 4321 is 16th.
  const eng::Json* player = b.Get("player");
  EXPECT_EQ(player->Get("rank")->AsInt(), leaderboard::kLeaderBoardListRows + 6);
  EXPECT_EQ(player->Get("name")->AsString(), "Player777");
  EXPECT_EQ(player->Get("score")->AsInt(), 4321);
  EXPECT_EQ(b.Get("title")->AsString(), "title_classic");
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_LEADERBOARD);
}

// The real server always lists the player who asks, so an empty list comes from a stand-in.
TEST_F(LeaderboardTest, EmptyOrMissingListFillsOnlyThePlayersRow) {
  for (const char* body : {R"({"score": 250, "current_position": 1, "avt": 0, "pre_player": [], "around_player": []})",
                           R"({"score": 250, "current_position": 1})"}) {
    SCOPED_TRACE(body);
    StandIn server(200, body);
    StartGame(server.Url());
    ASSERT_NO_FATAL_FAILURE(OpenFromMenu());
    ASSERT_TRUE(WaitForAnswer());
    const eng::Json b = Board();
    EXPECT_FALSE(b.Get("notice")->AsBool());
    EXPECT_TRUE(Rows(b).empty());
    EXPECT_EQ(b.Get("player")->Get("rank")->AsInt(), 1);
    EXPECT_EQ(b.Get("player")->Get("score")->AsInt(), 250);
    game.reset();
  }
}

struct ModeCase {
  const char* name;
  rules::Mode mode;
  const char* title;
};
// Test names and messages show the case by its name.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class ModeBoardTest : public LeaderboardTest, public ::testing::WithParamInterface<ModeCase> {};

// Each mode asks its own board on the server (with its own best) and shows its own title.
TEST_P(ModeBoardTest, GameAsksItsModesBoardAndShowsItsTitle) {
  const ModeCase c = GetParam();
  ScoreServer server(dir / "scores.sqlite");
  StartGame(server.Url());
  block::Data::idTypeGame = c.mode;
  block::Data::Init();
  const std::string nameGame = block::Data::NAME_GAME;
  SetStoredBest(block::Data::KEY_BEST_SCORE, 777);
  StartMode(c.mode);
  ASSERT_NO_FATAL_FAILURE(OpenFromPause());
  ASSERT_TRUE(WaitForAnswer());
  const eng::Json b = Board();
  EXPECT_EQ(b.Get("title")->AsString(), c.title);
  EXPECT_EQ(b.Get("player")->Get("score")->AsInt(), 777);

  // Another player on that board finds this device there, with its name and best.
  const nlohmann::json other = server.Submit("other-device", "Other", 1, nameGame);
  ASSERT_EQ(other["pre_player"].size(), 2u);
  EXPECT_EQ(other["pre_player"][0]["player_name"], "Player777");
  EXPECT_EQ(other["pre_player"][0]["score"], 777);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeBoardTest,
                         ::testing::Values(ModeCase{"Classic", rules::Mode::Classic, "title_classic"},
                                           ModeCase{"Timed", rules::Mode::Timed, "title_timed"},
                                           ModeCase{"Easy", rules::Mode::Easy, "title_easy"},
                                           ModeCase{"Bomb", rules::Mode::Bomb, "title_bomb"},
                                           // Hard shows the classic title.
                                           ModeCase{"Hard", rules::Mode::Hard, "title_classic"}),
                         [](const ::testing::TestParamInfo<ModeCase>& param) { return std::string(param.param.name); });

TEST_F(LeaderboardTest, BackKeyClosesRenameThenPanelAndReturnsToThePausePanel) {
  ScoreServer server(dir / "scores.sqlite");
  StartGame(server.Url());
  StartMode(rules::Mode::Classic);
  ASSERT_NO_FATAL_FAILURE(OpenFromPause());
  ASSERT_TRUE(WaitForAnswer());

  ASSERT_TRUE(game->Click("renameButton"));
  EXPECT_TRUE(Board().Get("renaming")->AsBool());
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_LEADERBOARD_RENAME);

  game->Key("back");
  eng::Json b = Board();
  EXPECT_FALSE(b.Get("renaming")->AsBool());
  EXPECT_TRUE(b.Get("open")->AsBool());
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_LEADERBOARD);

  const size_t soundsBefore = game->Backend().Sounds().size();
  game->Key("back");
  game->Advance(0.6);  // the closing pulse
  b = Board();
  EXPECT_FALSE(b.Get("open")->AsBool());
  EXPECT_TRUE(b.Get("player")->AsObject().empty());
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_PAUSE);  // the pause panel it was opened from
  ASSERT_GT(game->Backend().Sounds().size(), soundsBefore);
  EXPECT_NE(game->Backend().Sounds().back().path.find("dialog"), std::string::npos);
}

// The identifier the server knows the device by is drawn on the first request and kept.
TEST_F(LeaderboardTest, DeviceIdentifierIsMadeOnceAndKept) {
  ScoreServer server(dir / "scores.sqlite");
  StartGame(server.Url());
  eng::prefs::Engine().DeleteKey(leaderboard::kDeviceIdKey);
  eng::prefs::Engine().Save();
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu());
  ASSERT_TRUE(WaitForAnswer());
  const std::string id = eng::prefs::Engine().GetString(leaderboard::kDeviceIdKey, "");
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
  game.reset();

  // A new start of the game on the same data folder asks again as the same device.
  eng::headless::Options o;
  o.dataDir = (dir / "data").string();
  o.settingsJson = R"({"score_server_url": ")" + server.Url() + R"("})";
  game = std::make_unique<eng::headless::HeadlessGame>(o);
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu());
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_EQ(eng::prefs::Engine().GetString(leaderboard::kDeviceIdKey, ""), id);
  EXPECT_EQ(server.Submit("other-device", "Other", 0)["pre_player"].size(), 2u);
}

}  // namespace
}  // namespace leaderboard_test

namespace leaderboard_test {
namespace {

// How far a row's name reaches to the right and where its score begins, measured with the
// font the game draws with (both are children of the row).
struct Columns {
  float nameRight, scoreLeft;
};
Columns Measure(const std::string& row) {
  const eng::SceneObject* name = eng::Find(row + "Name");
  const eng::SceneObject* score = eng::Find(row + "Score");
  EXPECT_TRUE(name && score) << row;
  if (!name || !score) return {};
  const eng::Text& n = *name->text();
  const eng::Text& s = *score->text();
  return {name->LocalPosition().x + eng::TextWidth(n.text, n.size, n.bold),
          score->LocalPosition().x - eng::TextWidth(s.text, s.size, s.bold)};
}

TEST_F(LeaderboardTest, LongNamesFitBeforeTheirScoresAndThePlayersPlaceIsMarked) {
  const std::string wide24(24, 'W');
  const std::string mixed = "Maximilian Wolfgang Ottokar";
  const std::string player14(14, 'M');
  StandIn server(200, R"({"score": 8888888, "current_position": 2, "avt": 0, "pre_player": [
      {"player_name": ")" +
                          wide24 + R"(", "score": 9999999},
      {"player_name": ")" +
                          player14 + R"(", "score": 8888888},
      {"player_name": ")" +
                          mixed + R"(", "score": 77},
      {"player_name": "Ann", "score": 5}], "around_player": []})");
  StartGame(server.Url());
  eng::prefs::Engine().SetString(block::Data::KEY_NAME_PLAYER, player14);
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu());
  ASSERT_TRUE(WaitForAnswer());
  game->Advance(0.5);
  const eng::Json b = Board();

  for (const char* row : {"row0", "row1", "row2", "row3", "rowPlayer"}) {
    SCOPED_TRACE(row);
    const Columns c = Measure(row);
    EXPECT_LT(c.nameRight, c.scoreLeft) << "the name runs into its score";
  }
  const auto& rows = b.Get("rows")->AsArray();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Get("name")->AsString(), wide24) << "the row keeps the whole name";
  const std::string shown0 = rows[0].Get("shownName")->AsString();
  EXPECT_NE(shown0, wide24);
  EXPECT_EQ(shown0.substr(shown0.size() - 3), "\xE2\x80\xA6") << "a name too long for its column ends in an ellipsis";
  EXPECT_EQ(rows[3].Get("shownName")->AsString(), "Ann");
  EXPECT_FLOAT_EQ(eng::Find("row3Name")->text()->size, 0.34f) << "a short name keeps its size";
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Get("own")->AsBool(), i == 1) << i;
  const eng::SceneObject* bar = eng::Find("row1Own");
  EXPECT_TRUE(bar && bar->ActiveInHierarchy()) << "the player's place has the player row's bar";
}

// The server's "verified" member puts a mark before the score of proved rows only (the
// player's own row included), between the name's end and the score, even beside the widest name.
TEST_F(LeaderboardTest, ProvedRowsShowTheirMarkBetweenNameAndScore) {
  const std::string wide24(24, 'W');
  StandIn server(200, R"({"score": 500, "current_position": 3, "avt": 0, "pre_player": [
      {"player_name": ")" +
                          wide24 + R"(", "score": 9999999, "verified": true},
      {"player_name": "Bob", "score": 800, "verified": false},
      {"player_name": "Player777", "score": 500, "verified": true},
      {"player_name": "Old", "score": 400}],
    "around_player": [{"player_name": "Player777", "score": 500, "rank": 3, "verified": true}]})");
  StartGame(server.Url());
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu());
  ASSERT_TRUE(WaitForAnswer());
  game->Advance(0.5);
  const eng::Json b = Board();
  const auto& rows = b.Get("rows")->AsArray();
  ASSERT_EQ(rows.size(), 4u);
  const bool expected[] = {true, false, true, false};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Get("verified")->AsBool(), expected[i]) << i;
  EXPECT_TRUE(b.Get("player")->Get("verified")->AsBool());

  const auto& list = leaderboard::LeaderBoard::instance->hiScores;
  const std::pair<const char*, const leaderboard::HiScore*> shownRows[] = {
      {"row0", list[0]}, {"row1", list[1]}, {"row2", list[2]}, {"row3", list[3]}, {"rowPlayer", list.back()}};
  for (const auto& [row, hs] : shownRows) {
    SCOPED_TRACE(row);
    const eng::SceneObject* mark = hs->mark;
    ASSERT_TRUE(mark);
    const bool shown = mark->ActiveInHierarchy();
    EXPECT_EQ(shown, std::string(row) != "row1" && std::string(row) != "row3");
    const Columns c = Measure(row);
    EXPECT_LT(c.nameRight, c.scoreLeft) << "the name runs into its score";
    if (!shown) continue;
    const float half = mark->sprite()->size.x * 0.5f, x = mark->LocalPosition().x;
    EXPECT_LT(c.nameRight, x - half) << "the name runs into the mark";
    EXPECT_LT(x + half, c.scoreLeft) << "the mark runs into the score";
    EXPECT_FLOAT_EQ(mark->LocalPosition().y, eng::Find(std::string(row) + "Score")->LocalPosition().y);
  }
  const std::string shown0 = rows[0].Get("shownName")->AsString();
  EXPECT_EQ(shown0.substr(shown0.size() - 3), "\xE2\x80\xA6") << "the widest name gives the mark its room";
  // With TESSERA_SHOTS_DIR set, the panel is also saved there, to be looked at.
  if (const char* shots = std::getenv("TESSERA_SHOTS_DIR"); shots && *shots) {
    EXPECT_TRUE(game->Screenshot(std::string(shots) + "/leaderboard_verified.png"));
  }
}

}  // namespace
}  // namespace leaderboard_test
