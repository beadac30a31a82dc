// Renaming from the panel: the 3-character rule on the confirm button, and a new name that
// reaches the server, the player's row and the engine store exactly as typed.
#include <fstream>

#include "block/data.h"
#include "engine/frame_steps.h"
#include "leaderboard/leader_board.h"
#include "leaderboard/leaderboard_fixture.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace leaderboard_test {
namespace {

std::string StoredName(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / "engine_prefs.json");
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  return j.is_object() && j.contains("Name") && j["Name"].is_string() ? j["Name"].get<std::string>() : "";
}

// The name a rival reads for this device on the server's board.
std::string NameOnServer(ScoreServer& server) {
  const nlohmann::json board = server.Submit("rival", "Rival", 0);
  for (const auto& p : board["pre_player"])
    if (p["player_name"] != "Rival") return p["player_name"];
  return "";
}

TEST_F(LeaderboardTest, TwoCharactersCannotBeConfirmedThreeCan) {
  ScoreServer server(dir / "scores.sqlite");
  StartGame(server.Url());
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu());
  ASSERT_TRUE(WaitForAnswer());
  ASSERT_TRUE(game->Click("renameButton"));
  eng::InputField* field = eng::InputField::Focused();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text, "Player777");  // opens on the current name, which typing replaces

  const eng::SceneObject* ok = leaderboard::LeaderBoard::instance->okRename.get();
  // Characters are counted, not bytes: two Cyrillic letters are four bytes and still too few.
  field->Insert("Яз");
  EXPECT_EQ(field->text, "Яз");
  EXPECT_FALSE(ok->GetComponent<eng::Button>()->interactable);
  field->text.clear();
  field->Insert("Al");
  EXPECT_EQ(field->text, "Al");
  EXPECT_FALSE(ok->GetComponent<eng::Button>()->interactable);
  EXPECT_EQ(leaderboard::LeaderBoard::instance->imgOkRename->sprite()->tint, eng::Color::Rgb255(128, 128, 128, 255));
  game->Click("okRename");  // a tap on the greyed button does nothing
  game->Advance(0.5);
  EXPECT_TRUE(Board().Get("renaming")->AsBool());
  EXPECT_EQ(NameOnServer(server), "Player777");

  field->Insert("f");
  EXPECT_TRUE(ok->GetComponent<eng::Button>()->interactable);
  EXPECT_EQ(leaderboard::LeaderBoard::instance->imgOkRename->sprite()->tint, eng::Color::White());
  ASSERT_TRUE(game->Click("okRename"));
  // The panel stays up and asks again under the new name.
  EXPECT_FALSE(Board().Get("renaming")->AsBool());
  EXPECT_TRUE(Board().Get("loading")->AsBool());
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_EQ(Board().Get("player")->Get("name")->AsString(), "Alf");
  EXPECT_EQ(block::Data::namePlayer, "Alf");
  EXPECT_EQ(StoredName(dir / "data"), "Alf");
  EXPECT_EQ(NameOnServer(server), "Alf");
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_LEADERBOARD);

  // Closing now returns to the menu's popup id, not to the rename's.
  game->Key("back");
  game->Advance(0.6);
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);
  // The menu's name plate shows the new name without leaving the menu.
  const eng::SceneObject* plate = eng::Find("PlayerName");
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->text()->text, "Alf");
}

// Enter ends the typing as OK does, and only when OK would.
TEST_F(LeaderboardTest, EnterConfirmsTheNameAsOkDoes) {
  ScoreServer server(dir / "scores.sqlite");
  StartGame(server.Url());
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu());
  ASSERT_TRUE(WaitForAnswer());
  ASSERT_TRUE(game->Click("renameButton"));
  eng::InputField* field = eng::InputField::Focused();
  ASSERT_NE(field, nullptr);
  field->text.clear();
  field->Insert("Bo");
  game->Key("enter");  // too short: nothing happens
  game->Advance(0.2);
  EXPECT_TRUE(Board().Get("renaming")->AsBool());
  field->Insert("b");
  game->Key("enter");
  game->Advance(0.2);
  EXPECT_FALSE(Board().Get("renaming")->AsBool());
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_EQ(block::Data::namePlayer, "Bob");
  EXPECT_EQ(NameOnServer(server), "Bob");
}

