#pragma once
// The block game's fixture with what the special-piece tests add: boards with bombs, rockets
// and extra-time markers written as saved games, placements chosen to clear nothing, the
// tip closed, and a recorder on the clock's add-time seam.
#include <string>
#include <vector>

#include "block/block_fixture.h"
#include "platform/json.h"
#include "rules/mode_table.h"

namespace specials_test {

// A special on a cell of a drawn board (the cell must hold a jewel in the drawing).
struct Special {
  int i, j;
  int status;      // 3 bomb, 4 rocket, 5 extra time
  int number = 0;  // the bomb's count or the marker's seconds
};

// A saved game: the board drawn top row first (as block_test::Record), the specials on it,
// the tray, and the score, bomb step counter and seconds left.
std::string SpecialRecord(const std::vector<std::string>& rowsTopFirst, const std::vector<Special>& specials,
                          const std::vector<block_test::Piece>& tray, int score = 0, int countStep = 0,
                          float timeLeft = 0);

// Fields of a dumped entry (0 / false when missing).
inline int64_t IntField(const eng::Json& o, const char* key) { return o.Get(key) ? o.Get(key)->AsInt() : 0; }
inline bool BoolField(const eng::Json& o, const char* key) { return o.Get(key) && o.Get(key)->AsBool(); }

class SpecialsTest : public block_test::BlockGameTest {
 protected:
  // Start, then the mode's one-time tip is closed as the player would.
  void Play(rules::Mode mode, const std::string& saved);
  // Places tray piece `index` somewhere it fits without completing a line; false if nowhere.
  bool PlaceWithoutClear(int index);
  // The cell's status and its jewel's alpha.
  int StatusAt(int i, int j);
  float AlphaAt(int i, int j);
  // Runs frames until `done` holds (at most `seconds`); false when it never did.
  template <class F>
  bool RunUntil(F done, double seconds = 5.0) {
    for (long k = 0; k < static_cast<long>(seconds * 60); ++k) {
      if (done()) return true;
      game->Frame();
    }
    return done();
  }
  int Fliers() { return static_cast<int>(Dump()["fliers"].AsInt()); }

  std::vector<int> clockAdds;  // seconds handed to the clock, in order
};

}  // namespace specials_test
