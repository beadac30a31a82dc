// The boards as this server process last read them from Redis, kept in step through each
// board's change log. Every answer is read from here: Redis only records the changes, so a
// request that changes nothing costs Redis two cheap reads per batch instead of a ranking.
//
// Each change to a board (a new best, a new name) also appends the player's row as it now
// stands to the board's log, numbered by the board's change counter. Before a process
// answers, it reads the counter and every entry past the last one it applied; the answer is
// then at least as new as the moment the request came in, whichever process changed the
// board. A process that finds entries missing (the log was trimmed while it was away) or the
// counter gone back (Redis's data replaced) reads the whole board again.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "board_index.hpp"
#include "redis_connection.hpp"

namespace score_server {

// Keys of a board (game G, mode M, prefix P), all with the hash tag {G|M} so a Redis Cluster
// keeps a board on one node:
//   P:{G|M}:rank     sorted set: member = tie order (15 digits) + device, score = best
//   P:{G|M}:member   hash: device -> its member in the sorted set
//   P:{G|M}:name     hash: device -> latest name
//   P:{G|M}:seq      counter of changes: a new best takes the next number as its tie order
//   P:{G|M}:log      stream of changes: id = change number, fields m (member), s, n (name),
//                    v ('1' the best is proved, '0' it is not)
//   P:{G|M}:proved   set: the devices whose best is proved
//   P:{G|M}:seeds    sorted set: member = seed spent by a proof on this board, score = expiry
// (A board written before proofs existed has neither of the last two: no row is proved.)
struct BoardKeys {
  BoardKeys(std::string_view prefix, std::string_view game, std::string_view mode);
  std::string rank, member, name, seq, log, proved, seeds;
};

// A member of the sorted set: the tie order (999999999999999 minus the achievement's number,
// so that earlier achievements sort last in the member's text and rank first) and the device.
constexpr std::size_t kTieOrderDigits = 15;
constexpr std::int64_t kTieOrderBase = 999999999999999;
std::string member_of(std::string_view device, std::int64_t seq);

// What a catch-up read brought back: Redis's change counter when it was read, and the log's
// entries after the change asked from.
struct SyncReply {
  std::int64_t from = 0;  // the last change applied when the read was sent
  std::int64_t now = 0;
  Reply entries;
};

class ReplicaBoard {
 public:
  explicit ReplicaBoard(BoardKeys keys) : keys_(std::move(keys)) {}
  const BoardKeys& keys() const { return keys_; }

  // A catch-up in three steps, so that many boards share one round trip: send_sync() queues
  // the reads, receive_sync() takes their replies (for every board sent, before anything
  // else is done on the connection), apply() brings the board up to date with them —
  // reading more on the now idle connection when one round was not enough, or the whole
  // board when it was never read or the log no longer has what it lacks.
  // send_sync() returns the change it reads from, for receive_sync().
  std::int64_t send_sync(RedisConnection& c) const;
  SyncReply receive_sync(RedisConnection& c, std::int64_t from) const;
  void apply(RedisConnection& c, SyncReply reply);

  // The board as it now stands. A reload swaps in a new board; answers being read keep the
  // one they took.
  std::shared_ptr<const Board> board() const;
  bool loaded() const { return version_.load() >= 0; }

 private:
  enum class Step { done, more, reload };
  // Applies the entries that follow `version` to `board` and moves `version` on.
  static Step apply_entries(Board& board, std::int64_t& version, const SyncReply& r, std::int64_t target);
  void send_from(RedisConnection& c, std::int64_t from) const;
  // Reads entries until `version` reaches `target`; false when the log lacks some.
  bool catch_up(RedisConnection& c, Board& board, std::int64_t& version, std::int64_t target, SyncReply reply) const;
  void load(RedisConnection& c);  // with apply_mutex_ held

  const BoardKeys keys_;
  std::mutex apply_mutex_;  // one thread changes the board at a time
  mutable std::mutex board_mutex_;
  std::shared_ptr<Board> board_ = std::make_shared<Board>();
  std::atomic<std::int64_t> version_{-1};  // the last change applied; -1: never read
};

// Every board this process has met, by game and mode.
class RedisReplica {
 public:
  explicit RedisReplica(std::string prefix) : prefix_(std::move(prefix)) {}
  ReplicaBoard& board(std::string_view game, std::string_view mode);  // made when missing
  // Reads every board Redis holds under the prefix, so the first requests find them ready.
  void load_all(RedisConnection& c);

 private:
  const std::string prefix_;
  std::shared_mutex mutex_;
  std::unordered_map<std::string, std::unique_ptr<ReplicaBoard>> boards_;
};

}  // namespace score_server
