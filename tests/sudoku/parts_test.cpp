// The mode's smaller parts in the real scene: the hint currency's rules and texts, the theme
// manager's default, lookups and repaints, the sliding switch's taps and drags, and the
// settings popups reading and writing what they switch.
#include "framework/popup_manager.h"
#include "framework/sound_manager.h"
#include "platform/camera.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku/theme/theme_manager.h"
#include "sudoku/widgets/toggle_slider.h"
#include "sudoku_fixture.h"

namespace sudoku_test {
namespace {
using namespace quorvel::Sudoku;
using quorvel::CurrencyManager;

// SetUp starts the game, so each test begins with a running scene. A restart goes through the same
// singletons again, which is why the tests ask for Instance() afresh after Restart or Start
// instead of keeping an earlier pointer.
class PartsTest : public SudokuModeTest {
 protected:
  void SetUp() override {
    SudokuModeTest::SetUp();
    Start();
  }
  // The found object is used unchecked, so the name must exist in the scene.
  quorvel::ToggleSlider* Toggle(const std::string& name) {
    return eng::Find(name)->GetComponent<quorvel::ToggleSlider>();
  }
  // A finger on the switch's track at `offset` (in track halves: -1 left end, +1 right end).
  eng::Vec2 OnTrack(quorvel::ToggleSlider* t, float offset) {
    // One track half is 0.37 world units, so an offset of 0.9 lands 0.333 right of the switch's
    // centre. The result is in screen coordinates, which the touch calls take.
    const eng::Vec3 p = t->object().Position();
    return eng::camera::WorldToScreen({p.x + offset * 0.37f, p.y, 0});
  }
};

TEST_F(PartsTest, CurrencyGiveTextAndUnknownIds) {
  CurrencyManager* cm = CurrencyManager::Instance();
  const int start = cm->GetAmount("hints");
  // The spaces around the text are ignored: this adds 2 hints.
  cm->Give(" hints;2 ");
  EXPECT_EQ(cm->GetAmount("hints"), start + 2);
  cm->Give("hints;two");
  EXPECT_TRUE(
      logs->Contains("[CurrencyManager] Give(string data) : Amount must be an integer, given data: \"hints;two\""));
  cm->Give("hints2");
  EXPECT_TRUE(logs->Contains(
      "[CurrencyManager] Give(string data) : Data format incorrect: \"hints2\", should be \"id;amount\""));
  // Three fields are as wrong as one. The amount checked next covers all three malformed texts:
  // none of them may add anything.
  cm->Give("a;b;c");
  EXPECT_EQ(cm->GetAmount("hints"), start + 2);
  EXPECT_EQ(cm->GetAmount("coins"), 0);
  EXPECT_FALSE(cm->TrySpend("coins", 1));
  EXPECT_TRUE(logs->Contains("[CurrencyManager] TrySpend : The given currencyId \"coins\" does not exist"));
  // One more than the start + 2 held, so the spend must fail. The popup list below has a single
  // entry, so the failed spend of the unknown "coins" opened none.
  EXPECT_FALSE(cm->TrySpend("hints", start + 3));
  EXPECT_EQ(cm->GetAmount("hints"), start + 2) << "a failed spend takes nothing";
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"not_enough_hints"});
}

TEST_F(PartsTest, SavedAmountsAreTakenAndAMissingCurrencyHasNone) {
  CurrencyManager::Instance()->Give("hints", 4);
  Restart();
  // 3 hints from the fresh start plus the 4 given.
  EXPECT_EQ(CurrencyManager::Instance()->GetAmount("hints"), 7);
  Stop();
  std::string text = ReadSaveFile();
  const size_t at = text.find("\"amounts\":{\"hints\":7}");
  ASSERT_NE(at, std::string::npos) << text;
  // 21 is the length of the text searched for above; change both together. The edit is made while
  // the game is stopped, and the next Start loads it.
  text.replace(at, 21, "\"amounts\":{\"gold\":9}");
  WriteSaveFile(text);
  Start();
  // A saved section without "hints" gives 0, not the starting amount, and the unknown "gold" is
  // dropped.
  EXPECT_EQ(CurrencyManager::Instance()->GetAmount("hints"), 0);
  EXPECT_EQ(CurrencyManager::Instance()->Amounts().count("gold"), 0u);
}

TEST_F(PartsTest, ThemeLookupsRepaintsAndTheSavedIndex) {
  ThemeManager* tm = ThemeManager::Instance();
  EXPECT_EQ(tm->ActiveThemeIndex(), 0) << "the shipped default is the first theme";
  eng::Color c;
  EXPECT_TRUE(tm->GetItemColor("accent", c));
  EXPECT_FALSE(tm->GetItemColor("no_such_item", c));
  // c held the accent colour from the lookup before, so a miss writes white over it.
  EXPECT_EQ(c, eng::Color::White());
  eng::SceneObject* title = eng::Find("Screen_main")->FindChild("Title");
  tm->SetActiveTheme(1);
  // No frame runs after SetActiveTheme, so the repaint must happen within the call, on the main
  // and game screens alike.
  EXPECT_EQ(title->text()->color, tm->ItemColor("header_text"));
  EXPECT_EQ(eng::Find("Screen_game")->FindChild("Background")->sprite()->tint, tm->ItemColor("background"));
  Restart();
  EXPECT_EQ(ThemeManager::Instance()->ActiveThemeIndex(), 1);
  // An index outside the list counts as no section: the default theme.
  Stop();
  std::string text = ReadSaveFile();
  const size_t at = text.find("\"active_theme_index\":1");
  ASSERT_NE(at, std::string::npos);
  // 22 is the length of the text searched for. Index 9 is out of range only while there are fewer
  // than ten themes.
  text.replace(at, 22, "\"active_theme_index\":9");
  WriteSaveFile(text);
  Start();
  EXPECT_EQ(ThemeManager::Instance()->ActiveThemeIndex(), 0);
}

