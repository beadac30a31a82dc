#pragma once
// The saved block game, and the format of the tutorial layouts: score, bomb step counter,
// time left, every non-empty cell (row by row from the bottom) and every tray piece.
//
// Stored as pretty-printed JSON with the member names and order below; a reader accepts any
// JSON whitespace. Records come from storage and from resources, so reading checks them:
// `Parse` rejects text that is not a record of this shape, `Check` rejects a record that does
// not fit the current board or names a piece template, slot or colour that does not exist.
#include <optional>
#include <string>
#include <vector>

namespace block {

struct GameData {
  // The largest score a record may hold. Far above any game played, and half the 32-bit range,
  // so a resumed score can still be doubled by the x2 reward.
  static constexpr int MAX_SCORE = 1'000'000'000;
  // The most seconds a record's clock may hold (the clock itself caps what it shows).
  static constexpr float MAX_SECONDS = 100000.0f;
  static constexpr int MAX_TRAY = 3;

  struct CellData {
    int i = 0, j = 0, idSprite = 0, status = 0, count = 0, addTime = 0;
    CellData() = default;
    CellData(int i_, int j_, int idSprite_, int status_, int count_, int addTime_)
        : i(i_), j(j_), idSprite(idSprite_), status(status_), count(count_), addTime(addTime_) {}
    bool operator==(const CellData&) const = default;
  };
  struct BlockData {
    int id = 0, idPosInBot = 0, idTypeJewel = 0;
    BlockData() = default;
    BlockData(int id_, int idPosInBot_, int idTypeJewel_)
        : id(id_), idPosInBot(idPosInBot_), idTypeJewel(idTypeJewel_) {}
    bool operator==(const BlockData&) const = default;
  };

  int score = 0;
  int countStep = 0;
  float countTimeLeft = 0;
  std::vector<CellData> cells;
  std::vector<BlockData> blocks;

  std::string ToJson() const;  // pretty-printed, 4 spaces
  // nullopt (and a reason) when the text is not JSON or not a record of this shape.
  static std::optional<GameData> Parse(const std::string& text, std::string* error = nullptr);
  // Empty when the record fits a board of matrixN and templateCount piece templates and
  // every number lies where play can take it (score, step counter, seconds, bomb and marker
  // counters; at most three pieces, one per tray slot; each cell once); otherwise the reason.
  std::string Check(int matrixN, int templateCount) const;
};

}  // namespace block
