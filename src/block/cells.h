#pragma once
// The board: builds the cell objects, keeps each cell's state, answers the occupancy test
// every fit test rests on, writes and empties cells, places the hard mode's obstacles, draws
// the placement hints (ghost jewels, line highlight, only-position markers), and clears
// complete lines with their wave and score label.
#include <string>
#include <vector>

#include "block/bpoint.h"
#include "block/cell.h"
#include "block/game_data.h"
#include "platform/scene.h"

namespace block {

class Cells : public eng::Component {
 public:
  static inline Cells* instance = nullptr;

  std::vector<std::vector<Cell*>> cells;                        // [i][j]
  std::vector<std::vector<eng::SceneObject*>> transformsCells;  // [i][j]
  eng::Template cellTemplate;                                   // set by the scene
  std::vector<eng::ObjRef> listUnique;                          // only-position markers shown

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  // --- grid
  bool Built() const { return !transformsCells.empty(); }
  Cell* CellAt(int i, int j) const;  // nullptr off the board or before the grid is built
  bool IsActiveCell(int i, int j) const;
  void SetActiveCell(bool isActive, int idSprite, int status, int i, int j);
  void SetActiveCells(bool isActive, int idJewel, const std::vector<BPoint>& matrix);
  void ResetCells();
  // Places hard-mode layout `level` of "emptyblock"; false (and one log line) when the
  // resource is missing or not trusted, in which case no obstacle is placed.
  bool SetDificultyData(int level);
  // Every obstacle cell becomes an empty one (a hard game dealt a new layout).
  void ClearObstacles();
  void EffectIn();
  void ResetEffect();
  void BuildGrid();  // what the first frame schedules after 0.7 s

  // --- placement hints
  void SetSuggests(float scale, const std::vector<BPoint>& matrix, int idSprite);
  void CheckAbilitySpriteCells(const std::vector<BPoint>& matrix, int idSprite);
  void ResetAbilitySpriteCells(const std::vector<BPoint>& matrix);
  void SetUnique(const std::vector<BPoint>& matrix);
  void ResetUnique();
  void SetSpriteMask(bool isActive);
  // Every jewel on the board takes its picture again (the colour-blind switch changed).
  void RefreshJewelArt();

  // --- line clearing and scoring
  int CheckFullCells(const std::vector<BPoint>& matrix, int idTypeBlock);
  void EatCells(const std::vector<BPoint>& matrix, int idSprite);
  bool EatCells();              // restart: every occupied cell except obstacles
  void EatCells(int i, int j);  // rocket: one cell
  void EatCellsSaveMe(int xRandom, int yRandom);
  void GameOverEffect();
  // Points of a clear of n lines; plays the voice of that count.
  static int GetScore(int n);

  // --- saved game
  std::vector<GameData::CellData> GetCellsData() const;

  // --- special pieces (built later; see hooks.h)
  bool SetActiveBomb();
  void SetActiveRocket(int max);
  void SetActiveAddTime(int max);
  void CreateBomb(int i, int j, int count);
  void CreateRocket(int i, int j);
  void CreateAddTime(int i, int j, int time);
  bool CheckExplose();

 private:
  void EatCell(int i, int j, int delta, int idSprite);
  void SetLabelScore(const std::vector<BPoint>& matrix, int n, int idTypeBlock);
  bool LineComplete(bool row, int index, bool byPreview) const;
  int saveMeShaking_ = 0;
};

}  // namespace block
