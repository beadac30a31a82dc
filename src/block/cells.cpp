/*
 * Builds the square grid of cells and reads, writes, previews and exports their state. The grid is
 * made 0.7 s after the first frame; before that CellAt gives null and the methods skip such cells.
 * Two notions of "full" run side by side: status is what really lies on a cell, isAbilityFull also
 * counts what the drag preview pretends, so a preview has to be undone by ResetAbilitySpriteCells
 * before the next is drawn. Obstacles are placed and removed by methods of their own, because
 * SetActiveCell refuses to touch them.
 */
#include "block/cells.h"

#include <algorithm>

#include "block/board_items/board_items.h"
#include "block/data.h"
#include "block/hard_layouts.h"
#include "block/hooks.h"
#include "effects/cell_shadown.h"
#include "effects/my_resources.h"
#include "effects/pools.h"
#include "effects/pools_cell_shadown.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/singleton.h"
#include "platform/tween.h"

namespace block {

namespace {
// The ghost jewels' tint: white at alpha 111/255.
constexpr uint32_t kGhostColor = 0x9FFFFFFFu;
// The landing rim: a cell's size, in front of a held piece (z -2) and behind the panels.
constexpr float kRimScale = 0.98f;
constexpr float kRimZ = -2.6f;

// Distinct values in first-seen order.
void AddUnique(std::vector<int>& list, int v) {
  if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}
}  // namespace

void Cells::OnCreate() { RegisterInstance(this, instance); }

void Cells::OnDestroyed() { UnregisterInstance(this, instance); }

void Cells::OnFirstFrame() {
  cells.clear();
  transformsCells.clear();
  eng::tw::DelayedCall(&object(), 0.7f, [this] { BuildGrid(); });
}

void Cells::BuildGrid() {
  const int n = Data::MATRIX_N;
  // Sized up front with nulls, so a cell that cannot be created leaves a hole that CellAt reports
  // as null instead of shifting its neighbours.
  cells.assign(static_cast<size_t>(n), std::vector<Cell*>(static_cast<size_t>(n), nullptr));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (!cellTemplate) continue;
      eng::SceneObject* obj = eng::Instantiate(cellTemplate, &object());
      Cell* cell = obj ? obj->GetComponent<Cell>() : nullptr;
      if (!cell) continue;
      // Transparent from the start, so that the wave scheduled below can fade it in.
      cell->SetFrontColor(eng::Color::Clear());
      obj->SetLocalPosition(Data::MatrixToPos(i, j));
      obj->SetLocalScale(Data::scaleBlockTypeGame);
      obj->name = "cell " + std::to_string(i) + " : " + std::to_string(j);
      cells[static_cast<size_t>(i)][static_cast<size_t>(j)] = cell;
      // Row 0 is the bottom, so the index is 0 at the top-left cell and grows to 2(n - 1) at the
      // bottom right; the board appears along that diagonal.
      cell->Effect(eng::Color::White(), j + (n - 1 - i));
      obj->SetActive(true);
    }
  }
  // Filled last, because Built() tests this table and must not turn true before the cells are in
  // place.
  transformsCells.assign(static_cast<size_t>(n), std::vector<eng::SceneObject*>(static_cast<size_t>(n), nullptr));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (auto* c = cells[static_cast<size_t>(i)][static_cast<size_t>(j)])
        transformsCells[static_cast<size_t>(i)][static_cast<size_t>(j)] = &c->object();
}

Cell* Cells::CellAt(int i, int j) const {
  // Negative indices must be turned away before the casts to size_t, which would make -1 a huge
  // number.
  if (i < 0 || j < 0 || i >= static_cast<int>(cells.size())) return nullptr;
  const auto& row = cells[static_cast<size_t>(i)];
  if (j >= static_cast<int>(row.size())) return nullptr;
  return row[static_cast<size_t>(j)];
}

bool Cells::IsActiveCell(int i, int j) const {
  const Cell* c = CellAt(i, j);
  return c && c->status != cell_status::Empty;
}

void Cells::SetActiveCell(bool isActive, int idSprite, int status, int i, int j) {
  Cell* c = CellAt(i, j);
  // An obstacle survives each write that comes this way, clears included; ClearObstacles calls the
  // cell directly to get past this test.
  if (!c || c->status == cell_status::Obstacle) return;
  c->SetActive(isActive, idSprite, status);
  // The specials on an emptied cell learn it before their counters are stepped.
  if (!isActive && (Data::Rules().bombs || Data::Rules().clock)) board_items::MarkEaten(i, j);
}

void Cells::SetActiveCells(bool isActive, int idJewel, const std::vector<BPoint>& matrix) {
  for (const auto& p : matrix) SetActiveCell(isActive, idJewel, p.status, p.x, p.y);
}

