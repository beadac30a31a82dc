// The back key on every panel of the block game, in the game and in the menu, the
// leaderboard's states among them: one row per panel, from a fresh game each, saying which
// panel has the key, what one press does and which panel has the key after it.
#include <functional>
#include <memory>
#include <string>

#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block_ui/game_over.h"
#include "block_ui/high_score.h"
#include "block_ui/save_me.h"
#include "block_ui/setting.h"
#include "block_ui/tip_controller.h"
#include "leaderboard/leaderboard_fixture.h"
#include "platform/app.h"

namespace leaderboard_test {
namespace {

// Chooses what the leaderboard meets: a real score server, one that holds its answer back, or a
// port that refuses connections. These lead to the list, the loading state and the notice.
enum class Server { Scores, Held, Closed };
enum class Scene { Game, Menu };

// The table's steps reach the fixture from outside it.
class BackKeyTest : public LeaderboardTest {
 public:
  using LeaderboardTest::game;
  using LeaderboardTest::WaitForAnswer;

  // Brings up the server before the game, because the game is given the server's address when it
  // starts. Then it enters a classic game or the menu.
  void Start(Server kind, Scene scene) {
    switch (kind) {
      case Server::Scores:
        scores_ = std::make_unique<ScoreServer>(dir / "scores.sqlite");
        StartGame(scores_->Url());
        break;
      case Server::Held:
        // No row of the table releases the answer, so the panel stays in its loading state for the
        // whole case.
        held_ = std::make_unique<StandIn>(200, R"({"score": 1, "current_position": 1, "avt": 0, "pre_player": []})",
                                          /*held=*/true);
        StartGame(held_->Url());
        break;
      case Server::Closed:
        closed_ = std::make_unique<ClosedPort>();
        // The short timeout of 300 ms bounds the wait for the notice if the connection is not
        // refused at once.
        StartGame(closed_->Url(), 300);
        break;
    }
    if (scene == Scene::Game) {
      StartMode(rules::Mode::Classic);
    } else {
      game->LoadScene("Menu");
      game->Advance(2.0);  // the entrance
    }
  }

  // Ends the game with `points` on the score and waits for the game-over panel (2.5 s + 0.5 s).
  void EndGame(int points) {
    // The score decides which panels follow: 0 leaves the game-over panel in front, while 30 on a
    // fresh install also brings the new-best panel.
    block::Manager::instance->SetScore(points);
    block::Manager::instance->SetTxtEnd(true, true);
    block::Manager::instance->GameOverFunction();
    // The extra 0.05 s carries the clock just past the 3 s the panel needs.
    game->Advance(3.05);
  }

  // A failed ASSERT leaves only this helper, and the calling step runs on. The test body notices
  // it through ASSERT_NO_FATAL_FAILURE around the whole step.
  void PressRank(const char* button) {
    ASSERT_TRUE(game->Click(button));
    ASSERT_TRUE(Board().Get("open")->AsBool());
  }

  bool Open(const char* field) { return Board().Get(field)->AsBool(); }

