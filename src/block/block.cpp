/*
 * Runs one draggable piece from the tray to the board. OnCreate turns the layout of the child
 * cells into row and column offsets, and fit tests, previews and placement are worked out from
 * those. Down lifts the piece, Drag moves it, and Up either commits the placement or sends it
 * home, with SetMove refreshing the anchor cell and previews in between. Up judges the anchor
 * SetMove last stored, not a touch position. The flag isEffectMove links them: it holds back drags
 * during a flight and picks between glide and jump on the way home.
 */
#include "block/block.h"

#include <algorithm>

#include "block/cells.h"
#include "block/data.h"
#include "block/manager.h"
#include "effects/my_resources.h"
#include "effects/pool_crack.h"
#include "effects/pools_cell_shadown.h"
#include "effects/shake.h"
#include "effects/sound_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/singleton.h"
#include "platform/tween.h"

namespace block {

namespace {
const eng::Color kDimmed = eng::Color::Rgb255(120, 120, 120, 255);
}

void Block::OnCreate() {
  eng::SceneObject& root = object();
  // Spreads the children from the template's spacing to the board's. This comes before the offsets
  // are measured, since the divisions below assume DISTANCE_BLOCK between neighbours.
  const float respace = Data::DISTANCE_BLOCK / Data::DISTANCE_BLOCK_ROOT;
  for (auto* child : root.Children()) {
    trans.push_back(child);
    sprsBlockFront.push_back(child->sprite());
    child->SetLocalPosition(child->LocalPosition() * respace);
  }
  posY = root.Position().y;
  bPointFirst = BPoint();
  bPointFirstCurent = BPoint::None();

  matrixLocal.clear();
  if (trans.empty()) return;
  const float s = root.LocalScale().x;
  const eng::Vec3 p0 = trans[0]->Position();
  // Positions are in world units, so the root's scale is divided out. A child two spacings above
  // child 0 and one to its right becomes row 2, column 1; rounding absorbs float error.
  for (auto* child : trans) {
    const eng::Vec3 pk = child->Position();
    const int col = Data::RoundHalfEven((pk.x - p0.x) / (s * Data::DISTANCE_BLOCK));
    const int row = Data::RoundHalfEven((pk.y - p0.y) / (s * Data::DISTANCE_BLOCK));
    matrixLocal.emplace_back(row, col, 1);
  }
}

void Block::OnFirstFrame() {
  isEffectMove = false;
  matrixWorld.assign(trans.size(), BPoint::None());
  ScaleChild(0.9f);
}

eng::Vec3 Block::AnchorOffset() const { return trans.empty() ? eng::Vec3{} : trans[0]->LocalPosition(); }

// Not clamped, unlike matrixWorld in SetMove: anchor (4, 4) with offset (1, 0) covers (5, 4), and
// an off-board anchor gives off-board cells.
std::vector<BPoint> Block::GetMatrixWorld(int i, int j) const {
  std::vector<BPoint> out;
  out.reserve(matrixLocal.size());
  for (const auto& m : matrixLocal) out.emplace_back(i + m.x, j + m.y, 1);
  return out;
}

bool Block::CheckAbilitiInMatrixBlock(int i, int j) const {
  if (Data::countHelp < Data::HELP_GUIDED_STEPS) {
    // The tutorial accepts only its step's prescribed anchor, whatever the board holds.
    static constexpr int kAnchors[3][2] = {{5, 3}, {6, 5}, {5, 4}};
    // The max keeps a negative countHelp on step 0. At the top, the index stays inside the table
    // only while HELP_GUIDED_STEPS is at most 3.
    const int step = std::max(Data::countHelp, 0);
    return i == kAnchors[step][0] && j == kAnchors[step][1];
  }
  // The rules' game decides where a piece fits.
  if (const Manager* m = Manager::instance; m && m->rulesGame) return m->rulesGame->Fits(idPosInBot, i, j);
  const Cells* cells = Cells::instance;
  if (!cells) return false;
  for (const auto& m : matrixLocal) {
    const int ci = i + m.x, cj = j + m.y;
    // Bounds come first, so IsActiveCell is asked only about cells on the board.
    if (ci < 0 || ci >= Data::MATRIX_N || cj < 0 || cj >= Data::MATRIX_N) return false;
    if (cells->IsActiveCell(ci, cj)) return false;
  }
  return true;
}

void Block::SendHome() {
  const float s = Data::SCALE_BOT;
  SetTransform({Data::POS_BLOCK_BOT[static_cast<size_t>(std::clamp(idPosInBot, 0, 2))], posY, -2.0f}, {s, s, s});
}

void Block::SendHomePaused() {
  SendHome();
  // The line highlight of the position the piece was held over goes with it: otherwise its
  // jewels stay hidden under looping cracks, and its empty cells stay counted as filled by the
  // next piece's highlight. The next move over the board works its previews out anew.
  eng::Required(Cells::instance).ResetAbilitySpriteCells(matrixWorld);
  // Forgotten only now, because the reset above needs the old cells to know what to take back.
  matrixWorld.assign(matrixWorld.size(), BPoint::None());
  bPointFirstCurent = BPoint::None();
  eng::Required(effects::PoolsCellShadown::instance).PoolObjectChild();
}

void Block::Down(eng::Vec2 touchDown) {
  isEffectMove = false;
  if (Data::isPauseGame) {
    SendHomePaused();
    return;
  }
  eng::SceneObject* self = &object();
  eng::tw::Kill(self);  // picked up again while still gliding home
  const float z = self->Position().z;
  eng::tw::Scale(self, Data::SCALE_MOVE, 0.1f);
  // Drag ignores the finger until this 0.1 s flight ends, so that tween and finger do not both set
  // the position.
  eng::tw::Move(self, {touchDown.x, touchDown.y + kHoldAbove, z}, 0.1f).OnComplete([self] {
    if (auto* b = self->GetComponent<Block>()) b->isEffectMove = true;
  });
  SetMove();
  if (Data::InTutorial() && Manager::instance) Manager::instance->SetGuilHand(false);
}

void Block::Drag(eng::Vec2 touchInput) {
  if (Data::isPauseGame) {
    SendHomePaused();
    return;
  }
  if (!isEffectMove) return;
  const float z = object().Position().z;
  object().SetPosition({touchInput.x, touchInput.y + kHoldAbove, z});
  SetMove();
}

void Block::SetMove() {
  if (trans.empty()) return;
  bPointFirst = Data::PosToMatrix(trans[0]->Position());
  if (bPointFirst.SameCell(bPointFirstCurent)) return;
  Cells* cells = Cells::instance;
  // Works on the previous anchor's cells, so it has to run before the loop below overwrites
  // matrixWorld.
  if (cells) cells->ResetAbilitySpriteCells(matrixWorld);
  eng::Required(effects::PoolsCellShadown::instance).ResetSuggest();
  bPointFirstCurent = bPointFirst;
  const int last = Data::MATRIX_N - 1;
  matrixWorld.resize(matrixLocal.size());
  for (size_t k = 0; k < matrixLocal.size(); ++k) {
    BPoint c(bPointFirst.x + matrixLocal[k].x, bPointFirst.y + matrixLocal[k].y, 1);
    // Clamping keeps matrixWorld within the board: a cell at row -1 is stored as row 0.
    // bPointFirst stays unclamped, so the fit test still sees the true position.
    c.x = std::clamp(c.x, 0, last);
    c.y = std::clamp(c.y, 0, last);
    matrixWorld[k] = c;
  }
  if (cells && CheckAbilitiInMatrixBlock(bPointFirst.x, bPointFirst.y)) {
    cells->SetSuggests(0.7f, matrixWorld, idSprite);
    cells->CheckAbilitySpriteCells(matrixWorld, idSprite);
  }
}

void Block::Up() {
  if (Data::isPauseGame) {
    isEffectMove = false;
    SendHomePaused();
    return;
  }
  eng::Required(effects::PoolCrack::instance).PoolObject(true);
  Manager* manager = Manager::instance;
  if (!CheckAbilitiInMatrixBlock(bPointFirst.x, bPointFirst.y)) {
    isEffectMove = false;
    if (Data::countHelp < Data::HELP_GUIDED_STEPS && manager) manager->SetGuilHand(true);
    effects::SoundManager::PlaySound("Error", 0.5f);
    SendHome();
    SetColors(isVisible);
    effects::Shake::ShakeScreen();
    return;
  }
  Cells* cells = Cells::instance;
  if (!cells || !manager) return;

  effects::SoundManager::PlaySound("move", 0.8f);
  eng::Required(effects::PoolsCellShadown::instance).ResetSuggest();
  cells->ResetUnique();
  manager->RecordPlacement(idPosInBot, bPointFirst.x, bPointFirst.y);
  // Must come before the score is set, which reads this placement's points from outcome().
  manager->PlaceInRules(idPosInBot, bPointFirst.x, bPointFirst.y);
  // The move's points (its cells and its lines) are the rules' game's.
  if (!Data::InTutorial())
    manager->SetScore(manager->rulesGame ? manager->rulesGame->outcome().points : static_cast<int>(trans.size()));
  // The drop uses the cells at the anchor itself: a position that passed the fit test never
  // needed clamping.
  const std::vector<BPoint> placed = GetMatrixWorld(bPointFirst.x, bPointFirst.y);
  matrixWorld = placed;
  // Cells are filled before the line check, so that the piece itself can complete a line.
  cells->SetActiveCells(true, idSprite, placed);
  if (cells->CheckFullCells(placed, idSprite) >= 1) {
    cells->EatCells(placed, idSprite);
  } else if (!Data::isGameOver) {
    manager->ShowNewItems();
  }
  manager->CheckBomb();

  if (!Data::InTutorial()) {
    manager->CheckAndCreateBlocks(this, 3);
  } else {
    Data::countHelp += 1;
    eng::log::Info("countHelp " + std::to_string(Data::countHelp));
    const bool last = Data::countHelp == Data::HELP_DONE;
    manager->CheckAndCreateBlocksLater(this, 3, last ? Manager::WELL_DONE_SECONDS : 1.0f);
    if (last) {
      manager->TutorialComplete();
      eng::prefs::Typed().SetInt(Data::KEY_HELP, Data::HELP_DONE);
      eng::prefs::Typed().Flush();
    }
  }
  // The tween callbacks hold a raw pointer to this object, so they are stopped before it is
  // destroyed.
  eng::tw::Kill(&object());
  eng::Destroy(&object());
}

void Block::SetTransform(eng::Vec3 pos, eng::Vec3 scale) {
  eng::SceneObject* self = &object();
  // A finished pick-up or glide leaves the flag set, and then the piece jumps straight to the
  // target.
  if (isEffectMove) {
    self->SetPosition(pos);
    self->SetLocalScale(scale);
    return;
  }
  // A refused piece glides back to its slot rather than jumping there.
  eng::tw::Move(self, pos, kHomeSeconds).SetEase(eng::tw::Ease::OutCubic).OnComplete([self] {
    if (auto* b = self->GetComponent<Block>()) b->isEffectMove = true;
  });
  eng::tw::Scale(self, scale, kHomeSeconds).SetEase(eng::tw::Ease::OutCubic);
}

void Block::SetTransform(float posX, eng::Vec3 scale) {
  object().SetLocalPosition({posX, 0.0f, -2.0f});
  object().SetLocalScale(scale);
}

// The state is kept so that Up can apply the same tint again after a refused drop.
void Block::SetColors(bool visible) {
  isVisible = visible;
  for (auto* s : sprsBlockFront)
    if (s) s->tint = visible ? eng::Color::White() : kDimmed;
}

void Block::SetSprites() {
  if (!effects::MyResources::instance) return;
  for (auto* s : sprsBlockFront)
    if (s) s->image = effects::MyResources::instance->Jewel(idSprite);
}

// Sets the scale outright, so repeated calls do not compound.
void Block::ScaleChild(float scale) {
  for (auto* child : trans) child->SetLocalScale(scale * Data::scaleBlockTypeGame);
}

}  // namespace block
