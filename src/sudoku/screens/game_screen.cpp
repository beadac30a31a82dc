#include "platform/app.h"
#include "platform/ui.h"
#include "sudoku/board/board_keys.h"
#include "sudoku/board/hint_card.h"
#include "sudoku/board/puzzle_board.h"
#include "sudoku/currency/currency_text.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/screens/screen_build.h"
#include "sudoku/screens/sudoku_screens.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {
namespace {
constexpr float kBoardY = kGameBoardY;
constexpr float kBoardWidth = kGameBoardWidth;
constexpr float kToolsY = -3.15f;
constexpr float kNumbersY = -4.85f;
constexpr float kMistakeLineY = 4.92f;

// The "/5" is literal text: a count of 2 gives the configured prefix followed by "2/5".
std::string MistakeText(int count) { return ConfigText("game.mistake") + std::to_string(count) + "/5"; }
}  // namespace

// Writes the difficulty at once instead of leaving it to the next OnFrame. Without an active
// puzzle the label keeps its text.
void GameScreen::Show(bool back, bool immediate) {
  Screen::Show(back, immediate);
  if (GameManager::Exists() && GameManager::Instance()->ActivePuzzleData())
    ui::SetText(difficultyText.get(), GameManager::Instance()->ActivePuzzleDifficultyStr());
}

bool GameScreen::KeepsBackKey() const { return board && board->WaveRunning(); }

void GameScreen::OnFrame() {
  if (!GameManager::Exists()) return;
  GameManager* gm = GameManager::Instance();
  ui::SetText(mistake.get(), MistakeText(gm->checkMistake));
  // A finished puzzle is no longer active: its clock keeps its final time under the wave and the card.
  const std::string time = gm->ActivePuzzleData() ? gm->ActivePuzzleTimeStr() : std::string();
  if (eng::SceneObject* t = timeText.get(); !time.empty() && t && t->text() && t->text()->text != time) {
    t->text()->text = time;
    eng::app::RequestFrame();
  }
  if (gm->ActivePuzzleData()) ui::SetText(difficultyText.get(), gm->ActivePuzzleDifficultyStr());
}

