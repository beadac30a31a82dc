/*
 * Keeps leaderboards in memory, one per game and mode, and reads ranks from them. A board's map by
 * device owns the entries, and its ranking, keyed by score and sequence, points into that map, so
 * the two must change together. Changes to a board hold its lock exclusively; the index has its
 * own lock for finding or creating boards.
 */
#include "board_index.hpp"

namespace score_server {

// Takes no lock and returns a pointer into the map, so writers must be kept out while the caller
// uses it.
const PlayerEntry* Board::find(const std::string& device) const {
  const auto it = players_.find(device);
  return it == players_.end() ? nullptr : &it->second;
}

// The order of the tests matters: a raise wins over a new name. Against an unverified 500, a
// proved 500 gives prove, while 400 gives rename or none.
RowChange row_change(const PlayerEntry* current, std::int64_t score, const std::string& name, bool proved) {
  if (!current || score > current->score) return RowChange::raise;
  if (proved && score == current->score && !current->verified) return RowChange::prove;
  return name == current->name ? RowChange::none : RowChange::rename;
}

bool Board::unchanged_by(const std::string& device, std::int64_t score, const std::string& name, bool proved) const {
  std::shared_lock lock(mutex_);
  const auto it = players_.find(device);
  return it != players_.end() && row_change(&it->second, score, name, proved) == RowChange::none;
}

bool Board::row(const std::string& device, PlayerEntry& out) const {
  std::shared_lock lock(mutex_);
  const auto it = players_.find(device);
  if (it == players_.end()) return false;
  out = it->second;
  return true;
}

void Board::put(const std::string& device, const PlayerEntry& entry) {
  std::unique_lock lock(mutex_);
  put_locked(device, entry);
}

void Board::put(const std::vector<std::pair<std::string_view, PlayerEntry>>& rows) {
  std::unique_lock lock(mutex_);
  for (const auto& [device, entry] : rows) put_locked(device, entry);
}

void Board::put_locked(std::string_view device, const PlayerEntry& entry) {
  auto [it, added] = players_.try_emplace(std::string(device), entry);
  if (!added) {
    // The old key must go before the entry is overwritten, since it is rebuilt from the old score
    // and sequence.
    ranking_.erase(RankKey{it->second.score, it->second.seq});
    it->second = entry;
  }
  ranking_.insert({RankKey{entry.score, entry.seq}, &it->second});
}

void Board::rename(const std::string& device, const std::string& name) {
  std::unique_lock lock(mutex_);
  const auto it = players_.find(device);
  // Name is no part of the rank key, and the ranking points at this entry, so it needs no update.
  if (it != players_.end()) it->second.name = name;
}

std::size_t Board::size() const {
  std::shared_lock lock(mutex_);
  return players_.size();
}

bool Board::view(const std::string& device, const BoardShape& shape, BoardView& out) const {
  std::shared_lock lock(mutex_);
  const auto self = players_.find(device);
  if (self == players_.end()) return false;
  const PlayerEntry& me = self->second;
  // Counts the keys sorted before this player's. With 4 ahead and shape.around 2, position is 5
  // and the second list runs from rank 3 to 7.
  const auto ahead = static_cast<std::int64_t>(ranking_.order_of_key(RankKey{me.score, me.seq}));
  out.best = me.score;
  out.position = ahead + 1;

  out.top.clear();
  std::int64_t rank = 1;
  for (auto it = ranking_.begin(); it != ranking_.end() && rank <= shape.top; ++it, ++rank) {
    out.top.push_back({it->second->name, it->second->score, rank, it->second->verified});
  }

  out.around.clear();
  const std::int64_t first = std::max<std::int64_t>(0, ahead - shape.around);
  rank = first + 1;
  for (auto it = ranking_.find_by_order(static_cast<std::size_t>(first));
       it != ranking_.end() && rank <= out.position + shape.around; ++it, ++rank) {
    out.around.push_back({it->second->name, it->second->score, rank, it->second->verified});
  }
  return true;
}

std::string BoardIndex::key(std::string_view game, std::string_view mode) {
  std::string k(game);
  k += '\n';  // neither a game nor a mode can hold a line break
  k += mode;
  return k;
}

Board& BoardIndex::board(std::string_view game, std::string_view mode) {
  const std::string k = key(game, mode);
  {
    std::shared_lock lock(mutex_);
    const auto it = boards_.find(k);
    if (it != boards_.end()) return *it->second;
  }
  std::unique_lock lock(mutex_);
  auto& slot = boards_[k];
  // Another thread may have created the board between the two locks.
  if (!slot) slot = std::make_unique<Board>();
  return *slot;
}

}  // namespace score_server
