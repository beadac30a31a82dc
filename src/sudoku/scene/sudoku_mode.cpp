/*
 * Assembles the Sudoku mode: it gets a configuration, creates the managers, builds the screens and
 * popups under the UI root and registers them with the screen and popup managers it is given.
 * Managers come first and the board is attached once the game screen exists. Play starts later,
 * when the home screen is shown and the callback set here asks the GameManager to open the mode. A
 * configuration source has to be set before the build to have an effect.
 */
#include "sudoku/scene/sudoku_mode.h"

#include "framework/popup_manager.h"
#include "framework/screen_manager.h"
#include "platform/services.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/popups/confirm_popup.h"
#include "sudoku/popups/daily_calendar_popup.h"
#include "sudoku/popups/game_over_popup.h"
#include "sudoku/popups/game_settings_popup.h"
#include "sudoku/popups/new_game_popup.h"
#include "sudoku/popups/not_enough_currency_popup.h"
#include "sudoku/popups/pause_popup.h"
#include "sudoku/popups/puzzle_complete_popup.h"
#include "sudoku/popups/settings_popup.h"
#include "sudoku/screens/sudoku_screens.h"
#include "sudoku/sudoku_automation.h"
#include "sudoku/theme/theme_manager.h"

namespace quorvel::Sudoku {
namespace {
// The function-local static is created on first use, so a source can be set at any point of
// start-up. Until then it is empty, and BuildSudokuMode falls back to LoadSudokuConfig.
std::function<SudokuConfig()>& Source() {
  static std::function<SudokuConfig()> source;
  return source;
}

void SetSwipe(Screen* s) {
  for (TransitionInfo* t : {&s->showTransition, &s->hideTransition}) {
    t->animate = true;
    t->animationType = TransitionInfo::Type::Swipe;
    t->animationDuration = 0.3f;
  }
}

// What a watched rewarded advert gives in the Sudoku mode. A reward arriving after the mode
// was left grants nothing.
void RegisterRewardGrants() {
  // The popup is looked up when the reward arrives, not captured at registration, so the callback
  // holds no pointer to a popup that may be gone by then.
  eng::service::Ads().SetRewardGrant("hint", [] {
    if (NotEnoughCurrencyPopup::instance) NotEnoughCurrencyPopup::instance->CompleteMethod(true);
  });
  eng::service::Ads().SetRewardGrant("task", [] {
    if (PopupManager::Exists()) PopupManager::Instance()->CloseActivePopup();
  });
}
}  // namespace

void SetConfigSource(std::function<SudokuConfig()> source) { Source() = std::move(source); }

void BuildSudokuMode(eng::SceneObject* uiRoot, ScreenManager* screens, PopupManager* popups) {
  SudokuConfig config = Source() ? Source()() : LoadSudokuConfig();
  eng::CreateObject("CurrencyManager")->AddComponent<CurrencyManager>(config.currencyInfos, config.notEnoughPopupId);
  // Copied before the configuration is moved into the GameManager below, since a moved-from string
  // has no dependable content. The popup list further down needs this id to match the one given to
  // the CurrencyManager.
  const std::string notEnoughId = config.notEnoughPopupId;
  auto* gm = eng::CreateObject("GameManager")->AddComponent<GameManager>(std::move(config), nullptr);
  eng::CreateObject("ThemeManager")->AddComponent<ThemeManager>(LoadThemes());

  MainScreen* main = BuildMainScreen(uiRoot);
  GameScreen* game = BuildGameScreen(uiRoot);
  StatsScreen* stats = BuildStatsScreen(uiRoot);
  for (Screen* s : {static_cast<Screen*>(main), static_cast<Screen*>(game), static_cast<Screen*>(stats)}) {
    SetSwipe(s);
    screens->screens.push_back(s);
  }
  screens->homeScreenId = ids::kMainScreen;
  gm->AttachBoard(game->board);
  BuildTopBar(uiRoot);

  popups->popupInfos.push_back({ids::kPuzzleComplete, BuildPuzzleCompletePopup(uiRoot)});
  popups->popupInfos.push_back({ids::kGameOver, BuildGameOverPopup(uiRoot)});
  popups->popupInfos.push_back({ids::kNewGame, BuildNewGamePopup(uiRoot)});
  popups->popupInfos.push_back({ids::kGameSettings, BuildGameSettingsPopup(uiRoot)});
  popups->popupInfos.push_back({ids::kSoundSettings, BuildSoundSettingsPopup(uiRoot)});
  popups->popupInfos.push_back({notEnoughId, BuildNotEnoughCurrencyPopup(uiRoot)});
  popups->popupInfos.push_back({ids::kPaused, BuildPausePopup(uiRoot, kGameBoardY, kGameBoardWidth)});
  popups->popupInfos.push_back({ids::kConfirmNew, BuildConfirmPopup(uiRoot)});
  popups->popupInfos.push_back({ids::kDailyCalendar, BuildDailyCalendarPopup(uiRoot)});

  // The mode always opens on the game screen: the saved puzzle, or a new easy one.
  screens->onHomeShown = [] { GameManager::Get().OpenMode(); };
  RegisterRewardGrants();
  RegisterSudokuAutomation();
}

}  // namespace quorvel::Sudoku
