/*
 * Builds the home screen of the Sudoku mode and refreshes it whenever it is shown. BuildMainScreen
 * makes the labels and buttons once and keeps references to those that change later. Show fills
 * the daily tile and the CONTINUE button from the game manager's state, then has LayOutButtons
 * stack the column, so the y values the builder gives those buttons last only until the first
 * Show. The button actions look up their managers when tapped, not when the screen is built.
 */
#include <algorithm>
#include <vector>

#include "framework/popup_manager.h"
#include "framework/screen_manager.h"
#include "sudoku/daily/daily_date.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/screens/screen_build.h"
#include "sudoku/screens/sudoku_screens.h"
#include "sudoku/theme/theme_manager.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {

void MainScreen::Show(bool back, bool immediate) {
  Screen::Show(back, immediate);
  GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
  const bool inProgress = gm && gm->ActivePuzzleData();
  // Has to come before LayOutButtons, which leaves inactive buttons out of the column.
  if (eng::SceneObject* b = continueButton.get()) b->SetActive(inProgress);
  LayOutButtons();
  if (gm) {
    const int today = daily::Today();
    // The tile's title goes into dailyDateText, while the date itself stands in the state line
    // below it.
    ui::SetText(dailyDateText.get(), ConfigText("daily.title"));
    const int streak = gm->daily.Streak(today);
    std::string state = daily::ShowDate(today) + "  \u00b7  " +
                        (gm->daily.Done(today) ? ConfigText("daily.done") : ConfigText("daily.play"));
    if (streak > 0) state += "  \u00b7  " + ConfigText("daily.streak") + " " + std::to_string(streak);
    ui::SetText(dailyStateText.get(), state);
  }
  // With no puzzle under way CONTINUE is hidden, so its two texts may keep their old contents.
  if (!inProgress) return;
  ui::SetText(continueText.get(), ConfigText("main.continue") + " : " + gm->ActivePuzzleDifficultyStr());
  ui::SetText(continueTimeText.get(), gm->ActivePuzzleTimeStr());
}

void MainScreen::LayOutButtons() {
  // The room: under the subtitle, over the round buttons.
  constexpr float kTop = 1.62f, kBottom = -3.69f, kMinGap = 0.14f, kMaxGap = 0.36f;
  std::vector<eng::SceneObject*> column;
  // The order of this list is the order on the screen, top to bottom. A button that is unset,
  // inactive or without a sprite takes no room.
  for (const eng::ObjRef* r : {&dailyButton, &continueButton, &newGameButton, &statsButton})
    if (eng::SceneObject* b = r->get(); b && b->ActiveSelf() && b->sprite()) column.push_back(b);
  if (column.empty()) return;
  float heights = 0;
  for (const eng::SceneObject* b : column) heights += b->sprite()->size.y;
  const float room = kTop - kBottom;
  // The spare height is shared among the gaps and the two ends, then clamped. With the builder's
  // sizes and CONTINUE shown, the heights make 4.85 of 5.31, so 0.46 / 5 = 0.092 is raised to 0.14
  // and the column takes 5.27. Without it, 1.81 / 4 = 0.4525 is cut to 0.36.
  const float gap = std::clamp((room - heights) / static_cast<float>(column.size() + 1), kMinGap, kMaxGap);
  // y is the top edge of the next button, starting so that the column is centred in the room: 1.6
  // with all four buttons, 1.075 without CONTINUE.
  float y = (kTop + kBottom) / 2 + (heights + gap * static_cast<float>(column.size() - 1)) / 2;
  for (eng::SceneObject* b : column) {
    const float h = b->sprite()->size.y;
    const eng::Vec3 p = b->LocalPosition();
    b->SetLocalPosition({p.x, y - h / 2, p.z});
    // The calendar button is not in the column; it follows the daily tile's height and keeps its
    // own x.
    if (b == dailyButton.get())
      if (eng::SceneObject* c = calendarButton.get()) c->SetLocalPosition({c->LocalPosition().x, y - h / 2, p.z});
    y -= h + gap;
  }
}