GameScreen* BuildGameScreen(eng::SceneObject* parent) {
  eng::SceneObject* o = MakeThemedScreenObject(parent, ids::kGameScreen);
  auto* s = o->AddComponent<GameScreen>();
  s->id = ids::kGameScreen;
  s->difficultyText = ui::Label(o, "Difficulty", "", 0.4f, {0, 5.78f, -0.1f}, "header_text");
  s->mistake = ui::Label(o, "Mistakes", MistakeText(0), 0.3f, {-3.3f, kMistakeLineY, -0.1f}, "label_text",
                         eng::Align::Left, false);
  s->timeText = ui::Label(o, "Time", "00:00", 0.34f, {3.3f, kMistakeLineY, -0.1f}, "label_text", eng::Align::Right,
                          true);

  // The board: a frame in the box-line colour just larger than the grid, the cells in it.
  eng::SceneObject* boardRoot = ui::Node(o, "Board", {0, kBoardY, -0.2f});
  ui::Picture(boardRoot, "Shadow", "board_shadow", {kBoardWidth + 0.45f, kBoardWidth + 0.45f}, {0, -0.05f, 0.02f});
  ui::Picture(boardRoot, "Frame", "board_frame", {kBoardWidth + 0.14f, kBoardWidth + 0.14f}, {0, 0, 0.01f},
              "board_frame");
  auto* board = boardRoot->AddComponent<PuzzleBoard>();
  board->gridContainer = ui::Node(boardRoot, "Grid", {0, 0, 0});
  board->gridWidth = kBoardWidth;
  board->numberContainer = ui::Node(o, "Numbers", {0, kNumbersY, -0.2f});
  board->numberRowWidth = kBoardWidth;
  s->board = board;
  o->AddComponent<BoardKeys>(board);
  // Pause, at the top beside the settings button of the bar over every screen.
  ui::ButtonLook pause = ui::RoundButtonLook(0.95f, 0.42f, "icon_pause");
  ui::Button(o, "PauseButton", pause, {1.9f, 5.78f, -0.1f}, [] { GameManager::Get().Pause(); });

  // Tools: notes (with its ON / OFF pill), erase, undo, hint (with the hints left).
  struct Tool {
    const char* name;
    const char* icon;
    const char* labelKey;
    void (PuzzleBoard::*action)();
  };
  const Tool tools[] = {{"NotesButton", "icon_notes", "game.notes", &PuzzleBoard::ToggleNotes},
                        {"EraseButton", "icon_erase", "game.erase", &PuzzleBoard::Erase},
                        {"UndoButton", "icon_undo", "game.undo", &PuzzleBoard::Undo},
                        {"HintButton", "icon_bulb", "game.hint", &PuzzleBoard::Hint}};
  for (int i = 0; i < 4; ++i) {
    const Tool& t = tools[i];
    ui::ButtonLook look = ui::ThemedLook();
    look.image = "button_square";
    look.size = {1.2f, 1.15f};
    look.faceTheme = "tool_button";
    look.icon = t.icon;
    look.iconTheme = "tool_text";
    look.iconSize = {0.62f, 0.62f};
    look.iconOffset = {0, 0.05f};
    const float x = -2.55f + 1.7f * i;
    eng::SceneObject* b = ui::Button(o, t.name, look, {x, kToolsY, -0.2f},
                                     [board, action = t.action] { (board->*action)(); });
    ui::Label(o, std::string(t.name) + "Caption", ConfigText(t.labelKey), 0.24f, {x, kToolsY - 0.85f, -0.2f},
              "label_text", eng::Align::Center, false);
    if (i == 0) {
      eng::SceneObject* pill = ui::Picture(b, "Switch", "button_pill", {0.72f, 0.3f}, {0.42f, 0.5f, -0.03f});
      board->notesSwitchBackground = pill;
      board->notesSwitchText = ui::Label(pill, "Label", "OFF", 0.17f, {0, 0.01f, -0.01f}, {});
      board->noteOnColorId = "accent";
      board->noteOffColorId = "switch_off";
      board->noteOnTextColorId = "accent_text";
      board->noteOffTextColorId = "switch_off_text";
    }
    if (i == 3) {
      eng::SceneObject* badge = ui::Picture(b, "Badge", "button_circle", {0.42f, 0.42f}, {0.46f, 0.48f, -0.03f},
                                            "accent");
      eng::SceneObject* count = ui::Label(badge, "Count", "0", 0.22f, {0, 0.01f, -0.01f}, "accent_text");
      auto* ct = count->AddComponent<CurrencyText>();
      ct->currencyId = ids::kHints;
      ct->displayZeroString = true;
      ct->zeroString = "+";
    }
  }
  // Why the last hint's digit goes there: a card under the mistake and time line, the board
  // stepping aside for it while it shows (HintCard) until the next action; a tap on it puts it
  // away.
  constexpr float kCardWidth = kBoardWidth + 0.1f;
  eng::SceneObject* card = ui::Picture(o, "HintCard", "panel_short", {kCardWidth, 0.74f},
                                       {0, kBoardY + kBoardWidth / 2, -0.6f}, "panel");
  // Its outline: the card takes a tap, and shows its edge on a backdrop of its own colour.
  ui::Picture(card, "Edge", "panel_short", {kCardWidth + 2 * ui::kEdgeWidth, 0.74f + 2 * ui::kEdgeWidth},
              {0, 0, 0.004f}, "control_edge");
  ui::Picture(card, "Icon", "icon_bulb", {0.42f, 0.42f}, {-kCardWidth / 2 + 0.4f, 0, -0.01f}, "text_hint");
  constexpr float kTextX = 0.28f;  // the lines' middle, right of the bulb
  board->hintCard = card;
  board->hintHeadline = ui::Label(card, "Headline", "", 0.22f, {kTextX, 0.15f, -0.01f}, "panel_text");
  board->hintDetail = ui::Label(card, "Detail", "", 0.2f, {kTextX, -0.15f, -0.01f}, "panel_text", eng::Align::Center,
                                false);
  board->hintDetail2 = ui::Label(card, "Detail2", "", 0.2f, {kTextX, -0.45f, -0.01f}, "panel_text", eng::Align::Center,
                                 false);
  card->layer = eng::layers::UI;
  card->AddCollider({kCardWidth, 0.74f});
  card->AddComponent<eng::Button>()->AddListener([board] { board->DismissHintReason(); });
  card->SetActive(false);
  auto* layout = o->AddComponent<HintCard>();
  layout->card = card;
  layout->headline = board->hintHeadline;
  layout->detail = board->hintDetail;
  layout->detail2 = board->hintDetail2;
  layout->board = boardRoot;
  layout->top = kMistakeLineY - 0.3f;  // a gap under the line's letters
  layout->boardY = kBoardY;
  layout->boardHeight = kBoardWidth + 0.14f;  // the frame's
  layout->width = kCardWidth;
  layout->textWidth = 2 * (kCardWidth / 2 - kTextX - 0.15f);
  board->hintCardLayout = layout;
  return s;
}

}  // namespace quorvel::Sudoku