// Names that would show as an empty row or pass for another player's cannot be confirmed,
// however long they are; the server refuses the very same ones.
TEST_F(LeaderboardTest, BlankAndInvisibleNamesCannotBeConfirmed) {
  ScoreServer server(dir / "scores.sqlite");
  StartGame(server.Url());
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu());
  ASSERT_TRUE(WaitForAnswer());
  ASSERT_TRUE(game->Click("renameButton"));
  eng::InputField* field = eng::InputField::Focused();
  ASSERT_NE(field, nullptr);
  const eng::SceneObject* ok = leaderboard::LeaderBoard::instance->okRename.get();
  const std::pair<const char*, bool> cases[] = {
      {"     ", false},               // only spaces
      {"\u3000\u3000\u3000", false},  // ideographic spaces
      {"Ann\u202Egnp.exe", false},    // right-to-left override
      {"Ann\u2066Bob\u2069", false},  // isolate
      {"A\u200Bnn", false},           // zero-width space
      {"An\u200Dn", false},           // zero-width joiner
      {"\uFEFFAnn", false},           // byte-order mark
      {"Bob\U000E0041", false},       // a tag character: looks like Bob
      {"Bob\uFE00", false},           // a variation selector b has none of
      {"\u2800\u2800\u2800", false},  // Braille blanks
      {"\u0301ab", false},            // a combining mark with nothing under it
      {"Jose\u0301", true},           // an accent on its letter
      {"\u2764\uFE0F\u2764", true},   // an emoji heart with its registered selector
      {"Ann Lee", true},              // spaces inside a name are fine
      {"\u05D0\u05D1\u05D2", true},   // right-to-left letters themselves too
  };
  for (const auto& [name, accepted] : cases) {
    SCOPED_TRACE(name);
    field->text.clear();
    field->Insert(name);
    EXPECT_EQ(ok->GetComponent<eng::Button>()->interactable, accepted);
  }
  field->text.clear();
  field->Insert("   ");
  game->Click("okRename");  // refused: nothing leaves for the server
  game->Advance(0.5);
  EXPECT_TRUE(Board().Get("renaming")->AsBool());
  EXPECT_EQ(NameOnServer(server), "Player777");
}

// Driven by an automation script, as a person would: click, `type`, click.
TEST_F(LeaderboardTest, NameWithSpacesQuotesAmpersandPlusAndNonAsciiArrivesIntact) {
  const std::string name = "Zoë \"Ω\" & Ян+1";
  ScoreServer server(dir / "scores.sqlite");
  StartGame(server.Url());
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu());
  ASSERT_TRUE(WaitForAnswer());

  const std::filesystem::path script = dir / "rename.txt";
  std::ofstream(script) << "click renameButton\nwait 0.2\ntype " << name << "\nwait 0.2\nclick okRename\nwait 30\n";
  std::string error;
  ASSERT_TRUE(eng::script::Open(script.string(), &error)) << error;
  ASSERT_TRUE(PumpUntil([this] { return Board().Get("loading")->AsBool(); }));
  ASSERT_TRUE(WaitForAnswer());
  eng::script::Close();

  EXPECT_EQ(Board().Get("player")->Get("name")->AsString(), name);
  EXPECT_EQ(NameOnServer(server), name);
  EXPECT_EQ(StoredName(dir / "data"), name);
  // The panel's own list (this device is on the board) shows it the same way.
  const eng::Json rows = *Board().Get("rows");
  ASSERT_EQ(rows.AsArray().size(), 1u);
  EXPECT_EQ(rows.AsArray()[0].Get("name")->AsString(), name);
}

}  // namespace
}  // namespace leaderboard_test