MainScreen* BuildMainScreen(eng::SceneObject* parent) {
  eng::SceneObject* o = MakeThemedScreenObject(parent, ids::kMainScreen);
  auto* s = o->AddComponent<MainScreen>();
  s->id = ids::kMainScreen;
  ui::Picture(o, "Logo", "logo", {1.75f, 1.75f}, {0, 4.05f, -0.1f});
  ui::Label(o, "Title", ConfigText("main.title"), 0.72f, {0, 2.72f, -0.1f}, "header_text");
  ui::Label(o, "Subtitle", ConfigText("main.subtitle"), 0.3f, {0, 2.12f, -0.1f}, "label_text", eng::Align::Center,
            false);

  // The daily puzzle: a tile of its own, and its month calendar beside it.
  ui::ButtonLook daily = ui::ThemedLook();
  daily.size = {3.85f, 1.3f};
  daily.faceTheme = "panel";
  // A blank to begin with: Show writes the text into the child "Label", looked up below.
  daily.label = " ";
  daily.labelTheme = "panel_text";
  daily.labelSize = 0.3f;
  daily.labelOffset = {0, 0.2f};
  s->dailyButton = ui::Button(o, "DailyButton", daily, {-0.47f, 0.95f, -0.1f}, [] { GameManager::Get().PlayDaily(); });
  s->dailyDateText = s->dailyButton->FindChild("Label");
  s->dailyStateText = ui::Label(s->dailyButton.get(), "State", "", 0.22f, {0, -0.25f, -0.02f}, "text_placed",
                                eng::Align::Center, false);
  ui::ButtonLook calendar = ui::RoundButtonLook(0.9f, 0.46f, "icon_calendar");
  s->calendarButton = ui::Button(o, "CalendarButton", calendar, {1.95f, 0.95f, -0.1f},
                                 [] { PopupManager::Get().Show(ids::kDailyCalendar); });

  ui::ButtonLook cont = ui::ThemedLook();
  cont.size = {4.8f, 1.35f};
  cont.label = " ";
  cont.labelOffset = {0, 0.2f};
  s->continueButton = ui::Button(o, "ContinueButton", cont, {0, -0.5f, -0.1f},
                                 [] { GameManager::Get().ContinueActiveGame(); });
  s->continueText = s->continueButton->FindChild("Label");
  s->continueTimeText = ui::Label(s->continueButton.get(), "Time", "", 0.28f, {0, -0.28f, -0.02f}, "accent_text",
                                  eng::Align::Center, false);

  ui::ButtonLook newGame = ui::ThemedLook();
  newGame.size = {4.8f, 1.1f};
  newGame.label = ConfigText("main.newGame");
  newGame.faceTheme = "panel";
  newGame.labelTheme = "panel_text";
  s->newGameButton = ui::Button(o, "NewGameButton", newGame, {0, -1.88f, -0.1f},
                                [] { PopupManager::Get().Show(ids::kNewGame); });
  ui::ButtonLook stats = newGame;
  stats.label = ConfigText("main.stats");
  s->statsButton = ui::Button(o, "StatsButton", stats, {0, -3.12f, -0.1f},
                              [] { ScreenManager::Get().Show(ids::kStatsScreen); });

  // Round buttons: sound, theme, back to the block game's menu.
  ui::ButtonLook round = ui::RoundButtonLook(1.15f, 0.56f, "icon_speaker");
  ui::Button(o, "SoundButton", round, {-1.7f, -4.45f, -0.1f}, [] { PopupManager::Get().Show(ids::kSoundSettings); });
  round.icon = "icon_palette";
  ui::Button(o, "ThemeButton", round, {0, -4.45f, -0.1f}, [] {
    if (!ThemeManager::Exists()) return;
    ThemeManager* tm = ThemeManager::Instance();
    const int n = static_cast<int>(tm->Themes().size());
    // The check on n keeps the remainder from dividing by zero. After the last theme the index
    // wraps: with 3 themes, 2 becomes (2 + 1) % 3 = 0.
    if (n > 0) tm->SetActiveTheme((tm->ActiveThemeIndex() + 1) % n);
  });
  round.icon = "icon_home";
  ui::Button(o, "HomeButton", round, {1.7f, -4.45f, -0.1f}, [] { GameManager::Get().OnExitToHome(); });
  return s;
}

}  // namespace quorvel::Sudoku