void Cells::ResetCells() {
  for (int i = 0; i < Data::MATRIX_N; ++i) {
    for (int j = 0; j < Data::MATRIX_N; ++j) {
      Cell* c = CellAt(i, j);
      if (!c || c->status == cell_status::Obstacle) continue;
      // Emptying a cell paints its front opaque white, so Reset has to follow to hide it again.
      SetActiveCell(false, 0, 0, i, j);
      c->Reset();
      c->SetFrontColor(eng::Color::Clear());
    }
  }
  board_items::DestroyBombsAndAddTimes();
}

void Cells::ClearObstacles() {
  for (int i = 0; i < Data::MATRIX_N; ++i)
    for (int j = 0; j < Data::MATRIX_N; ++j)
      if (Cell* c = CellAt(i, j); c && c->status == cell_status::Obstacle) c->SetActive(false, 0, cell_status::Empty);
}

// The checks of the resource and the level come before the first write, so a false result leaves
// the board as it was. Valid levels run from 0 to the number of layouts minus one.
bool Cells::SetDificultyData(int level) {
  auto text = eng::resources::LoadText("emptyblock");
  if (!text) {
    eng::log::Error("Cells: hard layouts \"emptyblock\" missing; no obstacles placed");
    return false;
  }
  std::string error;
  auto data = DificultyData::Parse(*text, Data::MATRIX_N, &error);
  if (!data) {
    eng::log::Error("Cells: hard layouts \"emptyblock\" not trusted (" + error + "); no obstacles placed");
    return false;
  }
  if (level < 0 || level >= static_cast<int>(data->levels.size())) {
    eng::log::Error("Cells: hard layout " + std::to_string(level) + " does not exist; no obstacles placed");
    return false;
  }
  for (const auto& e : data->levels[static_cast<size_t>(level)].eblocks) {
    Cell* c = CellAt(e.i, e.j);
    if (!c) continue;
    // Only the status is written; isAbilityFull can stay as it is, since LineComplete rejects an
    // obstacle whatever that flag says.
    c->SetStatus(cell_status::Obstacle);
    if (effects::MyResources::instance) c->SetFrontSprite(effects::MyResources::instance->spriteCellFront[6]);
  }
  return true;
}

void Cells::EffectIn() {
  const int n = Data::MATRIX_N;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (Cell* c = CellAt(i, j)) c->Effect(eng::Color::White(), j + (n - 1 - i));
}

void Cells::ResetEffect() {
  const int n = Data::MATRIX_N;
  // The reverse of EffectIn: index 0 is the bottom-right cell, and the fade-out ends at the top
  // left.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (Cell* c = CellAt(i, j)) c->Effect(eng::Color::Clear(), i + (n - 1 - j));
}

void Cells::SetSuggests(float scale, const std::vector<BPoint>& matrix, int idSprite) {
  if (Data::isPauseGame || !effects::PoolsCellShadown::instance) return;
  for (const auto& p : matrix) {
    Cell* c = CellAt(p.x, p.y);
    if (!c) continue;
    auto* ghost = effects::PoolsCellShadown::instance->GetObjectForType("CellShadown", false, true, true);
    if (!ghost) continue;
    ghost->SetSprite(idSprite, kGhostColor);
    ghost->SetTranform(scale, c->object().Position());
    // The held piece lies right over its landing cells and hides the jewel ghost, so each
    // landing cell also gets a rim drawn in front of the piece.
    if (auto* rim = effects::PoolsCellShadown::instance->GetObjectForType("CellShadown", false, true, true)) {
      rim->SetRim();
      const eng::Vec3 at = c->object().Position();
      rim->SetTranform(kRimScale, {at.x, at.y, kRimZ});
    }
  }
}

// A line with an obstacle is never complete, in the preview or for real, and neither is one with a
// missing cell. A true result therefore proves that CellAt finds each cell of the line, which
// CheckAbilitySpriteCells relies on when it skips the null test.
bool Cells::LineComplete(bool row, int index, bool byPreview) const {
  for (int k = 0; k < Data::MATRIX_N; ++k) {
    const Cell* c = row ? CellAt(index, k) : CellAt(k, index);
    if (!c) return false;
    const bool filled = byPreview ? c->isAbilityFull : c->status != cell_status::Empty;
    if (!filled || c->status == cell_status::Obstacle) return false;
  }
  return true;
}

void Cells::CheckAbilitySpriteCells(const std::vector<BPoint>& matrix, int idSprite) {
  std::vector<int> rows, cols;
  for (const auto& p : matrix) {
    // The whole piece is marked before any line is tested, since a line may need several of its
    // cells: in a row with two gaps, a test after the first cell would miss the completion.
    if (Cell* c = CellAt(p.x, p.y)) c->isAbilityFull = true;
    AddUnique(rows, p.x);
    AddUnique(cols, p.y);
  }
  for (int r : rows)
    if (LineComplete(true, r, true))
      for (int j = 0; j < Data::MATRIX_N; ++j) CellAt(r, j)->ChangeSprite(idSprite, r, j);
  for (int c : cols)
    if (LineComplete(false, c, true))
      for (int i = 0; i < Data::MATRIX_N; ++i) CellAt(i, c)->ChangeSprite(idSprite, i, c);
}

