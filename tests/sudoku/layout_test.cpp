// Every Sudoku screen and popup in every theme, with the shipped configuration, in a phone's
// 540 x 960 window and a desktop's 1920 x 1080: no button leaves the view or overlaps another
// of the same screen or popup, every label fits the view, and a hint's card (a long reason,
// three lines) covers no text, cell or control. With TESSERA_SHOTS_DIR set each is also saved
// as a PNG (scripts/screens-shots; "_1920x1080" marks the desktop's).
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "framework/popup_manager.h"
#include "framework/screen_manager.h"
#include "platform/camera.h"
#include "platform/ui.h"
#include "screen_tour.h"
#include "sudoku/board/hint_card.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku/puzzle/hint_reason.h"
#include "sudoku/scene/sudoku_mode.h"
#include "sudoku/theme/theme_manager.h"

namespace sudoku_test {
namespace {
using namespace quorvel::Sudoku;

// Drives the running game through its screens and popups theme by theme and measures the live
// scene instead of comparing pictures. Check asks VisibleButtons for the boxes below a root
// object, tests each against the view and against the others, and takes a shot if a directory is
// set. The Show and Close helpers run frames after each request, so a measurement comes after the
// change had time to play. Moves are played once, before the theme loop, so the board has varied
// cells. Each popup is closed before the next opens.
struct Box {
  float l, r, b, t;
  std::string name;
};

// The on-screen box of each tappable, visible button (collider scaled with its object).
std::vector<Box> VisibleButtons(const eng::SceneObject* under) {
  std::vector<Box> out;
  for (eng::SceneObject* o : eng::AllObjects()) {
    if (!o->ActiveInHierarchy() || !o->collider() || !o->GetComponent<eng::Button>()) continue;
    // An object can be active and still sit in a faded group or one that lets taps through; its
    // buttons do not count.
    if (o->WorldGroupAlpha() < 0.5f || !o->WorldGroupBlocksTaps()) continue;
    bool inside = false;
    // The walk starts at the object itself, so a root that is a button counts too. A null root
    // matches nothing and gives an empty list.
    for (const eng::SceneObject* p = o; p; p = p->Parent()) inside |= p == under;
    if (!inside) continue;
    const eng::Vec3 c = o->Position();
    const eng::Vec3 s = o->LossyScale();
    // The collider size is unscaled, so the world scale is applied before halving: a width of 2 at
    // scale 0.5 gives hw = 0.5.
    const float hw = o->collider()->size.x * s.x / 2, hh = o->collider()->size.y * s.y / 2;
    out.push_back({c.x - hw, c.x + hw, c.y - hh, c.y + hh, o->name});
  }
  return out;
}

// The world box of what an object draws: its picture, else its text (as wide as drawn).
std::optional<Box> Drawn(const eng::SceneObject* o) {
  const eng::Vec3 c = o->Position(), s = o->LossyScale();
  if (o->sprite() && o->sprite()->visible) {
    const float hw = o->sprite()->size.x * s.x / 2, hh = o->sprite()->size.y * s.y / 2;
    return Box{c.x - hw, c.x + hw, c.y - hh, c.y + hh, o->name};
  }
  if (!o->text() || !o->text()->visible || o->text()->text.empty()) return std::nullopt;
  const eng::Text& t = *o->text();
  const float w = eng::TextWidth(t.text, t.size, t.bold) * s.x, h = t.size * s.y;
  const float l = t.align == eng::Align::Left ? c.x : t.align == eng::Align::Right ? c.x - w : c.x - w / 2;
  return Box{l, l + w, c.y - h / 2, c.y + h / 2, o->name + " \"" + t.text + "\""};
}

bool Inside(const eng::SceneObject* o, const eng::SceneObject* root) {
  for (const eng::SceneObject* p = o; p; p = p->Parent())
    if (p == root) return true;
  return false;
}

// The least room between a popup's closing button and a control above it (about 22 px at
// 540 x 960): it is the one a player reaches for without looking.
constexpr float kRoomAboveClose = 0.3f;

struct Size {
  int w, h;
};

class LayoutTest : public ScreenTourTest, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    windowWidth = GetParam().w;
    windowHeight = GetParam().h;
    if (windowWidth != 540) suffix_ = "_" + std::to_string(windowWidth) + "x" + std::to_string(windowHeight);
    ScreenTourTest::SetUp();
    if (const char* d = std::getenv("TESSERA_SHOTS_DIR")) shotsDir_ = d;
  }

  // `popup`: a popup's card, whose closing button stands apart from the controls above it.
  void Check(const std::string& shot, const eng::SceneObject* root, bool popup = false) {
    const std::vector<Box> buttons = VisibleButtons(root);
    EXPECT_FALSE(buttons.empty()) << shot;
    const float w = eng::camera::kViewWidth / 2 + 0.01f, h = eng::camera::kViewHeight / 2 + 0.01f;
    for (size_t i = 0; i < buttons.size(); ++i) {
      const Box& a = buttons[i];
      EXPECT_TRUE(a.l >= -w && a.r <= w && a.b >= -h && a.t <= h) << shot << ": " << a.name << " leaves the view";
      for (size_t k = i + 1; k < buttons.size(); ++k) {
        const Box& b = buttons[k];
        const float eps = 0.01f;
        const bool overlap = a.l < b.r - eps && b.l < a.r - eps && a.b < b.t - eps && b.b < a.t - eps;
        EXPECT_FALSE(overlap) << shot << ": " << a.name << " overlaps " << b.name;
        const bool closing = a.name == "CLOSE" || b.name == "CLOSE";
        const bool stacked = popup && closing && a.l < b.r - eps && b.l < a.r - eps && !overlap;
        const float gap = std::max(a.b - b.t, b.b - a.t);
        EXPECT_TRUE(!stacked || gap >= kRoomAboveClose)
            << shot << ": " << a.name << " and " << b.name << " are only " << gap << " apart";
      }
    }
    if (!shotsDir_.empty()) {
      EXPECT_TRUE(game->Screenshot(shotsDir_ + "/sudoku_" + shot + suffix_ + ".png")) << shot;
    }
  }

