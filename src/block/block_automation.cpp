/*
 * Lets scripts read the game's state and play pieces by touch. Register hooks up DumpState for the
 * dump fields and Place as the `place` command. Place checks its arguments, has PlanPlace work out
 * the finger's path in window pixels, and queues that path as touches, so the piece goes through
 * the same pick-up, drag and drop as under a real finger. The board and tray helpers read the live
 * scene and give null or an empty list when it is absent.
 */
#include "block/block_automation.h"

#include <algorithm>
#include <charconv>

#include "block/block.h"
#include "block/cells.h"
#include "block/data.h"
#include "block/manager.h"
#include "platform/automation.h"
#include "platform/camera.h"
#include "platform/prefs.h"

namespace block {

namespace block_automation {

namespace {

constexpr int kMaxCellOffBoard = 100;

// The whole string must be one number that fits an int: "-3" passes, while "", "3x", "+3" and an
// overflowing value fail. With "3x" out has already been written, so use it only after true.
bool ToInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

eng::Json Grid(bool colours) {
  const Cells* cells = Cells::instance;
  if (!cells || !cells->Built()) return eng::Json();
  eng::Json rows = eng::Json::MakeArray();
  for (int i = 0; i < Data::MATRIX_N; ++i) {
    eng::Json row = eng::Json::MakeArray();
    for (int j = 0; j < Data::MATRIX_N; ++j) {
      const Cell* c = cells->CellAt(i, j);
      row.Push(c ? (colours ? c->IdSprite : c->status) : 0);
    }
    rows.Push(std::move(row));
  }
  return rows;
}

eng::Json Tray() {
  eng::Json list = eng::Json::MakeArray();
  if (!Manager::instance) return list;
  // The INDEX of `place` is a position in this list, not the slot value.
  for (const Block* b : Manager::instance->TrayBlocks()) {
    eng::Json o = eng::Json::MakeObject();
    o.Set("slot", b->idPosInBot);
    o.Set("id", b->id);
    o.Set("color", b->idSprite);
    o.Set("fits", b->isVisible);
    eng::Json cells = eng::Json::MakeArray();
    for (const auto& m : b->matrixLocal) cells.Push(eng::Json(eng::Json::Array{m.x, m.y}));
    o.Set("cells", std::move(cells));
    list.Push(std::move(o));
  }
  return list;
}

eng::Json Unique() {
  eng::Json list = eng::Json::MakeArray();
  if (!Cells::instance) return list;
  for (const auto& ref : Cells::instance->listUnique) {
    if (!ref) continue;
    const BPoint p = Data::PosToMatrix(ref->Position());
    list.Push(eng::Json(eng::Json::Array{p.x, p.y}));
  }
  return list;
}

eng::Json Flags() {
  eng::Json o = eng::Json::MakeObject();
  o.Set("isPauseGame", Data::isPauseGame);
  o.Set("isGameOver", Data::isGameOver);
  o.Set("isPlayEffect", Data::isPlayEffect);
  o.Set("idPopup", Data::IdPopup());
  o.Set("isHaveRocketFly", Data::isHaveRocketFly);
  o.Set("countHelp", Data::countHelp);
  return o;
}

}  // namespace

// Score, best and countStep come back null without a Manager, and record also when nothing is
// being recorded. An unknown field gives null too, so a misspelt name looks the same as missing
// data.
eng::Json DumpState(const std::string& field) {
  const Manager* m = Manager::instance;
  if (field == "mode") return rules::Stored(Data::idTypeGame);
  if (field == "score") return m ? eng::Json(m->score) : eng::Json();
  if (field == "record") return m && m->recording ? eng::Json(m->record.ToText()) : eng::Json();
  if (field == "best") return m ? eng::Json(m->bestScore) : eng::Json();
  if (field == "board") return Grid(false);
  if (field == "colors") return Grid(true);
  if (field == "tray") return Tray();
  if (field == "unique") return Unique();
  if (field == "flags") return Flags();
  if (field == "countStep") return m ? eng::Json(m->countStep) : eng::Json();
  if (field == "saved") {
    auto& typed = eng::prefs::Typed();
    if (Data::KEY_GAME_DATA.empty() || !typed.HasKey(Data::KEY_GAME_DATA)) return eng::Json();
    return typed.GetString(Data::KEY_GAME_DATA, "");
  }
  return eng::Json();
}

PlacePath PlanPlace(int index, int row, int col, std::string* error) {
  PlacePath path;
  // A failure returns the path still empty, since it is filled only after the last check.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return path;
  };
  if (error) error->clear();
  if (!Manager::instance) return fail("place: no game scene");
  const auto tray = Manager::instance->TrayBlocks();
  if (index < 0 || index >= static_cast<int>(tray.size()))
    return fail("place: no piece at tray position " + std::to_string(index));
  const Block* piece = tray[static_cast<size_t>(index)];