// Covers each row and column the piece touches, lit or not, because which lines were lit is not
// stored. The flag goes back to the real status; otherwise empty cells the piece was dragged over
// would still count as filled in the next preview.
void Cells::ResetAbilitySpriteCells(const std::vector<BPoint>& matrix) {
  if (matrix.empty() || matrix.front().none) return;
  std::vector<int> rows, cols;
  for (const auto& p : matrix) {
    if (p.none) continue;
    if (Cell* c = CellAt(p.x, p.y)) c->isAbilityFull = c->status != cell_status::Empty;
    AddUnique(rows, p.x);
    AddUnique(cols, p.y);
  }
  for (int r : rows)
    for (int j = 0; j < Data::MATRIX_N; ++j)
      if (Cell* c = CellAt(r, j); c && c->status != cell_status::Obstacle) c->ResetSprite(r, j);
  for (int col : cols)
    for (int i = 0; i < Data::MATRIX_N; ++i)
      if (Cell* c = CellAt(i, col); c && c->status != cell_status::Obstacle) c->ResetSprite(i, col);
}

void Cells::SetUnique(const std::vector<BPoint>& matrix) {
  // There is only ever one such position: the markers of an earlier check of the same tray
  // (a tutorial step checks twice) are replaced rather than stacked.
  ResetUnique();
  if (!effects::Pools::instance) return;
  for (const auto& p : matrix) {
    Cell* c = CellAt(p.x, p.y);
    if (!c) continue;
    eng::SceneObject* marker = effects::Pools::instance->GetObjectForType("Suggest");
    if (!marker) continue;
    const eng::Vec3 pos = c->object().Position();
    marker->SetParent(&object());
    marker->SetPosition({pos.x, pos.y, pos.z - 0.05f});
    marker->SetLocalScale(Data::scaleBlockTypeGame);
    listUnique.emplace_back(marker);
  }
}

void Cells::ResetUnique() {
  for (auto& ref : listUnique) {
    if (auto* m = ref.get()) {
      if (effects::Pools::instance) effects::Pools::instance->PoolObject(m, 0);
      else eng::Destroy(m);
    }
  }
  listUnique.clear();
}

// Switching on picks out jewels and items only, but switching off covers the whole board, because
// a cell may have been emptied while its mask was on.
void Cells::SetSpriteMask(bool isActive) {
  for (int i = 0; i < Data::MATRIX_N; ++i) {
    for (int j = 0; j < Data::MATRIX_N; ++j) {
      Cell* c = CellAt(i, j);
      if (!c) continue;
      if (!isActive) c->SetSpriteMask(false, 0);
      else if (c->status != cell_status::Empty && c->status != cell_status::Obstacle) c->SetSpriteMask(true, 0);
    }
  }
}

// Runs from the bottom row up, left to right, and includes obstacles, since their status is not 0.
// The two counters stay 0 unless the rule that uses them is on.
std::vector<GameData::CellData> Cells::GetCellsData() const {
  std::vector<GameData::CellData> out;
  for (int i = 0; i < Data::MATRIX_N; ++i) {
    for (int j = 0; j < Data::MATRIX_N; ++j) {
      const Cell* c = CellAt(i, j);
      if (!c || c->status == cell_status::Empty) continue;
      int count = 0, addTime = 0;
      if (Data::Rules().bombs) count = board_items::BombCountAt(i, j);
      if (Data::Rules().clock) addTime = board_items::AddTimeAt(i, j);
      out.emplace_back(i, j, c->IdSprite, c->status, count, addTime);
    }
  }
  return out;
}

bool Cells::SetActiveBomb() { return board_items::SetActiveBomb(); }
void Cells::SetActiveRocket(int max) { board_items::SetActiveRocket(max); }
void Cells::SetActiveAddTime(int max) { board_items::SetActiveAddTime(max); }
void Cells::CreateBomb(int i, int j, int count) { board_items::CreateBomb(i, j, count); }
void Cells::CreateRocket(int i, int j) { board_items::CreateRocket(i, j); }
void Cells::CreateAddTime(int i, int j, int time) { board_items::CreateAddTime(i, j, time); }
bool Cells::CheckExplose() { return board_items::CheckExplose(); }

// Both picture sets are compared because a cell may be showing either; the matching index is the
// jewel's colour. A jewel hidden by the line highlight shows the net picture, so it is passed over
// here and gets its new picture when ResetSprite looks it up.
void Cells::RefreshJewelArt() {
  const effects::MyResources* art = effects::MyResources::instance;
  if (!art) return;
  for (auto& row : cells)
    for (Cell* c : row) {
      if (!c || !c->sprFront) continue;
      // Only a jewel's own picture is swapped: bomb, time and empty pictures stay.
      for (size_t k = 0; k < art->spriteCellShaped.size(); ++k)
        if (c->sprFront->image == art->spriteCellFront[k] || c->sprFront->image == art->spriteCellShaped[k]) {
          c->sprFront->image = art->Jewel(static_cast<int>(k));
          break;
        }
    }
}

}  // namespace block