TEST_F(PartsTest, SwitchFlipsOnATapAndDecidesADragByWhereItEnds) {
  quorvel::PopupManager::Instance()->Show("settings");
  Frames(40);
  quorvel::ToggleSlider* t = Toggle("NotesToggle");
  ASSERT_TRUE(t->IsOn);
  ASSERT_TRUE(Click("NotesToggle"));  // a tap flips it, with a slide
  EXPECT_FALSE(t->IsOn);
  EXPECT_FALSE(GM().removeNumbersFromNotes);
  Frames(30);
  // IsOn changes at once, but the handle slides, so its place is read only after 30 frames.
  EXPECT_LT(t->handle->LocalPosition().x, 0);
  // Dragged right and let go right of the centre: on.
  game->TouchDown(OnTrack(t, -0.8f));
  game->TouchMove(OnTrack(t, 0.2f));
  game->TouchMove(OnTrack(t, 0.9f));
  EXPECT_FALSE(t->IsOn) << "the handle follows; the decision waits for the release";
  EXPECT_GT(t->handle->LocalPosition().x, 0);
  game->TouchUp();
  EXPECT_TRUE(t->IsOn);
  const int setups = Board().SetupCount();
  int changes = 0;
  // The listener holds the local counter by reference, so it must not be called once this test
  // body has ended.
  t->OnValueChanged.AddListener(&t->object(), [&changes](bool) { ++changes; });
  game->TouchDown(OnTrack(t, 0.8f));
  game->TouchMove(OnTrack(t, 0.3f));
  game->TouchMove(OnTrack(t, 0.1f));
  game->TouchUp();
  EXPECT_TRUE(t->IsOn) << "let go right of the centre, an on switch stays on";
  EXPECT_EQ(changes, 0) << "a switch let go on its own side reports no change";
  EXPECT_EQ(Board().SetupCount(), setups) << "and the board is not rebuilt";
  // From 0.8 to -0.6 the finger ends left of the centre, so the switch goes off.
  game->TouchDown(OnTrack(t, 0.8f));
  game->TouchMove(OnTrack(t, -0.2f));
  game->TouchMove(OnTrack(t, -0.6f));
  game->TouchUp();
  EXPECT_FALSE(t->IsOn);
  Frames(30);
  // At rest in the off position the handle sits half the slide area's width left of the centre.
  EXPECT_NEAR(t->handle->LocalPosition().x, -0.5f * t->handleSlideArea->sprite()->size.x, 0.01f);
}

TEST_F(PartsTest, SettingsPopupsShowTheCurrentValues) {
  GM().SetGameSetting("numbers", false);
  quorvel::SoundManager::Instance()->SetSoundTypeOnOff(quorvel::SoundManager::SoundType::Music, false);
  // Counted after the setting above is changed, so that a rebuild it causes is not blamed on the
  // popup.
  const int setups = Board().SetupCount();
  quorvel::PopupManager::Instance()->Show("settings");
  Frames(40);
  EXPECT_TRUE(Toggle("MistakesToggle")->IsOn);
  EXPECT_FALSE(Toggle("NumbersToggle")->IsOn);
  EXPECT_EQ(Board().SetupCount(), setups) << "opening the popup changes no setting";
  ASSERT_TRUE(Click("MistakesToggle"));
  EXPECT_FALSE(GM().showIncorrectNumbers);
  ASSERT_TRUE(Click("Theme Dark"));
  EXPECT_EQ(ThemeManager::Instance()->ActiveThemeIndex(), 1);
  quorvel::PopupManager::Instance()->CloseActivePopup();
  Frames(40);
  quorvel::PopupManager::Instance()->Show("sound_settings");
  Frames(40);
  EXPECT_FALSE(Toggle("MusicToggle")->IsOn);
  EXPECT_TRUE(Toggle("SoundToggle")->IsOn);
  ASSERT_TRUE(Click("SoundToggle"));
  EXPECT_FALSE(quorvel::SoundManager::Instance()->IsSoundEffectsOn());
  // All of it is in the file after the next save.
  game->Background();
  const auto saved = eng::Json::Parse(ReadSaveFile());
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->Get("game_manager")->Get("showIncorrectNumbers")->AsBool());
  // The value is not inverted: "numbers" was set to false, and false is expected under this key.
  EXPECT_FALSE(saved->Get("game_manager")->Get("hideAllPlacedNumbers")->AsBool());
  EXPECT_FALSE(saved->Get("sound_manager")->Get("is_sound_effects_on")->AsBool());
  EXPECT_EQ(saved->Get("theme_manager")->Get("active_theme_index")->AsInt(), 1);
}

}  // namespace
}  // namespace sudoku_test