  // Held, the piece is scaled to SCALE_MOVE and drawn 2.6 above the finger; the finger goes
  // where the anchor child then lies over the centre of (ROW, COL).
  const eng::Vec3 from = piece->object().Position();
  const eng::Vec3 anchor = piece->AnchorOffset();
  const eng::Vec3 cell = Data::MatrixToPos(row, col);
  // Undoes the hold offset: Down and Drag put the root 2.6 above the finger, so a finger at 2.4
  // holds it at 5.0. The 2.6 has to equal Block::kHoldAbove. The anchor offset is in the root's
  // unscaled space, hence the factor SCALE_MOVE.
  const eng::Vec3 to{cell.x - anchor.x * Data::SCALE_MOVE, cell.y - anchor.y * Data::SCALE_MOVE - 2.6f, 0};

  path.down = eng::camera::WorldToScreen(from);
  constexpr int kSteps = 8;
  for (int k = 1; k <= kSteps; ++k) {
    // t runs from 1/8 to 1, so the start is not repeated and the last move is the target itself.
    const float t = static_cast<float>(k) / kSteps;
    path.moves.push_back(eng::camera::WorldToScreen(eng::Lerp(from, to, t)));
  }
  return path;
}

std::string Place(const std::vector<std::string>& args) {
  int index = 0, row = 0, col = 0;
  if (args.size() != 3 || !ToInt(args[0], index) || !ToInt(args[1], row) || !ToInt(args[2], col))
    return "usage: place INDEX ROW COL";
  // Off the board is a drop like any other (it goes back to the tray); far off it is a typo,
  // and would not survive the conversions to window pixels.
  if (row < -kMaxCellOffBoard || row > kMaxCellOffBoard || col < -kMaxCellOffBoard || col > kMaxCellOffBoard)
    return "place: ROW and COL must lie within -100 to 100";
  std::string error;
  const PlacePath path = PlanPlace(index, row, col, &error);
  // Nothing is queued before this check, so a refused command leaves no half-finished touch
  // behind.
  if (!error.empty()) return error;
  eng::automation::QueueTouchDown(path.down.x, path.down.y);
  // Block::Drag drops moves while the pick-up flight runs, so the moves wait until it is over.
  eng::automation::QueueWait(kPickUpWait);
  for (const eng::Vec2& p : path.moves) eng::automation::QueueTouchMove(p.x, p.y);
  eng::automation::QueueTouchUp();
  return "";
}

void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const char* field :
       {"mode", "score", "best", "board", "colors", "tray", "unique", "flags", "countStep", "saved", "record"}) {
    // The callback outlives this loop, so it captures its own copy of the name.
    const std::string name = field;
    eng::automation::RegisterDumpField(name, [name] { return DumpState(name); });
  }
  eng::automation::RegisterCommand("place", [](const std::vector<std::string>& args) { return Place(args); });
}

}  // namespace block_automation

}  // namespace block