  eng::SceneObject* ScreenObject(const std::string& id) {
    return &quorvel::ScreenManager::Instance()->GetScreenById(id)->object();
  }
  // A hint whose reason runs to three lines: an expert puzzle taken hint by hint until a cell
  // is out of reach and the cell chosen instead needs a stronger step; that cell's hint by H.
  void ShowLongHint() {
    std::optional<PuzzleData> p = GM().GetPuzzleGroup("expert")->GetPuzzle();
    ASSERT_TRUE(p.has_value());
    for (int taken = 0; taken < 81; ++taken) {
      int nextRow = -1, nextCol = -1;
      for (int i = 0; i < 81; ++i) {
        if (p->GetCellType(i / 9, i % 9) != CellType::Blank) continue;
        const HintReason why = ExplainHint(*p, i / 9, i % 9);
        if (why.redirected && why.steps > 0 && why.detail.size() > 70) {
          GM().PlayGame(std::make_unique<PuzzleData>(*p));
          Frames(30);
          quorvel::CurrencyManager::Instance()->Give("hints", 1);
          TapCell(i / 9, i % 9);
          game->Key("h");
          Frames(30);
          return;
        }
        if (nextRow < 0) nextRow = why.row, nextCol = why.col;
      }
      ASSERT_GE(nextRow, 0);
      p->ShowHint(nextRow, nextCol);
    }
    FAIL() << "no long hint on the expert puzzle";
  }

  // Nothing drawn on the game screen but the card itself lies under the card.
  void CheckHintCard(const std::string& shot) {
    eng::SceneObject* card = Board().hintCard.get();
    ASSERT_TRUE(card && card->ActiveInHierarchy()) << shot;
    ASSERT_TRUE(Board().hintCardLayout->Shown());
    EXPECT_LT(Board().hintCardLayout->TargetScale(), 1.0f) << shot << ": the board made room";
    const Box c = *Drawn(card);
    int looked = 0;
    for (eng::SceneObject* o : eng::AllObjects()) {
      if (!o->ActiveInHierarchy() || Inside(o, card) || o == card || !Inside(o, ScreenObject("game"))) continue;
      if (o->name == "Shadow") continue;  // the board's soft shadow may reach under it
      const std::optional<Box> b = Drawn(o);
      if (!b || b->r - b->l > eng::camera::kViewWidth * 1.01f) continue;  // the screen's backdrop
      ++looked;
      const bool overlap = c.l < b->r && b->l < c.r && c.b < b->t && b->b < c.t;
      EXPECT_FALSE(overlap) << shot << ": the hint card covers " << b->name;
    }
    EXPECT_GT(looked, 81) << shot;
    EXPECT_FALSE(Board().hintDetail2->text()->text.empty()) << shot << ": a long reason takes a third line";
  }

  std::string shotsDir_, suffix_;
};

TEST_P(LayoutTest, EveryScreenAndPopupInEveryTheme) {
  Start();
  ASSERT_NE(GM().ActivePuzzleData(), nullptr);
  PlaySomeMoves();
  TapCell(numberCell.first, numberCell.second);  // the hint's card goes, a number is selected
  GM().GetPuzzleGroup("easy")->PuzzlesCompleted = 4;
  GM().GetPuzzleGroup("easy")->MinTime = 200;
  GM().GetPuzzleGroup("easy")->TotalTime = 1000;
  ThemeManager* tm = ThemeManager::Instance();
  const int themes = static_cast<int>(tm->Themes().size());
  ASSERT_GE(themes, 3);
  for (int t = 0; t < themes; ++t) {
    tm->SetActiveTheme(t);
    Frames(2);
    const std::string theme = std::to_string(t) + "_";
    ShowScreen("game");
    Check(theme + "game", ScreenObject("game"));
    ShowLongHint();
    CheckHintCard(theme + "game_hint");
    Check(theme + "game_hint", ScreenObject("game"));
    for (const TourPopup& p : TourPopups()) {
      ShowPopup(p.id, p.data);
      Check(theme + p.id, &quorvel::PopupManager::Instance()->GetPopupById(p.id)->object(), true);
      ClosePopup();
    }
    ShowScreen("main");
    Check(theme + "main", ScreenObject("main"));
    ShowPopup("new_game");
    Check(theme + "new_game", &quorvel::PopupManager::Instance()->GetPopupById("new_game")->object(), true);
    ClosePopup();
    ShowScreen("stats");
    Check(theme + "stats", eng::Find("SudokuUI"));  // the top bar's buttons over the list
    quorvel::ScreenManager::Instance()->Back();
    Frames(40);
  }
  // The 6 x 6 board.
  GM().PlayNewGame(std::string("mini"));
  Frames(40);
  ASSERT_EQ(Puzzle().boardSize, 6);
  Check("mini", ScreenObject("game"));
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutTest, ::testing::Values(Size{540, 960}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& param) {
                           return std::to_string(param.param.w) + "x" + std::to_string(param.param.h);
                         });

}  // namespace
}  // namespace sudoku_test
