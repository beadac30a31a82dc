// The menu on the headless backend: what it shows, when a press launches a mode, the back key.
#include "block_ui/menu.h"

#include <algorithm>
#include <string>

#include "block/data.h"
#include "block/panel_keys.h"
#include "block_ui/screens_fixture.h"
#include "block_ui/setting.h"
#include "effects/music_manager.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/ui.h"

namespace screens_test {
namespace {

// Drives the menu through a headless game: tests start a game, let simulated time pass, click
// objects by name or send the back key, then check the menu instance, the active scene and the
// recorded service calls. The entrance animation sets much of the timing, because a mode button
// pressed before it ends launches nothing. Popup and mode state sit in static data, so they
// outlive a scene change and some tests check them after one. The helper here lists the button
// names from the dump and returns an empty list when the menu section is absent, so a missing menu
// fails a comparison.
std::vector<std::string> MenuButtons(eng::headless::HeadlessGame& g) {
  std::vector<std::string> names;
  const eng::Json d = g.Dump();
  if (const eng::Json* menu = d.Get("menu"))
    if (const eng::Json* b = menu->Get("buttons"))
      for (const eng::Json& n : b->AsArray()) names.push_back(n.AsString());
  return names;
}

using MenuTest = ScreensTest;

TEST_F(MenuTest, FirstLaunchShowsOnlyTheCentredClassicButton) {
  StartGame();
  game->LoadScene("Menu");
  game->Advance(2.0);
  EXPECT_EQ(MenuButtons(*game), std::vector<std::string>{"button88"});
  eng::Vec3 p = block_ui::Menu::instance->TileOf(rules::Mode::Classic)->Position();
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
  // Click reports whether it found something to press, so false shows that the hidden mode cannot
  // be reached either.
  EXPECT_FALSE(game->Click("buttonRotate"));
  EXPECT_EQ(services->calls.bannerHides, 1);
}

TEST_F(MenuTest, AfterTheTutorialEveryGameButtonGrowsIn) {
  StartGame();
  SetTutorialDone();
  game->LoadScene("Menu");
  game->Advance(2.0);
  EXPECT_EQ(MenuButtons(*game), (std::vector<std::string>{"button88", "buttonRotate", "button1010", "buttonBomb",
                                                          "buttonHard", "sudokuGame"}));
  for (const eng::SceneObject* b :
       {block_ui::Menu::instance->TileOf(rules::Mode::Timed), block_ui::Menu::instance->sudokuGame.get(),
        block_ui::Menu::instance->buttonSetting.get()})
    EXPECT_FLOAT_EQ(b->LocalScale().x, 1.0f) << b->name;
  // The side buttons have come in from the edges to anchored x +-155.
  EXPECT_NEAR(block_ui::Menu::instance->TileOf(rules::Mode::Timed)->LocalPosition().x, 155 * 7.2f / 540, 1e-4);
  // The factor 7.2 / 540 turns the anchored offset into local units: 155 gives about 2.067,
  // mirrored here to the left.
  EXPECT_NEAR(block_ui::Menu::instance->TileOf(rules::Mode::Bomb)->LocalPosition().x, -155 * 7.2f / 540, 1e-4);
}

// A press before the entrance has ended only logs its event; one after it launches the mode,
// and the game scene comes 0.4 + 1.4 + 0.5 = 2.3 s after the press.
TEST_F(MenuTest, PressTimingOnTheMenu) {
  StartGame();
  SetTutorialDone();
  game->LoadScene("Menu");
  game->Advance(1.0);
  ASSERT_TRUE(game->Click("button88"));
  game->Advance(0.5);
  EXPECT_FALSE(block_ui::Menu::instance->isEndEffect);
  // The event is logged at the press itself, whether or not the mode launches.
  EXPECT_EQ(services->calls.events, std::vector<std::string>{"Classic8x8"});

  game->Advance(3.0);  // the early press changed nothing
  EXPECT_EQ(eng::scenes::ActiveName(), "Menu");
  EXPECT_TRUE(block_ui::Menu::instance->isEndEffect);

  ASSERT_TRUE(game->Click("buttonRotate"));  // a tap takes two frames: down, then up
  EXPECT_EQ(block::Data::idTypeGame, rules::Mode::Timed);
  EXPECT_EQ(block::Data::KEY_BEST_SCORE, "BEST0808R");
  // The flag drops back to false once a launch begins, the same state in which the early press
  // above was only logged.
  EXPECT_FALSE(block_ui::Menu::instance->isEndEffect);
  game->Advance(0.1);
  game->Click("buttonBomb");  // a second choice is ignored but logged
  // With the 0.1 s before it and the two frames of the second tap, about 2.13 s have passed since
  // the launching press, short of 2.3 s. The 0.3 s below carry it to about 2.43 s.
  game->Advance(2.0);
  EXPECT_EQ(eng::scenes::ActiveName(), "Menu");
  game->Advance(0.3);
  EXPECT_EQ(eng::scenes::ActiveName(), "Game");
  EXPECT_EQ(block::Data::idTypeGame, rules::Mode::Timed);
  EXPECT_EQ(services->calls.events, (std::vector<std::string>{"Classic8x8", "Timed", "Bomb"}));
}

TEST_F(MenuTest, EveryModeButtonLaunchesItsMode) {
  const struct {
    const char* button;
    rules::Mode mode;
    const char* event;
  } cases[] = {{"button88", rules::Mode::Classic, "Classic8x8"},
               {"buttonRotate", rules::Mode::Timed, "Timed"},
               {"button1010", rules::Mode::Easy, "Easy"},
               {"buttonBomb", rules::Mode::Bomb, "Bomb"},
               {"buttonHard", rules::Mode::Hard, "Hard"}};
  for (const auto& c : cases) {
    // Emptied for each case, so the comparison at the end of the pass sees this case's press
    // alone.
    services->calls.events.clear();
    StartGame();
    SetTutorialDone();
    game->LoadScene("Menu");
    // 1.8 s is past the entrance, which the timing test above finds still running at about 1.5 s.
    // A click any earlier could be logged without launching.
    game->Advance(1.8);
    ASSERT_TRUE(game->Click(c.button)) << c.button;
    // The chosen tile is the last to leave.
    game->Advance(1.25);
    for (const char* other : {"button88", "buttonRotate", "button1010", "buttonBomb", "buttonHard"}) {
      // 1.25 s is well short of the 2.3 s launch delay, so the menu is still loaded and its tiles
      // can be looked up by name.
      const float scale = eng::Find(other)->LocalScale().x;
      if (std::string(other) == c.button) EXPECT_GT(scale, 0.1f) << c.button << " left with the others";
      else EXPECT_LT(scale, 0.01f) << other << " is still there after " << c.button;
    }
    // 1.25 + 1.15 = 2.4 s since the press, just past the 2.3 s at which the game scene comes.
    game->Advance(1.15);
    EXPECT_EQ(eng::scenes::ActiveName(), "Game") << c.button;
    EXPECT_EQ(block::Data::idTypeGame, c.mode) << c.button;
    EXPECT_EQ(services->calls.events, std::vector<std::string>{c.event}) << c.button;
    game.reset();
  }
}

TEST_F(MenuTest, SudokuLoadsAtOnceWithoutWaitingForTheEntrance) {
  StartGame();
  SetTutorialDone();
  game->LoadScene("Menu");
  game->Advance(1.4);  // grown, but the entrance is still running
  ASSERT_TRUE(game->Click("sudokuGame"));
  // One frame after the click is enough here, against 2.3 s for the mode tiles.
  game->Frame();
  EXPECT_EQ(eng::scenes::ActiveName(), "Sudoku");
  EXPECT_EQ(services->calls.events, std::vector<std::string>{"SudokuPlayed"});
}

TEST_F(MenuTest, BackKeyClosesTheSettingsPanelAndOtherwiseQuits) {
  StartGame();
  game->LoadScene("Menu");
  game->Advance(2.0);
  ASSERT_TRUE(game->Click("buttonSetting"));
  game->Advance(0.5);
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_PAUSE);
  EXPECT_TRUE(block_ui::Setting::instance->IsOpen());
  game->Key("back");
  game->Advance(0.5);
  EXPECT_FALSE(block_ui::Setting::instance->IsOpen());
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);
  EXPECT_FALSE(eng::app::IsQuitting());

