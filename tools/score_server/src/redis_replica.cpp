#include "redis_replica.hpp"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

namespace score_server {
namespace {

constexpr std::size_t kLogBatch = 4096;  // entries read per round
constexpr const char* kLogBatchText = "4096";
constexpr const char* kScanBatch = "10000";
constexpr int kMostLoads = 3;  // a board that changes faster than it can be read fails its requests

std::int64_t whole_number(std::string_view s) {
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size()) {
    throw std::runtime_error("unexpected number from the store: " + std::string(s.substr(0, 32)));
  }
  return n;
}

// A sorted-set member split into its device and its achievement's number.
struct MemberParts {
  std::string_view device;
  std::int64_t seq;
};
MemberParts parts_of(std::string_view member) {
  if (member.size() <= kTieOrderDigits) throw std::runtime_error("unexpected member in the store");
  return {member.substr(kTieOrderDigits), kTieOrderBase - whole_number(member.substr(0, kTieOrderDigits))};
}

// A log entry's id, "N-0": its change number N.
std::int64_t change_of(std::string_view id) {
  const auto dash = id.find('-');
  return whole_number(id.substr(0, dash));
}

std::string board_name(std::string_view game, std::string_view mode) {
  std::string k(game);
  k += '|';  // neither a game nor a mode can hold one
  k += mode;
  return k;
}

}  // namespace

BoardKeys::BoardKeys(std::string_view prefix, std::string_view game, std::string_view mode) {
  const std::string board = std::string(prefix) + ":{" + board_name(game, mode) + "}:";
  rank = board + "rank";
  member = board + "member";
  name = board + "name";
  seq = board + "seq";
  log = board + "log";
  proved = board + "proved";
  seeds = board + "seeds";
}

std::string member_of(std::string_view device, std::int64_t seq) {
  char order[24];  // 15 digits for every achievement number the counter reaches
  std::snprintf(order, sizeof order, "%015lld", static_cast<long long>(kTieOrderBase - seq));
  return std::string(order) + std::string(device);
}

std::shared_ptr<const Board> ReplicaBoard::board() const {
  std::lock_guard lock(board_mutex_);
  return board_;
}

std::int64_t ReplicaBoard::send_sync(RedisConnection& c) const {
  const std::int64_t from = std::max<std::int64_t>(0, version_.load());
  send_from(c, from);
  return from;
}

void ReplicaBoard::send_from(RedisConnection& c, std::int64_t from) const {
  const std::string start = std::to_string(from + 1);
  c.send({"GET", keys_.seq});
  c.send({"XRANGE", keys_.log, start, "+", "COUNT", kLogBatchText});
}

SyncReply ReplicaBoard::receive_sync(RedisConnection& c, std::int64_t from) const {
  SyncReply r;
  r.from = from;
  r.now = number_of(c.receive().get());
  r.entries = c.receive();
  if (r.entries->type != REDIS_REPLY_ARRAY) throw std::runtime_error("unexpected log from the store");
  return r;
}

ReplicaBoard::Step ReplicaBoard::apply_entries(Board& board, std::int64_t& version, const SyncReply& r,
                                               std::int64_t target) {
  // The counter went back: Redis holds other data than the board was read from.
  if (r.now < r.from) return Step::reload;
  std::vector<std::pair<std::string_view, PlayerEntry>> rows;
  std::int64_t v = version;
  for (std::size_t i = 0; i < r.entries->elements; ++i) {
    const redisReply* entry = element(r.entries.get(), i);
    const std::int64_t change = change_of(text_of(element(entry, 0)));
    if (change <= v) continue;  // applied already, by another thread's read
    // Past the counter read just before: written since, taken next time (or, far past it, a
    // log edited by hand, which the next change starts again).
    if (change > r.now) break;
    if (change != v + 1) return Step::reload;  // trimmed away before we read it
    const redisReply* fields = element(entry, 1);
    std::string_view member, score;
    std::optional<std::string_view> name;  // none: the name stays as it was
    std::optional<std::string_view> mark;  // none: the mark stays with the same best
    for (std::size_t f = 0; f + 1 < fields->elements; f += 2) {
      const std::string_view key = text_of(element(fields, f));
      const std::string_view value = text_of(element(fields, f + 1));
      if (key == "m") member = value;
      if (key == "s") score = value;
      if (key == "n") name = value;
      if (key == "v") mark = value;
    }
    const MemberParts p = parts_of(member);
    PlayerEntry row{"", whole_number(score), p.seq, mark && *mark == "1"};
    if (!name || !mark) {
      // The row as it stood: from an earlier entry of this round, else the board's.
      const auto earlier = std::find_if(rows.rbegin(), rows.rend(), [&](const auto& r) { return r.first == p.device; });
      PlayerEntry held;
      bool found = false;
      if (earlier != rows.rend()) {
        held = earlier->second;
        found = true;
      } else {
        found = board.row(std::string(p.device), held);
      }
      if (found && !name) row.name = std::move(held.name);
      if (found && !mark) row.verified = held.verified && held.seq == p.seq;
    }
    if (name) row.name = std::string(*name);
    rows.emplace_back(p.device, std::move(row));
    v = change;
  }
  if (!rows.empty()) board.put(rows);
  version = v;
  if (version >= target) return Step::done;
  // Short of the counter: either the round stopped at its limit, or the log lacks entries.
  return r.entries->elements == kLogBatch ? Step::more : Step::reload;
}

