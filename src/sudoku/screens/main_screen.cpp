/*
 * Builds the mode's home screen and decides, each time it is shown, whether a game can be
 * continued. The buttons hold no manager pointers: their callbacks look up the game, popup, screen
 * or theme manager at the tap and do nothing if it does not exist. The continue button is the one
 * part that depends on game state, so Show refreshes it.
 */
#include "framework/popup_manager.h"
#include "framework/screen_manager.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/screens/screen_build.h"
#include "sudoku/screens/sudoku_screens.h"
#include "sudoku/theme/theme_manager.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {

// Hides the continue button when no puzzle is active and leaves its texts alone in that case. The
// time is written once per showing, with no per-frame update on this screen.
void MainScreen::Show(bool back, bool immediate) {
  Screen::Show(back, immediate);
  GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
  const bool inProgress = gm && gm->ActivePuzzleData();
  if (eng::SceneObject* b = continueButton.get()) b->SetActive(inProgress);
  if (!inProgress) return;
  ui::SetText(continueText.get(), ConfigText("main.continue") + " : " + gm->ActivePuzzleDifficultyStr());
  ui::SetText(continueTimeText.get(), gm->ActivePuzzleTimeStr());
}

MainScreen* BuildMainScreen(eng::SceneObject* parent) {
  eng::SceneObject* o = MakeThemedScreenObject(parent, ids::kMainScreen);
  auto* s = o->AddComponent<MainScreen>();
  s->id = ids::kMainScreen;
  ui::Picture(o, "Logo", "logo", {2.3f, 2.3f}, {0, 3.45f, -0.1f});
  ui::Label(o, "Title", ConfigText("main.title"), 0.78f, {0, 1.85f, -0.1f}, "header_text");
  ui::Label(o, "Subtitle", ConfigText("main.subtitle"), 0.3f, {0, 1.2f, -0.1f}, "label_text", eng::Align::Center,
            false);

  ui::ButtonLook cont;
  cont.size = {4.8f, 1.35f};
  // A blank placeholder: the button's "Label" child is picked up below as continueText, and Show
  // writes the real text into it.
  cont.label = " ";
  cont.labelOffset = {0, 0.2f};
  s->continueButton = ui::Button(o, "ContinueButton", cont, {0, -0.05f, -0.1f}, [] {
    if (GameManager::Exists()) GameManager::Instance()->ContinueActiveGame();
  });
  s->continueText = s->continueButton->FindChild("Label");
  s->continueTimeText = ui::Label(s->continueButton.get(), "Time", "", 0.28f, {0, -0.28f, -0.02f}, "accent_text",
                                  eng::Align::Center, false);

  ui::ButtonLook newGame;
  newGame.size = {4.8f, 1.1f};
  newGame.label = ConfigText("main.newGame");
  newGame.faceTheme = "panel";
  newGame.labelTheme = "panel_text";
  ui::Button(o, "NewGameButton", newGame, {0, -1.55f, -0.1f}, [] {
    if (PopupManager::Exists()) PopupManager::Instance()->Show(ids::kNewGame);
  });
  // Copies the look of the new-game button, so size and panel colours stay the same for both; a
  // change made above reaches this one too.
  ui::ButtonLook stats = newGame;
  stats.label = ConfigText("main.stats");
  ui::Button(o, "StatsButton", stats, {0, -2.85f, -0.1f}, [] {
    if (ScreenManager::Exists()) ScreenManager::Instance()->Show(ids::kStatsScreen);
  });

  // Round buttons: sound, theme, back to the block game's menu.
  ui::ButtonLook round = ui::RoundButtonLook(1.15f, 0.56f, "icon_speaker");
  // One look serves all three round buttons, with just the icon swapped between the calls.
  ui::Button(o, "SoundButton", round, {-1.7f, -4.35f, -0.1f}, [] {
    if (PopupManager::Exists()) PopupManager::Instance()->Show(ids::kSoundSettings);
  });
  round.icon = "icon_palette";
  ui::Button(o, "ThemeButton", round, {0, -4.35f, -0.1f}, [] {
    if (!ThemeManager::Exists()) return;
    ThemeManager* tm = ThemeManager::Instance();
    const int n = static_cast<int>(tm->Themes().size());
    // Steps to the next theme and wraps round: with three themes, index 2 goes to (2 + 1) % 3 = 0.
    // The test on n keeps an empty theme list from causing a modulo by zero.
    if (n > 0) tm->SetActiveTheme((tm->ActiveThemeIndex() + 1) % n);
  });
  round.icon = "icon_home";
  ui::Button(o, "HomeButton", round, {1.7f, -4.35f, -0.1f}, [] {
    if (GameManager::Exists()) GameManager::Instance()->OnExitToHome();
  });
  return s;
}

}  // namespace quorvel::Sudoku