  for (int popup : {3, 4, 5}) {  // the leaderboard's states answer for themselves
    int answered = 0;
    // The callback refers to a local of this pass, so the panel must be closed again before the
    // pass ends. Closing it also lets the last back press below reach the quit.
    block::OpenPanel(popup, [&answered] { ++answered; });
    game->Key("back");
    EXPECT_FALSE(eng::app::IsQuitting()) << popup;
    EXPECT_EQ(answered, 1) << popup;
    block::ClosePanel(popup);
  }
  game->Key("back");
  EXPECT_TRUE(eng::app::IsQuitting());
}

TEST_F(MenuTest, BackKeyQuitsAfterComingHomeFromThePausePanel) {
  StartGame();
  SetTutorialDone();
  UseWholeGame();
  PlayMode(rules::Mode::Classic);
  game->Key("back");
  game->Advance(0.5);
  ASSERT_EQ(block::Data::IdPopup(), 1);
  ASSERT_TRUE(game->Click("HomeButton"));
  // The wait is capped at 300 frames, about five seconds, and stops as soon as the menu is active.
  // The assertion after it turns a timeout into a failure.
  for (int i = 0; i < 300 && eng::scenes::ActiveName() != "Menu"; ++i) game->Frame();
  ASSERT_EQ(eng::scenes::ActiveName(), "Menu");
  game->Advance(2.0);
  // A popup state left over from the pause panel would take the back key for itself, and the press
  // below would not quit.
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);
  game->Key("back");
  EXPECT_TRUE(eng::app::IsQuitting());
}