  // Held as members so that the server outlives Start and keeps answering until the test ends. A
  // case fills just one of the three.
  std::unique_ptr<ScoreServer> scores_;
  std::unique_ptr<StandIn> held_;
  std::unique_ptr<ClosedPort> closed_;
};

using Step = std::function<void(BackKeyTest&)>;

struct BackCase {
  const char* name;
  Scene scene;
  Server server;
  Step open;      // opens the panels of the case (none: the scene itself has the key)
  int before;     // Data::idPopup when the key is pressed
  double settle;  // seconds after the press before `after` holds
  int after;      // Data::idPopup then
  Step check;     // what else the press did
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

namespace D = block;
using block_ui::GameOver;
using block_ui::HighScore;
using block_ui::SaveMe;
using block_ui::Setting;
using block_ui::TipController;

void Nothing(BackKeyTest&) {}
// Works only in the game scene with no panel open, where the back key pauses; in the menu the same
// press would quit.
void PausePanel(BackKeyTest& t) {
  t.game->Key("back");
  t.game->Advance(0.6);
}
void LeaderboardAnswered(BackKeyTest& t) { ASSERT_TRUE(t.WaitForAnswer()); }

// A row reads from left to right as the test runs. GameTipCloses, for example, opens the tip,
// expects POPUP_TIP, presses back, waits 0.6 s, expects POPUP_NONE and then checks that the tip is
// closed. The names become test names, so they must be unique and made of letters, digits or
// underscores.
const BackCase kCases[] = {
    {"GameNothingOpenOpensThePausePanel", Scene::Game, Server::Scores, Nothing, D::Data::POPUP_NONE, 0.6,
     D::Data::POPUP_PAUSE,
     [](BackKeyTest&) {
       EXPECT_TRUE(Setting::instance->IsOpen());
       EXPECT_TRUE(D::Data::isPauseGame);
     }},
    {"GamePausePanelResumes", Scene::Game, Server::Scores, PausePanel, D::Data::POPUP_PAUSE, 0.6, D::Data::POPUP_NONE,
     [](BackKeyTest&) {
       EXPECT_FALSE(Setting::instance->IsOpen());
       EXPECT_FALSE(D::Data::isPauseGame);
     }},
    {"GameTipCloses", Scene::Game, Server::Scores, [](BackKeyTest&) { D::Hooks().tipSetActive(true); },
     D::Data::POPUP_TIP, 0.6, D::Data::POPUP_NONE,
     [](BackKeyTest&) { EXPECT_FALSE(TipController::instance->IsOpen()); }},
    {"GameReviveOfferIsDeclinedAndTheGameEnds", Scene::Game, Server::Scores,
     [](BackKeyTest& t) {
       // Declining the offer ends the game, so this row settles for 3.1 s to cover the 3 s until
       // the game-over panel.
       block::Manager::instance->SetTxtEnd(true, true);
       SaveMe::instance->Show();
       t.game->Advance(0.6);
     },
     D::Data::POPUP_SAVE_ME, 3.1, D::Data::POPUP_GAME_OVER,
     [](BackKeyTest&) {
       EXPECT_FALSE(SaveMe::instance->IsOpen());
       EXPECT_TRUE(GameOver::instance->IsOpen());
     }},
    {"GameGameOverReplays", Scene::Game, Server::Scores, [](BackKeyTest& t) { t.EndGame(0); }, D::Data::POPUP_GAME_OVER,
     0.6, D::Data::POPUP_NONE,
     [](BackKeyTest&) {
       EXPECT_FALSE(GameOver::instance->IsOpen());
       EXPECT_FALSE(D::Data::isGameOver);
     }},
    {"GameNewBestClosesToTheGameOverPanel", Scene::Game, Server::Scores,
     [](BackKeyTest& t) {
       t.EndGame(30);  // a new best on a fresh install
       // EndGame stops once the game-over panel is up; the new-best panel opens over it later and
       // needs this further wait.
       t.game->Advance(2.6);
       ASSERT_TRUE(HighScore::instance->IsOpen());
     },
     D::Data::POPUP_HIGH_SCORE, 0.6, D::Data::POPUP_GAME_OVER,
     [](BackKeyTest&) {
       EXPECT_FALSE(HighScore::instance->IsOpen());
       EXPECT_TRUE(GameOver::instance->IsOpen());
     }},
    {"GameLeaderboardLoadingClosesToThePausePanel", Scene::Game, Server::Held,
     [](BackKeyTest& t) {
       // The pause panel has to be open first, as the leaderboard is opened from its rank button
       // and must hand the back key back to it. The answer is not awaited, so the press lands
       // during loading.
       PausePanel(t);
       t.PressRank("RankButton");
     },
     D::Data::POPUP_LEADERBOARD, 0.6, D::Data::POPUP_PAUSE,
     [](BackKeyTest& t) {
       EXPECT_FALSE(t.Open("open"));
       EXPECT_TRUE(Setting::instance->IsOpen());
     }},
    {"GameLeaderboardClosesToThePausePanel", Scene::Game, Server::Scores,
     [](BackKeyTest& t) {
       PausePanel(t);
       t.PressRank("RankButton");
       LeaderboardAnswered(t);
     },
     D::Data::POPUP_LEADERBOARD, 0.6, D::Data::POPUP_PAUSE,
     [](BackKeyTest& t) {
       EXPECT_FALSE(t.Open("open"));
       EXPECT_TRUE(Setting::instance->IsOpen());
     }},
    {"GameLeaderboardNoticeClosesToThePausePanel", Scene::Game, Server::Closed,
     [](BackKeyTest& t) {
       PausePanel(t);
       t.PressRank("RankButton");
       LeaderboardAnswered(t);
       // Confirms that the refused connection led to the notice and not to the list, which has a
       // popup id of its own.
       ASSERT_TRUE(t.Open("notice"));
     },
     D::Data::POPUP_LEADERBOARD_NOTICE, 0.6, D::Data::POPUP_PAUSE,
     [](BackKeyTest& t) {
       EXPECT_FALSE(t.Open("notice"));
       EXPECT_TRUE(Setting::instance->IsOpen());
     }},
    {"GameLeaderboardRenameClosesToTheList", Scene::Game, Server::Scores,
     [](BackKeyTest& t) {
       PausePanel(t);
       t.PressRank("RankButton");
       LeaderboardAnswered(t);
       // Renaming is a state on top of the list. It ends with the press itself, hence the settle
       // time of 0.0, and the list stays open beneath it.
       ASSERT_TRUE(t.game->Click("renameButton"));
     },
     D::Data::POPUP_LEADERBOARD_RENAME, 0.0, D::Data::POPUP_LEADERBOARD,
     [](BackKeyTest& t) {
       EXPECT_FALSE(t.Open("renaming"));
       EXPECT_TRUE(t.Open("open"));
     }},
    {"MenuNothingOpenQuits", Scene::Menu, Server::Scores, Nothing, D::Data::POPUP_NONE, 0.0, D::Data::POPUP_NONE,
     [](BackKeyTest&) { EXPECT_TRUE(eng::app::IsQuitting()); }},
    {"MenuSettingsPanelCloses", Scene::Menu, Server::Scores,
     [](BackKeyTest& t) {
       // The menu's settings panel is the same Setting object as the game's pause panel, so it
       // also reports POPUP_PAUSE.
       ASSERT_TRUE(t.game->Click("buttonSetting"));
       t.game->Advance(0.5);
     },
     D::Data::POPUP_PAUSE, 0.6, D::Data::POPUP_NONE,
     [](BackKeyTest&) {
       EXPECT_FALSE(Setting::instance->IsOpen());
       // In the menu an unclaimed back press quits, so this shows that the panel consumed the key.
       EXPECT_FALSE(eng::app::IsQuitting());
     }},
    {"MenuLeaderboardCloses", Scene::Menu, Server::Scores,
     [](BackKeyTest& t) {
       // The menu names its button differently from the pause panel. No panel lies beneath the
       // leaderboard here, so closing it leads to POPUP_NONE.
       t.PressRank("buttonRank");
       LeaderboardAnswered(t);
     },
     D::Data::POPUP_LEADERBOARD, 0.6, D::Data::POPUP_NONE,
     [](BackKeyTest& t) {
       EXPECT_FALSE(t.Open("open"));
       EXPECT_FALSE(eng::app::IsQuitting());
     }},
    {"MenuLeaderboardNoticeCloses", Scene::Menu, Server::Closed,
     [](BackKeyTest& t) {
       t.PressRank("buttonRank");
       LeaderboardAnswered(t);
       ASSERT_TRUE(t.Open("notice"));
     },
     D::Data::POPUP_LEADERBOARD_NOTICE, 0.6, D::Data::POPUP_NONE,
     [](BackKeyTest& t) {
       EXPECT_FALSE(t.Open("notice"));
       EXPECT_FALSE(eng::app::IsQuitting());
     }},
    {"MenuLeaderboardRenameClosesToTheList", Scene::Menu, Server::Scores,
     [](BackKeyTest& t) {
       t.PressRank("buttonRank");
       LeaderboardAnswered(t);
       ASSERT_TRUE(t.game->Click("renameButton"));
     },
     D::Data::POPUP_LEADERBOARD_RENAME, 0.0, D::Data::POPUP_LEADERBOARD,
     [](BackKeyTest& t) {
       EXPECT_FALSE(t.Open("renaming"));
       EXPECT_FALSE(eng::app::IsQuitting());
     }},
};

// The parameter is added in a class of its own because BackCase's steps take a BackKeyTest, which
// must therefore be defined before the table.
class BackKeyTableTest : public BackKeyTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTableTest, OnePressActsOnTheFrontPanel) {
  const BackCase& c = GetParam();
  Start(c.server, c.scene);
  ASSERT_NO_FATAL_FAILURE(c.open(*this));
  // Proves that the intended panel holds the key before the press; without it a case could pass on
  // the wrong panel.
  ASSERT_EQ(block::Data::IdPopup(), c.before);
  // The quit flag must still be clear here, or MenuNothingOpenQuits would pass without the press
  // doing anything.
  ASSERT_FALSE(eng::app::IsQuitting());
  game->Key("back");
  game->Advance(c.settle);
  EXPECT_EQ(block::Data::IdPopup(), c.after);
  c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Panels, BackKeyTableTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BackCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace leaderboard_test
