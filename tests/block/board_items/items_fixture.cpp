/*
 * Turns a drawn board into saved-game text with specials on it, launches the block game from such
 * a text, then places pieces and reads cells for the tests. Specials are added by parsing the
 * plain record, patching its cells and writing it out again. Placement works on the live manager
 * and board, so a game must have been started first.
 */
#include "block/board_items/items_fixture.h"

#include "block/block.h"
#include "block/cells.h"
#include "block/data.h"
#include "block/game_data.h"
#include "block/hooks.h"
#include "block/manager.h"

namespace specials_test {

std::string SpecialRecord(const std::vector<std::string>& rowsTopFirst, const std::vector<Special>& specials,
                          const std::vector<block_test::Piece>& tray, int score, int countStep, float timeLeft) {
  std::optional<block::GameData> d = block::GameData::Parse(block_test::Record(rowsTopFirst, tray, score));
  EXPECT_TRUE(d.has_value());
  // The expectation above records a failure but does not return, so this line prevents reading an
  // empty optional.
  if (!d) return "";
  d->countStep = countStep;
  d->countTimeLeft = timeLeft;
  for (const Special& s : specials) {
    bool found = false;
    for (auto& c : d->cells) {
      if (c.i != s.i || c.j != s.j) continue;
      found = true;
      c.status = s.status;
      // A rocket (status 4) has no number, so one given for it is dropped.
      if (s.status == 3) c.count = s.number;
      if (s.status == 5) c.addTime = s.number;
    }
    EXPECT_TRUE(found) << "special on an empty cell " << s.i << "," << s.j;
  }
  return d->ToJson();
}

void SpecialsTest::Play(rules::Mode mode, const std::string& saved) {
  Start(mode, saved);
  if (block::Data::IdPopup() == block::Data::POPUP_TIP) block::Hooks().tipSetActive(false);
  game->Advance(0.5);
  block::BlockHooks& h = block::Hooks();
  auto addTime = h.clockAddTime;
  std::vector<int>* adds = &clockAdds;
  // Records the seconds, then passes them on so the clock still receives them. The lambda points
  // into this fixture and must not outlive it.
  h.clockAddTime = [adds, addTime](int seconds) {
    adds->push_back(seconds);
    addTime(seconds);
  };
}

bool SpecialsTest::PlaceWithoutClear(int index) {
  const auto tray = block::Manager::instance->TrayBlocks();
  if (index < 0 || index >= static_cast<int>(tray.size())) return false;
  const block::Block* piece = tray[static_cast<size_t>(index)];
  const block::Cells* cells = block::Cells::instance;
  const int n = block::Data::MATRIX_N;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (cells->IsActiveCell(i, j) || !piece->CheckAbilitiInMatrixBlock(i, j)) continue;
      const std::vector<block::BPoint> cover = piece->GetMatrixWorld(i, j);
      auto filled = [&](int r, int c) {
        if (cells->IsActiveCell(r, c)) return true;
        for (const auto& p : cover)
          if (p.x == r && p.y == c) return true;
        return false;
      };
      bool completes = false;
      // Only lines that gain a cell can become complete. With row 0 full except column 0, a dot at
      // (0, 0) makes `row` true and the scan moves on.
      for (const auto& p : cover) {
        bool row = true, col = true;
        for (int k = 0; k < n; ++k) {
          row = row && filled(p.x, k);
          col = col && filled(k, p.y);
        }
        completes = completes || row || col;
      }
      if (completes) continue;
      Place(index, i, j);
      return true;
    }
  }
  return false;
}

int SpecialsTest::StatusAt(int i, int j) {
  // A missing board or cell reads -1, distinct from 0 for an empty cell.
  const block::Cell* c = block::Cells::instance ? block::Cells::instance->CellAt(i, j) : nullptr;
  return c ? c->status : -1;
}

float SpecialsTest::AlphaAt(int i, int j) {
  const block::Cell* c = block::Cells::instance ? block::Cells::instance->CellAt(i, j) : nullptr;
  return c ? c->FrontColor().a : -1.0f;
}

}  // namespace specials_test