TEST_F(MenuTest, MusicStartsOnlyWhenSwitchedOnAndNotPlaying) {
  const struct {
    int music;
    bool playing;
    int starts;
  } cases[] = {{1, false, 1}, {1, true, 0}, {0, false, 0}};
  for (const auto& c : cases) {
    StartGame();
    if (c.playing) {
      // Playing needs the switch at exactly 1, so it is set first; otherwise this call would start
      // nothing and the case would not be set up.
      block::Data::isMusic = 1;
      effects::PlayBackgroundMusic(1.0f);
    }
    // Counted after the optional start above, so the difference holds only what opening the menu
    // adds.
    const int before = MusicStarts("music_background");
    // The stored setting has to be written before the scene loads, because the menu decides about
    // its music as it opens.
    eng::prefs::Typed().SetInt(block::Data::KEY_MUSIC, c.music);
    game->LoadScene("Menu");
    game->Advance(0.1);
    EXPECT_EQ(MusicStarts("music_background") - before, c.starts) << c.music << " " << c.playing;
    game.reset();
  }
}

TEST_F(MenuTest, RoundButtonsReachTheirServices) {
  StartGame();
  game->LoadScene("Menu");
  game->Advance(2.0);
  ASSERT_TRUE(game->Click("buttonRank"));
  ASSERT_TRUE(game->Click("buttonRate"));
  ASSERT_TRUE(game->Click("ShareClick"));
  // Comparing the whole list, and exact counts below, also catches a press that is handled twice.
  EXPECT_EQ(log.leaderboard, std::vector<int>{2});
  EXPECT_EQ(services->calls.reviews, 1);
  EXPECT_EQ(services->calls.shares, 1);
}

// However long the player's name (the rename field takes 14 letters), it stays on its plate:
// a short one at full size, a wide one shrunk and, past the least size, cut with an ellipsis.
TEST_F(MenuTest, LongPlayerNamesStayOnTheirPlate) {
  StartGame();
  game->LoadScene("Menu");
  game->Advance(1.0);
  const eng::SceneObject* plate = eng::Find("PlayerPlate");
  const eng::SceneObject* label = eng::Find("PlayerName");
  ASSERT_TRUE(plate && label && plate->sprite() && label->text());
  // The size shown with the starting name is the reference, which holds only while that name
  // itself fits the plate.
  const float fullSize = label->text()->size;
  // The plate's right edge, less the room its rounded end takes.
  const float plateRight = plate->LocalPosition().x + plate->sprite()->size.x * 0.5f - 0.1f;
  const struct {
    std::string name;
    bool fullSizeExpected;
  } cases[] = {{"Alf", true}, {"WWWWWWWWWWWWWW", false}, {"Maximilianusxy", false}, {"MMMMMMM MMMMMM", false}};
  for (const auto& c : cases) {
    block::Data::namePlayer = c.name;
    game->Advance(0.1);
    const eng::Text& t = *label->text();
    // The label's position is its left end, while the plate's is its centre, hence the half width
    // above. Both are local positions, so they compare only while plate and label share the same
    // parent space.
    const float right = label->LocalPosition().x + eng::TextWidth(t.text, t.size, t.bold);
    EXPECT_LE(right, plateRight) << c.name << " shown as " << t.text << " at " << t.size;
    // Exact equality is meant: a name that fits must leave the size untouched.
    EXPECT_EQ(t.size == fullSize, c.fullSizeExpected) << c.name;
    EXPECT_EQ(t.text.substr(0, 1), c.name.substr(0, 1)) << "the name's start is shown";
  }
}

}  // namespace
}  // namespace screens_test
