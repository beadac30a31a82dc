// Contrast in every theme, measured on what the screens draw: every Sudoku screen and popup is
// shown in each theme and its draw list is read back. Each text must stand at least 4.5 : 1
// against the colours drawn under it (at its middle and near both ends) and lie inside the
// card or button it is drawn on; each control (a button's face, a switch's track) and each
// mark (icons, the board's frame, box and grid lines, the chosen theme's bar) at least 3 : 1
// against what is behind it. The state colours, which never stand side by side on one
// screen, are checked pairwise from the theme data: a selected cell against its row, a
// highlighted number against plain cells and the selected one, a switch on against off.
//
// Drawn at less than 90 % opacity is how the game shows an inactive thing (a used-up number);
// such texts and controls are not held to the rule, nor is anything under a popup's veil.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/frame_steps.h"
#include "framework/popup_manager.h"
#include "framework/screen_manager.h"
#include "platform/camera.h"
#include "platform/ui.h"
#include "screen_tour.h"
#include "sudoku/board/puzzle_board_cell.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku/daily/daily_date.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/puzzle/hint_reason.h"
#include "sudoku/scene/sudoku_mode.h"
#include "sudoku/theme/theme_data.h"
#include "sudoku/theme/theme_manager.h"

namespace sudoku_test {
namespace {
using eng::Color;
using eng::DrawItem;
using eng::DrawList;
using namespace quorvel::Sudoku;

constexpr double kText = 4.5, kGraphic = 3.0;

double Channel(float c) {
  const double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Luminance(Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
double Ratio(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Color Over(Color top, Color under) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}
std::string Hex(Color c) {
  char b[16];
  std::snprintf(b, sizeof b, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
  return b;
}

bool Contains(const DrawItem& it, eng::Vec2 p) {
  const float hw = std::fabs(it.size.x) / 2, hh = std::fabs(it.size.y) / 2;
  if (p.x < it.center.x - hw || p.x > it.center.x + hw || p.y < it.center.y - hh || p.y > it.center.y + hh)
    return false;
  if (it.clips.empty()) return true;
  for (const eng::Rect& r : it.clips)
    if (p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h) return true;
  return false;
}

// Pictures drawn in their own colours (a shadow, the badges), not in their tint: they do not
// count as a backdrop.
bool Shading(const DrawItem& it) {
  return it.image == "sudoku/board_shadow" || it.image == "sudoku/logo" || it.image.find("badge") != std::string::npos;
}

// The colour the pictures before item `before` leave at point p.
Color Under(const DrawList& list, size_t before, eng::Vec2 p) {
  Color c = list.clear;
  for (size_t j = 0; j < before && j < list.items.size(); ++j) {
    const DrawItem& it = list.items[j];
    if (it.kind == DrawItem::Kind::Sprite && it.color.a > 0 && !Shading(it) && Contains(it, p)) c = Over(it.color, c);
  }
  return c;
}

bool CoversView(const DrawList& list, const DrawItem& it) {
  return it.kind == DrawItem::Kind::Sprite && std::fabs(it.size.x) >= list.viewport.w * 0.98f &&
         std::fabs(it.size.y) >= list.viewport.h * 0.98f;
}

// The topmost picture before `before` under p that is not a full-view one (a card, a button).
const DrawItem* CardUnder(const DrawList& list, size_t before, eng::Vec2 p) {
  for (size_t j = before; j-- > 0;) {
    const DrawItem& it = list.items[j];
    if (it.kind == DrawItem::Kind::Sprite && it.color.a > 0.5f && !Shading(it) && Contains(it, p))
      return CoversView(list, it) ? nullptr : &it;
  }
  return nullptr;
}

class ContrastTest : public ScreenTourTest {
 protected:
  // Checks the frame on screen now; `where` names it in the failures.
  void CheckFrame(const std::string& where) {
    DrawList list;
    eng::render::BuildDrawList(list);
    // Only what lies over the last full-view picture (the backdrop, or a popup's veil) counts.
    size_t first = 0;
    for (size_t i = 0; i < list.items.size(); ++i)
      if (CoversView(list, list.items[i]) && list.items[i].color.a > 0) first = i;
    const float ppu = list.viewport.w / eng::camera::kViewWidth;
    for (size_t i = first + 1; i < list.items.size(); ++i) {
      const DrawItem& it = list.items[i];
      if (it.kind != DrawItem::Kind::Text || it.color.a < 0.9f) continue;
      const float w = eng::TextWidth(it.text, it.size.y / ppu, it.bold) * ppu;
      const float left = it.align == 0 ? it.center.x : it.align == 2 ? it.center.x - w : it.center.x - w / 2;
      double worst = 1e9;
      Color worstUnder;
      for (float f : {0.06f, 0.5f, 0.94f}) {
        const eng::Vec2 p{left + w * f, it.center.y};
        const Color under = Under(list, i, p);
        const double r = Ratio(Over(it.color, under), under);
        if (r < worst) worst = r, worstUnder = under;
      }
      EXPECT_GE(worst, kText) << where << ": text \"" << it.text << "\" " << Hex(it.color) << " on " << Hex(worstUnder);
      const eng::Vec2 mid{left + w / 2, it.center.y};
      if (const DrawItem* card = CardUnder(list, i, mid)) {
        const float cl = card->center.x - std::fabs(card->size.x) / 2,
                    cr = card->center.x + std::fabs(card->size.x) / 2;
        EXPECT_TRUE(left >= cl - 1 && left + w <= cr + 1)
            << where << ": text \"" << it.text << "\" (" << w << " px) is wider than the " << card->image << " ("
            << cr - cl << " px) it is drawn on";
      }
    }
    CheckGraphics(list, first, where);
  }

  // Controls' faces and the marks that carry meaning, against what is behind them.
  void CheckGraphics(const DrawList& list, size_t first, const std::string& where) {
    // An object's draw item: the last picture of its image at its place (a button's outline,
    // the same picture a little larger, is drawn just before it), or the first with `outline`.
    // Pictures of one image at one place (a ring and the disc inside it) tell apart by size.
    const float ppu = list.viewport.w / eng::camera::kViewWidth;
    auto itemOf = [&](const eng::SceneObject* o, bool outline = false) -> long {
      if (!o->sprite() || !o->sprite()->visible || !o->ActiveInHierarchy()) return -1;
      const eng::Vec2 c = eng::camera::WorldToScreen(o->Position());
      const eng::Vec3 scale = o->LossyScale();
      const float w = std::fabs(o->sprite()->size.x * scale.x) * ppu;
      const std::string image = o->sprite()->image;
      long found = -1;
      for (size_t i = first + 1; i < list.items.size(); ++i) {
        const DrawItem& it = list.items[i];
        if (it.kind == DrawItem::Kind::Sprite && it.image == image && std::fabs(it.center.x - c.x) < 1 &&
            std::fabs(it.center.y - c.y) < 1 && std::fabs(std::fabs(it.size.x) - w) < 1.5f) {
          found = static_cast<long>(i);
          if (outline) break;
        }
      }
      return found;
    };
    // The box and grid lines are held to the theme data below (against plain cells and the
    // selected row: a coloured cell shows its own edge).
    // The calendar's marks: a completed day ("Mark") and today's ring; a hint's proof fill
    // against the cell it stands in for (the same-number highlight, a plain or selected cell).
    static const char* kMarks[] = {"Icon", "Frame", "Selected", "hint_mark", "wrong_mark", "Mark", "Today", "proof"};
    for (eng::SceneObject* o : eng::AllObjects()) {
      if (!o->ActiveInHierarchy() || o->WorldGroupAlpha() < 0.9f) continue;
      const bool control = o->GetComponent<eng::Button>() && o->WorldGroupInteractable();
      bool mark = false;
      for (const char* m : kMarks) mark |= o->name == m;
      if (!control && !mark) continue;
      const long k = itemOf(o);
      if (k < 0) continue;
      const DrawItem& it = list.items[static_cast<size_t>(k)];
      if (it.color.a < 0.9f) continue;
      // A control's outline ("Edge", drawn just before it) is its edge where its face is not.
      const eng::SceneObject* edge = control ? o->FindChild("Edge") : nullptr;
      const long e = edge ? itemOf(edge, true) : -1;
      const size_t behind = static_cast<size_t>(e >= 0 ? std::min(e, k) : k);
      const Color under = Under(list, behind, it.center);
      double ratio = Ratio(Over(it.color, under), under);
      if (e >= 0) ratio = std::max(ratio, Ratio(Over(list.items[static_cast<size_t>(e)].color, under), under));
      EXPECT_GE(ratio, kGraphic) << where << ": " << (control ? "control " : "mark ") << o->name << " (" << it.image
                                 << ") " << Hex(it.color) << (e >= 0 ? " with its outline" : "") << " on "
                                 << Hex(under);
    }
  }

  // A hint on a cell whose reason has proving cells; its card stays until the next action.
  void ShowHintWithProof() {
    const PuzzleData& p = Puzzle();
    for (int r = 0; r < p.boardSize; ++r)
      for (int c = 0; c < p.boardSize; ++c)
        if (p.GetCellType(r, c) == CellType::Blank && !ExplainHint(p, r, c).cells.empty()) {
          quorvel::CurrencyManager::Instance()->Give("hints", 1);
          TapCell(r, c);
          ASSERT_TRUE(Click("HintButton"));
          Frames(30);
          ASSERT_NE(Board().LastHintReason(), nullptr);
          return;
        }
    FAIL() << "no hint with proving cells";
  }
};

TEST_F(ContrastTest, EveryTextControlAndMarkInEveryTheme) {
  Start();
  PlaySomeMoves();
  ThemeManager* tm = ThemeManager::Instance();
  for (int t = 0; t < static_cast<int>(tm->Themes().size()); ++t) {
    tm->SetActiveTheme(t);
    Frames(3);
    const std::string theme = tm->Themes()[t].name + ": ";
    ShowScreen("game");
    TapCell(numberCell.first, numberCell.second);  // its number and the same numbers highlighted
    CheckFrame(theme + "game, a number selected");
    TapCell(noteCell.first, noteCell.second);  // an open cell with notes selected
    CheckFrame(theme + "game, notes selected");
    ShowHintWithProof();
    CheckFrame(theme + "game, a hint's card and the cells that prove it");
    for (const TourPopup& p : TourPopups()) {  // the calendar with today open among them
      ShowPopup(p.id, p.data);
      CheckFrame(theme + p.id);
      ClosePopup();
    }
    // The month with today and another day completed.
    GM().daily.doneDays.insert({quorvel::Sudoku::daily::Today(), quorvel::Sudoku::daily::Today() - 3});
    ShowPopup("daily_calendar");
    CheckFrame(theme + "calendar, today done");
    ClosePopup();
    GM().daily.doneDays.clear();
    // The settings with a switch off.
    ShowPopup("settings");
    ASSERT_TRUE(Click("NotesToggle"));
    Frames(30);
    CheckFrame(theme + "settings, a switch off");
    ASSERT_TRUE(Click("NotesToggle"));
    Frames(30);
    ClosePopup();
    ShowScreen("main");
    CheckFrame(theme + "main");
    ShowPopup("new_game");
    CheckFrame(theme + "new_game");
    ClosePopup();
    ShowScreen("stats");
    CheckFrame(theme + "stats");
    quorvel::ScreenManager::Instance()->Back();
    Frames(40);
  }
}

// State colours and cell lines, straight from the theme data.
TEST(ThemeStatesTest, EveryStateDiffersByAtLeastThreeToOne) {
  const ThemeSet set = LoadThemes();
  ASSERT_GE(set.themes.size(), 3u);
  const struct {
    const char* a;
    const char* b;
    const char* what;
  } pairs[] = {
      {"cell_selected_primary", "cell_selected_secondary", "the selected cell against its row, column and box"},
      {"cell_selected_primary", "cell_default", "the selected cell against a plain one"},
      {"cell_highlighted", "cell_default", "a highlighted number against a plain cell"},
      {"cell_highlighted", "cell_selected_secondary", "a highlighted number in the selected row"},
      {"cell_highlighted", "cell_selected_primary", "the same-digit highlight against the selected cell"},
      {"cell_proof", "cell_highlighted", "a hint's proof against the same-digit highlight it stands in for"},
      {"cell_proof", "cell_default", "a hint's proof against a plain cell"},
      {"cell_proof", "cell_selected_secondary", "a hint's proof in the selected row"},
      {"accent", "switch_off", "a switch (and the notes switch) on against off"},
      {"grid_line", "cell_default", "a grid line between plain cells"},
      {"grid_line", "cell_selected_secondary", "a grid line in the selected row"},
      {"box_line", "cell_default", "a box line between plain cells"},
      {"box_line", "cell_selected_secondary", "a box line in the selected row"},
  };
  for (const Theme& theme : set.themes) {
    auto color = [&](const std::string& id) {
      for (size_t k = 0; k < set.itemIds.size(); ++k)
        if (set.itemIds[k] == id) return theme.themeColors.at(k);
      ADD_FAILURE() << "no item " << id;
      return Color::White();
    };
    // A see-through state colour is seen over the one it lies on.
    for (const auto& p : pairs)
      EXPECT_GE(Ratio(Over(color(p.a), color(p.b)), color(p.b)), kGraphic)
          << theme.name << ": " << p.what << " (" << p.a << " " << Hex(color(p.a)) << ", " << p.b << " "
          << Hex(color(p.b)) << ")";
  }
}

}  // namespace
}  // namespace sudoku_test
