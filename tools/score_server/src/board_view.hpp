// What one submission sees of its leaderboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace score_server {

struct RankedEntry {
  std::string name;
  std::int64_t score = 0;
  std::int64_t rank = 0;  // 1-based
  bool verified = false;  // the score was replayed by the server from its game's record
};

struct BoardView {
  std::int64_t best = 0;      // the player's stored best, this submission included
  std::int64_t position = 0;  // the player's 1-based rank
  std::vector<RankedEntry> top;
  std::vector<RankedEntry> around;  // up to `around` players each side, the player included
};

struct BoardShape {
  int top = 10;
  int around = 2;
};

}  // namespace score_server
