#include "sudoku/game/game_manager.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "framework/popup_manager.h"
#include "framework/save_manager.h"
#include "framework/screen_manager.h"
#include "framework/sound_manager.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/services.h"
#include "platform/time.h"
#include "sudoku/board/puzzle_board.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku/daily/daily_date.h"
#include "sudoku/game/time_text.h"

namespace quorvel::Sudoku {

// Members initialise in declaration order, not in the order listed here, so config_ has to be
// declared after the members that read from config. The groups are moved out of it, so read them
// from puzzleGroups.
GameManager::GameManager(SudokuConfig config, PuzzleBoard* board)
    : puzzleGroups(std::move(config.puzzleGroups)),
      hintsPerCompletedPuzzle(config.hintsPerCompletedPuzzle),
      numLevelsBetweenAds(config.numLevelsBetweenAds),
      numberMistake(config.numberMistake),
      puzzleBoard(board),
      config_(std::move(config)) {}

void GameManager::OnCreate() {
  SingletonComponent<GameManager>::OnCreate();
  SaveManager* sm = SaveManager::Instance();
  if (sm) sm->Register(this);
  if (puzzleBoard) puzzleBoard->Initialize();
  // Cleared before Load, so that whatever a saved group restores is not wiped again.
  for (PuzzleGroupData& g : puzzleGroups) g.playedPuzzles.clear();
  if (sm)
    if (const eng::Json* section = sm->LoadSave(this)) Load(*section);
}

// Only stores and initialises the board; a puzzle appears on it with the next ContinueActiveGame.
// Null is accepted and leaves the manager without a board.
void GameManager::AttachBoard(PuzzleBoard* board) {
  puzzleBoard = board;
  if (board) board->Initialize();
}

void GameManager::OnDestroyed() {
  SaveManager::Unregister(this);
  SingletonComponent<GameManager>::OnDestroyed();
}

void GameManager::Load(const eng::Json& section) {
  if (const eng::Json* active = section.Get("activePuzzle"); active && !active->IsNull()) {
    std::string why;
    if (auto p = PuzzleData::FromSave(*active, &why)) {
      activePuzzle_ = std::make_unique<PuzzleData>(std::move(*p));
    } else {
      // Not trusted: the file is kept aside for a look later and a new puzzle is dealt.
      eng::log::Error("[GameManager] The saved activePuzzle does not fit and is not used (" + why + ")");
      if (SaveManager::Exists()) SaveManager::Instance()->KeepFileAside();
    }
  }
  if (const eng::Json* groups = section.Get("savedPuzzleGroups"))
    for (const eng::Json& g : groups->AsArray()) {
      const eng::Json* id = g.Get("id");
      PuzzleGroupData* group = id ? GetPuzzleGroup(id->AsString()) : nullptr;
      if (group && g.Get("data")) group->Load(*g.Get("data"));
    }
  // A missing member reads as false or 0, as every section of the file does.
  auto flag = [&](const char* key) { return section.Get(key) && section.Get(key)->AsBool(); };
  showIncorrectNumbers = flag("showIncorrectNumbers");
  removeNumbersFromNotes = flag("removeNumbersFromNotes");
  hideAllPlacedNumbers = flag("hideAllPlacedNumbers");
  const int64_t till = section.Get("NumLevelsTillAdd") ? section.Get("NumLevelsTillAdd")->AsInt() : 0;
  NumLevelsTillAdd = static_cast<int>(std::clamp<int64_t>(till, 0, numLevelsBetweenAds));
  // Added later than the members above: older files have no "paused" and are not paused.
  IsPaused = activePuzzle_ && flag("paused");
  // The daily puzzle's record and the day of a daily in progress (also later additions).
  if (const eng::Json* d = section.Get("daily"); d && d->IsObject()) daily.Load(*d);
  const eng::Json* day = section.Get("dailyDay");
  dailyDay_ = activePuzzle_ && activePuzzle_->groupId == ids::kDaily && day && day->IsInt()
                  ? static_cast<int>(std::clamp<int64_t>(day->AsInt(), 0, 3000000))
                  : -1;
}

eng::Json GameManager::Save() {
  eng::Json out = eng::Json::MakeObject();
  if (activePuzzle_) out.Set("activePuzzle", activePuzzle_->Save());
  eng::Json groups = eng::Json::MakeArray();
  for (const PuzzleGroupData& g : puzzleGroups) {
    eng::Json entry = eng::Json::MakeObject();
    entry.Set("id", g.groupId);
    entry.Set("data", g.Save());
    groups.Push(std::move(entry));
  }
  out.Set("savedPuzzleGroups", std::move(groups));
  out.Set("showIncorrectNumbers", showIncorrectNumbers);
  out.Set("removeNumbersFromNotes", removeNumbersFromNotes);
  out.Set("hideAllPlacedNumbers", hideAllPlacedNumbers);
  out.Set("NumLevelsTillAdd", NumLevelsTillAdd);
  out.Set("paused", IsPaused && activePuzzle_ != nullptr);
  out.Set("daily", daily.Save());
  if (ActiveDailyDay() >= 0) out.Set("dailyDay", dailyDay_);
  return out;
}

bool GameManager::ClockRuns() const {
  if (IsPaused || appPaused_ || !activePuzzle_ || !ScreenManager::Exists()) return false;
  // Only the game screen counts (another screen hides the board).
  if (ScreenManager::Instance()->CurrentScreenId() != ids::kGameScreen) return false;
  if (eng::service::Ads().FullScreenShowing()) return false;
  // The game-over and completion popups stop play until the player chooses how to go on;
  // other popups (settings, sound) leave the clock running, as the player chose to open them.
  if (const PopupManager* pm = PopupManager::InstanceIfAny())
    for (const Popup* p : pm->ActivePopups()) {
      const std::string id = pm->IdOf(p);
      if (id == ids::kGameOver || id == ids::kPuzzleComplete) return false;
    }
  return true;
}

void GameManager::OnAppPause(bool paused) {
  // The save manager writes the file on the same pause; the clock stands until the return.
  appPaused_ = paused;
}

void GameManager::OnFrame() {
  if (!ClockRuns()) return;
  const float before = activePuzzle_->elapsedTime;
  activePuzzle_->elapsedTime = std::min(before + eng::time::DeltaTime(), kMaxElapsedSeconds);
  // Time is progress too: a kill costs at most the last couple of seconds of it.
  if (std::floor(activePuzzle_->elapsedTime / kClockSaveSeconds) != std::floor(before / kClockSaveSeconds))
    SaveManager::Changed();
  // The clock counts frame time: a still screen must still get frames for it, more often than
  // the tenth of a second a frame's game time is capped at; the window draws only when the
  // shown second changes.
  eng::app::WakeIn(0.05);
}

std::string GameManager::ActivePuzzleDifficultyStr() const {
  if (!activePuzzle_) return "";
  if (activePuzzle_->groupId == ids::kDaily) return config_.Text("daily.name");
  for (const PuzzleGroupData& g : puzzleGroups)
    if (g.groupId == activePuzzle_->groupId) return g.displayName;
  return "";
}

std::string GameManager::ActivePuzzleTimeStr() const {
  return activePuzzle_ ? FormatTimer(activePuzzle_->elapsedTime) : "00:00";
}

// The pointer leads into puzzleGroups and holds only while that vector is not resized.
PuzzleGroupData* GameManager::GetPuzzleGroup(const std::string& id) {
  for (PuzzleGroupData& g : puzzleGroups)
    if (g.groupId == id) return &g;
  return nullptr;
}

PuzzleGroupData* GameManager::FirstPlayableGroup() {
  for (PuzzleGroupData& g : puzzleGroups)
    if (!g.puzzleFiles.empty()) return &g;
  return nullptr;
}

void GameManager::PlayNewGame(int groupIndex) {
  if (groupIndex < 0 || groupIndex >= static_cast<int>(puzzleGroups.size())) {
    const std::string i = std::to_string(groupIndex);
    eng::log::Error("[GameManager] PlayNewGame(int groupIndex) : The given groupIndex (" + i +
                    ") is out of bounds for the puzzleGroups of size " + std::to_string(puzzleGroups.size()) + " \"" +
                    i + "\"");
    return;
  }
  PlayNewGame(puzzleGroups[groupIndex]);
}

void GameManager::PlayNewGame(const std::string& groupId) {
  PuzzleGroupData* group = GetPuzzleGroup(groupId);
  if (!group) {
    eng::log::Error(
        "[GameManager] PlayNewGame(string groupId) : Could not find a PuzzleGroupData with the given id \"" + groupId +
        "\"");
    return;
  }
  PlayNewGame(*group);
  eng::service::Analytics().RegisterEventBet("Gametype" + groupId, 1);
}

void GameManager::PlayNewGame(PuzzleGroupData& group) {
  auto puzzle = group.GetPuzzle();
  if (!puzzle) {
    // A group without playable files is skipped: nothing is dealt and the current game stays.
    eng::log::Error("[GameManager] Puzzle group \"" + group.groupId + "\" has no puzzle to deal");
    return;
  }
  group.CountStarted();
  PlayGame(std::make_unique<PuzzleData>(std::move(*puzzle)));
}

void GameManager::ContinueActiveGame() {
  if (!activePuzzle_) return;
  if (puzzleBoard) puzzleBoard->Setup(activePuzzle_.get());
  if (ScreenManager::Exists()) ScreenManager::Instance()->Show(ids::kGameScreen);
  NumLevelsTillAdd = NumLevelsTillAdd + 1 > numLevelsBetweenAds ? 0 : NumLevelsTillAdd + 1;
  // A puzzle left paused comes back paused, behind its card.
  if (IsPaused) {
    IsPaused = false;
    Pause();
  }
  SaveManager::Changed();
}

void GameManager::PlayGame(std::unique_ptr<PuzzleData> puzzleData) {
  if (!puzzleData) return;
  if (puzzleBoard && activePuzzle_) puzzleBoard->Forget(activePuzzle_.get());
  activePuzzle_ = std::move(puzzleData);
  IsPaused = false;
  // Mistakes count per puzzle: a new one starts with none.
  checkMistake = 0;
  ContinueActiveGame();
  // A dealt puzzle is written at once: a kill must not deal it again from the same pass.
  SaveManager::Changed(SaveManager::When::Now);
}

void GameManager::RequestNewGame(const std::string& groupId) {
  if (!activePuzzle_ || !PopupManager::Exists()) {
    PlayNewGame(groupId);
    return;
  }
  PopupManager::Instance()->Show(ids::kConfirmNew, {}, [groupId](bool cancelled, const PopupData&) {
    if (!cancelled && GameManager::Exists()) GameManager::Instance()->PlayNewGame(groupId);
  });
}

void GameManager::Pause() {
  if (IsPaused || !activePuzzle_ || !PopupManager::Exists()) return;
  IsPaused = true;
  if (PuzzleBoard* board = puzzleBoard.get()) board->DismissHintReason();  // the card hides with the board
  SaveManager::Changed();
  PopupManager::Instance()->Show(ids::kPaused, {}, [](bool, const PopupData&) {
    if (GameManager::Exists()) GameManager::Instance()->Resume();
  });
}

void GameManager::Resume() {
  if (!IsPaused) return;
  IsPaused = false;
  SaveManager::Changed();
  // The card may still be open when the pause ends another way (a new puzzle).
  if (PopupManager::Exists())
    for (Popup* p : PopupManager::Instance()->ActivePopups())
      if (PopupManager::Instance()->IdOf(p) == ids::kPaused) {
        p->Hide(true);
        break;
      }
}

void GameManager::SetGameSetting(const std::string& setting, bool value) {
  if (setting == "mistakes") showIncorrectNumbers = value;
  else if (setting == "notes") removeNumbersFromNotes = value;
  else if (setting == "numbers") hideAllPlacedNumbers = value;
  OnGameSettingChanged.Invoke(setting);
  SaveManager::Changed(SaveManager::When::Now);
}

void GameManager::OpenMode() {
  if (!activePuzzle_) {
    PuzzleGroupData* first = GetPuzzleGroup(ids::kFirstGroup);
    if (first && !first->puzzleFiles.empty()) {
      PlayNewGame(std::string(ids::kFirstGroup));
    } else if (PuzzleGroupData* any = FirstPlayableGroup()) {
      PlayNewGame(any->groupId);
    }
    eng::service::Analytics().RegisterEventBet("gameStart", 1);
  }
  ContinueActiveGame();
  // The banner sits under the screens (popups hide it while they are open).
  eng::service::Ads().ShowBanner();
}

void GameManager::ActivePuzzleCompleted() {
  if (!activePuzzle_) return;
  PuzzleGroupData* group = GetPuzzleGroup(activePuzzle_->groupId);
  const float t = activePuzzle_->elapsedTime;
  finishedPuzzle_ = std::move(activePuzzle_);  // the board still draws it under the popup
  bool newBest = false;
  const bool isDaily = finishedPuzzle_->groupId == ids::kDaily;
  if (isDaily) newBest = daily.Complete(dailyDay_, t);  // kept apart from the groups' figures
  if (group) {
    ++group->PuzzlesCompleted;
    group->CountCompleted();
    group->TotalTime += t;
    if (group->MinTime == 0 || t < group->MinTime) {
      group->MinTime = t;
      newBest = true;
    }
  }
  if (CurrencyManager::Exists()) CurrencyManager::Instance()->Give(ids::kHints, hintsPerCompletedPuzzle);
  // The finished puzzle, its statistics and its hints reach the file together.
  SaveManager::Changed(SaveManager::When::Now);
  if (!PopupManager::Exists()) return;
  const std::string groupId = group ? group->groupId : "";
  // However the popup closes, play goes on with the next puzzle of the group: the finished
  // board offers nothing more (its back key takes the button's way, see the popup).
  const std::string name = isDaily ? config_.Text("daily.name") : group ? group->displayName : std::string();
  const float best = isDaily ? daily.minTime : group ? group->MinTime : t;
  const PopupData data{std::any(name), std::any(t), std::any(best), std::any(newBest)};
  // After the daily puzzle the home screen shows its tile done; there is no next one today.
  auto showCard = [groupId, data, isDaily] {
    if (!PopupManager::Exists()) return;
    PopupManager::Instance()->Show(ids::kPuzzleComplete, data, [groupId, isDaily](bool, const PopupData&) {
      if (!GameManager::Exists()) return;
      GameManager* gm = GameManager::Instance();
      if (isDaily) {
        if (ScreenManager::Exists()) ScreenManager::Instance()->Home();
      } else if (PuzzleGroupData* g = gm->GetPuzzleGroup(groupId)) {
        gm->PlayNewGame(*g);
      }
    });
  };
  // The wave starts from the last digit (the selected cell), then the card.
  if (puzzleBoard)
    puzzleBoard->PlayCompletionWave(puzzleBoard->selectedCellRow, puzzleBoard->selectedCellCol, showCard);
  else showCard();
}

void GameManager::ActiveGameOverPopup() {
  if (!activePuzzle_) return;
  PuzzleGroupData* group = GetPuzzleGroup(activePuzzle_->groupId);
  if (group) {
    group->CountGameOver();  // the streak of completions ends here
    SaveManager::Changed(SaveManager::When::Now);
  }
  if (SoundManager::Exists()) SoundManager::Instance()->Play("lose");
  if (!PopupManager::Exists()) return;
  const std::string groupId = group ? group->groupId : "";
  const int dailyDay = ActiveDailyDay();
  const std::string name = dailyDay >= 0 ? config_.Text("daily.name") : group ? group->displayName : std::string();
  PopupManager::Instance()->Show(ids::kGameOver, {std::any(name)},
                                 [groupId, dailyDay](bool cancelled, const PopupData&) {
                                   if (!GameManager::Exists()) return;
                                   GameManager* gm = GameManager::Instance();
                                   // The popup showed 5/5 behind it; play goes on with none.
                                   gm->checkMistake = 0;
                                   if (cancelled) {
                                     if (ScreenManager::Exists()) ScreenManager::Instance()->Back();
                                     return;
                                   }
                                   // A lost daily starts over: the same puzzle, afresh.
                                   if (dailyDay >= 0) gm->DealDaily(dailyDay);
                                   else if (PuzzleGroupData* g = gm->GetPuzzleGroup(groupId)) gm->PlayNewGame(*g);
                                 });
}

void GameManager::PlayDaily() {
  const int today = daily::Today();
  if (ActiveDailyDay() == today) {
    ContinueActiveGame();
    return;
  }
  if (daily.Done(today)) {
    ShowDailyCalendar();
    return;
  }
  if (!activePuzzle_ || !PopupManager::Exists()) {
    DealDaily(today);
    return;
  }
  PopupManager::Instance()->Show(ids::kConfirmNew, {}, [today](bool cancelled, const PopupData&) {
    if (!cancelled && GameManager::Exists()) GameManager::Instance()->DealDaily(today);
  });
}

void GameManager::DealDaily(int day) {
  const auto pick = daily::PickFor(day, puzzleGroups);
  PuzzleGroupData* group = pick ? GetPuzzleGroup(pick->groupId) : nullptr;
  std::optional<PuzzleData> puzzle;
  if (group) puzzle = PuzzleData::FromFile(group->puzzleFiles[pick->file], pick->shift, ids::kDaily);
  if (!puzzle) {
    eng::log::Error("[GameManager] No daily puzzle can be dealt for " + daily::FormatDate(day));
    return;
  }
  daily.CountStarted();
  PlayGame(std::make_unique<PuzzleData>(std::move(*puzzle)));
  dailyDay_ = day;
  SaveManager::Changed(SaveManager::When::Now);
}

void GameManager::ShowDailyCalendar() {
  if (PopupManager::Exists()) PopupManager::Instance()->Show(ids::kDailyCalendar);
}

void GameManager::OnExitToHome() { eng::scenes::Load("Menu"); }

}  // namespace quorvel::Sudoku