bool ReplicaBoard::catch_up(RedisConnection& c, Board& board, std::int64_t& version, std::int64_t target,
                            SyncReply reply) const {
  for (;;) {
    switch (apply_entries(board, version, reply, target)) {
      case Step::done: return true;
      case Step::reload: return false;
      case Step::more: send_from(c, version); reply = receive_sync(c, version);
    }
  }
}

void ReplicaBoard::apply(RedisConnection& c, SyncReply reply) {
  std::lock_guard lock(apply_mutex_);
  if (version_.load() < 0) return load(c);
  std::int64_t version = version_.load();
  // Only this thread changes the board now: entries go straight into the one being read.
  Board& board = *board_;
  bool ok = false;
  try {
    ok = catch_up(c, board, version, reply.now, std::move(reply));
  } catch (...) {
    version_ = version;  // what was applied stays applied
    throw;
  }
  version_ = version;
  if (!ok) load(c);
}

void ReplicaBoard::load(RedisConnection& c) {
  for (int attempt = 0; attempt < kMostLoads; ++attempt) {
    // The counter first: every change after it is in the log, read once the board is.
    c.send({"GET", keys_.seq});
    std::int64_t version = number_of(c.receive().get());

    // The sorted set may change under the scan; a device seen twice keeps its later best.
    std::unordered_map<std::string, PlayerEntry> rows;
    std::string cursor = "0";
    do {
      const Reply r = c.command({"ZSCAN", keys_.rank, cursor, "COUNT", kScanBatch});
      cursor = std::string(text_of(element(r.get(), 0)));
      const redisReply* items = element(r.get(), 1);
      for (std::size_t i = 0; i + 1 < items->elements; i += 2) {
        const MemberParts p = parts_of(text_of(element(items, i)));
        const std::int64_t score = whole_number(text_of(element(items, i + 1)));
        auto [it, added] = rows.try_emplace(std::string(p.device), PlayerEntry{"", score, p.seq});
        if (!added && p.seq > it->second.seq) it->second = PlayerEntry{"", score, p.seq};
      }
    } while (cursor != "0");
    cursor = "0";
    do {
      const Reply r = c.command({"HSCAN", keys_.name, cursor, "COUNT", kScanBatch});
      cursor = std::string(text_of(element(r.get(), 0)));
      const redisReply* items = element(r.get(), 1);
      for (std::size_t i = 0; i + 1 < items->elements; i += 2) {
        const auto it = rows.find(std::string(text_of(element(items, i))));
        if (it != rows.end()) it->second.name = std::string(text_of(element(items, i + 1)));
      }
    } while (cursor != "0");
    cursor = "0";
    do {
      const Reply r = c.command({"SSCAN", keys_.proved, cursor, "COUNT", kScanBatch});
      cursor = std::string(text_of(element(r.get(), 0)));
      const redisReply* items = element(r.get(), 1);
      for (std::size_t i = 0; i < items->elements; ++i) {
        const auto it = rows.find(std::string(text_of(element(items, i))));
        if (it != rows.end()) it->second.verified = true;
      }
    } while (cursor != "0");

    auto board = std::make_shared<Board>();
    {
      std::vector<std::pair<std::string_view, PlayerEntry>> all;
      all.reserve(rows.size());
      for (auto& [device, entry] : rows) all.emplace_back(device, std::move(entry));
      board->put(all);
    }
    // What changed while the scan ran: rows read half-way through a change are set right.
    send_from(c, version);
    SyncReply reply = receive_sync(c, version);
    const std::int64_t target = reply.now;
    if (catch_up(c, *board, version, target, std::move(reply))) {
      std::lock_guard lock(board_mutex_);
      board_ = std::move(board);
      version_ = version;
      return;
    }
  }
  throw std::runtime_error("the board changes faster than the server can read it");
}

ReplicaBoard& RedisReplica::board(std::string_view game, std::string_view mode) {
  const std::string k = board_name(game, mode);
  {
    std::shared_lock lock(mutex_);
    const auto it = boards_.find(k);
    if (it != boards_.end()) return *it->second;
  }
  std::unique_lock lock(mutex_);
  auto& slot = boards_[k];
  if (!slot) slot = std::make_unique<ReplicaBoard>(BoardKeys(prefix_, game, mode));
  return *slot;
}

void RedisReplica::load_all(RedisConnection& c) {
  // Keys look like PREFIX:{GAME|MODE}:rank; the prefix, game and mode are tokens, so the
  // braces and the bar can only be these.
  const std::string pattern = prefix_ + ":{*}:rank";
  std::string cursor = "0";
  std::vector<std::pair<std::string, std::string>> found;
  do {
    const Reply r = c.command({"SCAN", cursor, "MATCH", pattern, "COUNT", "1000"});
    cursor = std::string(text_of(element(r.get(), 0)));
    const redisReply* keys = element(r.get(), 1);
    for (std::size_t i = 0; i < keys->elements; ++i) {
      const std::string_view key = text_of(element(keys, i));
      const auto open = prefix_.size() + 2, bar = key.find('|', open), close = key.rfind("}:rank");
      if (bar == std::string_view::npos || close == std::string_view::npos || close < bar) continue;
      found.emplace_back(key.substr(open, bar - open), key.substr(bar + 1, close - bar - 1));
    }
  } while (cursor != "0");
  for (const auto& [game, mode] : found) {
    ReplicaBoard& b = board(game, mode);
    if (!b.loaded()) {
      const std::int64_t from = b.send_sync(c);
      b.apply(c, b.receive_sync(c, from));
    }
  }
}

}  // namespace score_server
