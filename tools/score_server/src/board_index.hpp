// The boards held in memory, ranked: each answer's rank, top list and neighbours cost
// O(log n) on a board of n players, however many are ahead of the player.
#pragma once

#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board_view.hpp"
#include "rw_lock.hpp"

namespace score_server {

struct PlayerEntry {
  std::string name;
  std::int64_t score = 0;
  std::int64_t seq = 0;  // when this best was reached; earlier ranks first among equals
  // The best was proved (its game replayed by the server). A best raised by an unproved
  // score is not: the mark belongs to the score it stands beside.
  bool verified = false;
};

// What recording a submission does to a row: a new best (a higher score, or the first), the
// same best now proved, or only the name (or nothing).
enum class RowChange { none, rename, prove, raise };
RowChange row_change(const PlayerEntry* current, std::int64_t score, const std::string& name, bool proved);

// One board. Writes come from one thread at a time (the store's writer); reads from any
// number of threads, each seeing the board between two writes.
class Board {
 public:
  // For the writer only: the device's row, or nullptr.
  const PlayerEntry* find(const std::string& device) const;
  // True when recording (score, name) for the device would change nothing: it has a row with
  // that name and a best at least as high (and, for a proved score as high, proved already).
  // From any thread.
  bool unchanged_by(const std::string& device, std::int64_t score, const std::string& name, bool proved = false) const;
  // A copy of the device's row, from any thread; false when it has none.
  bool row(const std::string& device, PlayerEntry& out) const;
  // Adds the device or replaces its row.
  void put(const std::string& device, const PlayerEntry& entry);
  // The same for many rows (a committed batch), under one lock.
  void put(const std::vector<std::pair<std::string_view, PlayerEntry>>& rows);
  void rename(const std::string& device, const std::string& name);

  // The device's view; false when it has no row.
  bool view(const std::string& device, const BoardShape& shape, BoardView& out) const;
  std::size_t size() const;

 private:
  struct RankKey {
    std::int64_t score;
    std::int64_t seq;
  };
  struct Ahead {  // higher score first, then the earlier achievement
    bool operator()(const RankKey& a, const RankKey& b) const {
      return a.score != b.score ? a.score > b.score : a.seq < b.seq;
    }
  };
  // A red-black tree that also keeps subtree sizes, so a key's position and the key at a
  // position are found in O(log n).
  using Ranking = __gnu_pbds::tree<RankKey, const PlayerEntry*, Ahead, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

  void put_locked(std::string_view device, const PlayerEntry& entry);

  mutable WriterFirstLock mutex_;
  std::unordered_map<std::string, PlayerEntry> players_;  // entries keep their address
  Ranking ranking_;
};

// Every board, by game and mode.
class BoardIndex {
 public:
  Board& board(std::string_view game, std::string_view mode);  // made when missing

 private:
  static std::string key(std::string_view game, std::string_view mode);
  std::shared_mutex mutex_;
  std::unordered_map<std::string, std::unique_ptr<Board>> boards_;
};

}  // namespace score_server
