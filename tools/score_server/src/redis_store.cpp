#include "redis_store.hpp"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <string_view>
#include <thread>

namespace score_server {
namespace {

// Records submissions to one board, in order. Each raises the best only when its score beats
// it (a new best is a new achievement, ranked behind everyone already on that score), keeps
// the latest name, and appends the player's row as it now stands to the board's log under
// the board's next change number (which is also a new best's tie order).
// KEYS: rank, member, name, seq, log. ARGV: the least log length, then five per submission:
// device, name, score, the member this process holds for the device ('' if none), and '1'
// when this process, caught up after the request came in, already holds that name.
// Returns each submission's change number, or 0 where nothing changed: nothing is written
// then (a write would still go to the append-only file and to every replica).
// The log keeps at least as many entries as the board has players, so a process that falls
// further behind than that reads the board again instead.
constexpr const char* kWriteScript = R"lua(
local keep = math.max(tonumber(ARGV[1]), redis.call('ZCARD', KEYS[1]))
local changes = {}
for i = 2, #ARGV, 5 do
  local device, name, score, hint = ARGV[i], ARGV[i + 1], ARGV[i + 2], ARGV[i + 3]
  -- The member the process holds is tried first: while the set has it, it is the device's
  -- one member, and the member hash need not be read.
  local member, best = nil, nil
  if hint ~= '' and string.sub(hint, 16) == device then
    best = redis.call('ZSCORE', KEYS[1], hint)
    if best then member = hint end
  end
  if not member then
    member = redis.call('HGET', KEYS[2], device)
    best = member and redis.call('ZSCORE', KEYS[1], member)
  end
  local change = 0
  if not best or tonumber(score) > tonumber(best) then
    change = redis.call('INCR', KEYS[4])
    if member then redis.call('ZREM', KEYS[1], member) end
    if not best or ARGV[i + 4] ~= '1' then
      redis.call('HSET', KEYS[3], device, name)
    else
      -- The process held this name after the request came in: a rename from elsewhere since
      -- then stands, and the log carries the name that is stored.
      local stored = redis.call('HGET', KEYS[3], device)
      if stored then name = stored else redis.call('HSET', KEYS[3], device, name) end
    end
    member = string.format('%015d', 999999999999999 - change) .. device
    redis.call('ZADD', KEYS[1], score, member)
    redis.call('HSET', KEYS[2], device, member)
    best = score
  elseif ARGV[i + 4] ~= '1' then
    redis.call('HSET', KEYS[3], device, name)
    change = redis.call('INCR', KEYS[4])
  end
  if change > 0 then
    local id = string.format('%d-0', change)
    local added = redis.pcall('XADD', KEYS[5], 'MAXLEN', '~', keep, id, 'm', member, 's', best, 'n', name)
    if type(added) == 'table' and added.err then
      -- The log is out of step with the counter (edited by hand): start it again; every
      -- process then misses entries and reads the board whole.
      redis.call('DEL', KEYS[5])
      redis.call('XADD', KEYS[5], 'MAXLEN', '~', keep, id, 'm', member, 's', best, 'n', name)
    end
  end
  changes[#changes + 1] = change
end
return changes
)lua";

constexpr const char* kLeastLogLength = "10000";
// Submissions per script call: one call holds Redis for all of them, so not too many.
constexpr std::size_t kMostPerScript = 32;

}  // namespace

std::optional<RedisAddress> parse_redis_url(const std::string& url) {
  constexpr std::string_view kScheme = "redis://";
  std::string_view rest(url);
  if (rest.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  rest.remove_prefix(kScheme.size());
  RedisAddress out;
  if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
    out.prefix = std::string(rest.substr(slash + 1));
    rest = rest.substr(0, slash);
    if (out.prefix.empty() || out.prefix.size() > 64 || !is_token(out.prefix)) return std::nullopt;
  }
  if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
    const std::string_view port = rest.substr(colon + 1);
    int n = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), n);
    if (ec != std::errc() || end != port.data() + port.size() || n < 1 || n > 65535) {
      return std::nullopt;
    }
    out.port = n;
    rest = rest.substr(0, colon);
  }
  if (rest.empty() || !is_token(rest) || rest.find(':') != std::string_view::npos) {
    return std::nullopt;
  }
  out.host = std::string(rest);
  return out;
}

// A connection with the write script loaded on it.
struct RedisStore::Connection {
  Connection(const std::string& host, int port) : redis(host, port) { sha = redis.load_script(kWriteScript); }
  RedisConnection redis;
  std::string sha;
};

// One submission on its way through a batch.
struct RedisStore::Call {
  Submission submission;
  BoardShape shape;
  ReplicaBoard* board;
  Completion done;
  std::optional<Outcome> outcome;  // set once settled

  // The five arguments of this submission in the write script, held until it is sent.
  void add_args(std::vector<std::string>& out) const {
    const Submission& s = submission;
    PlayerEntry held;
    const bool known = board->board()->row(s.device, held);
    out.push_back(s.device);
    out.push_back(s.name);
    out.push_back(std::to_string(s.score));
    out.push_back(known ? member_of(s.device, held.seq) : std::string());
    out.push_back(known && held.name == s.name ? "1" : "0");
  }
  void settle(Outcome o) {
    if (!outcome) outcome = std::move(o);
  }
};

// Submissions waiting for Redis, and the threads that send them: each takes every
// submission queued (up to a limit) and sends them over its connection in one go.
struct RedisStore::Pipelines {
  static constexpr std::size_t kMostAtOnce = 128;

  std::mutex mutex;
  std::condition_variable ready;
  std::deque<Call> queue;
  bool stopping = false;
  std::vector<std::thread> threads;
};

namespace {

// Each board of these calls once, in the order first met.
template <typename Calls>
std::vector<ReplicaBoard*> boards_of(const Calls& calls) {
  std::vector<ReplicaBoard*> out;
  for (const auto& call : calls) {
    ReplicaBoard* b = call->board;
    if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
  }
  return out;
}

// Catch-up reads for several boards, sent together and taken back together.
struct Syncs {
  std::vector<ReplicaBoard*> boards;
  std::vector<std::int64_t> from;
};

Syncs send_syncs(RedisConnection& c, std::vector<ReplicaBoard*> boards) {
  Syncs s{std::move(boards), {}};
  for (ReplicaBoard* b : s.boards) s.from.push_back(b->send_sync(c));
  return s;
}

// Every reply first, then the boards: a board that needs more reads them on an idle connection.
void finish_syncs(RedisConnection& c, const Syncs& s) {
  std::vector<SyncReply> replies;
  replies.reserve(s.boards.size());
  for (std::size_t i = 0; i < s.boards.size(); ++i) replies.push_back(s.boards[i]->receive_sync(c, s.from[i]));
  for (std::size_t i = 0; i < s.boards.size(); ++i) s.boards[i]->apply(c, std::move(replies[i]));
}

}  // namespace

RedisStore::RedisStore(RedisAddress address, int connections)
    : address_(std::move(address)), replica_(address_.prefix), pipelines_(std::make_unique<Pipelines>()) {
  for (int i = 0; i < std::max(1, connections); ++i) pipelines_->threads.emplace_back([this] { send_loop(); });
}

RedisStore::~RedisStore() {
  {
    std::lock_guard lock(pipelines_->mutex);
    pipelines_->stopping = true;
  }
  pipelines_->ready.notify_all();
  for (auto& t : pipelines_->threads) t.join();
}

std::optional<std::string> RedisStore::load_boards() {
  try {
    bool reused = false;
    auto c = take(reused);
    replica_.load_all(c->redis);
    give_back(std::move(c));
    return std::nullopt;
  } catch (const std::exception& e) {
    return e.what();
  }
}

void RedisStore::submit_async(Submission s, BoardShape shape, Completion done) {
  ReplicaBoard* board = &replica_.board(s.game, s.mode);
  bool wake = false;
  {
    std::lock_guard lock(pipelines_->mutex);
    // A thread is already on its way for a queue that was not empty: the requests that join
    // it go in the same batch instead of waking a thread each.
    wake = pipelines_->queue.empty();
    pipelines_->queue.push_back({std::move(s), shape, board, std::move(done), std::nullopt});
  }
  if (wake) pipelines_->ready.notify_one();
}

BoardView RedisStore::submit(const Submission& s, const BoardShape& shape) {
  std::vector<Call> calls;
  calls.push_back({s, shape, &replica_.board(s.game, s.mode), nullptr, std::nullopt});
  run_batch(calls);
  return view_or_throw(std::move(*calls[0].outcome));
}

void RedisStore::send_loop() {
  Pipelines& p = *pipelines_;
  std::vector<Call> batch;
  std::unique_lock lock(p.mutex);
  for (;;) {
    p.ready.wait(lock, [&] { return p.stopping || !p.queue.empty(); });
    if (p.queue.empty()) return;  // stopping, and everything was sent
    while (!p.queue.empty() && batch.size() < Pipelines::kMostAtOnce) {
      batch.push_back(std::move(p.queue.front()));
      p.queue.pop_front();
    }
    lock.unlock();
    run_batch(batch);
    for (Call& call : batch) call.done(std::move(*call.outcome));
    batch.clear();
    lock.lock();
  }
}

void RedisStore::run_batch(std::vector<Call>& calls) {
  // A kept connection may have broken while it waited (Redis restarted): then the calls not
  // settled yet go once more over a new one. Recording a submission twice is harmless: a
  // best already raised is not raised again, and the name is the same.
  for (int attempt = 0;; ++attempt) {
    bool reused = false;
    try {
      auto c = take(reused);
      serve(*c, calls);
      give_back(std::move(c));
      return;
    } catch (const StoreUnavailable&) {
      if (reused && attempt == 0) {
        // The kept connections likely broke together: start afresh with a new one.
        std::lock_guard lock(mutex_);
        idle_.clear();
        continue;
      }
      for (Call& call : calls) call.settle(std::current_exception());
      return;
    } catch (...) {  // a reply made no sense, or memory ran out: the connection is dropped
      for (Call& call : calls) call.settle(std::current_exception());
      return;
    }
  }
}

void RedisStore::serve(Connection& c, std::vector<Call>& calls) {
  std::vector<Call*> open;
  for (Call& call : calls) {
    if (!call.outcome) open.push_back(&call);
  }
  // Every board as Redis has it now; whatever changes nothing is answered from that.
  finish_syncs(c.redis, send_syncs(c.redis, boards_of(open)));
  std::vector<Call*> writes;
  for (Call* call : open) {
    const auto board = call->board->board();
    BoardView view;
    const Submission& s = call->submission;
    if (board->unchanged_by(s.device, s.score, s.name) && board->view(s.device, call->shape, view)) {
      call->settle(std::move(view));
    } else {
      writes.push_back(call);
    }
  }
  if (writes.empty()) return;

  std::vector<Call*> again = write(c, writes);
  if (!again.empty()) {  // the script cache was flushed
    c.sha = c.redis.load_script(kWriteScript);
    for (Call* call : write(c, again))
      call->settle(std::make_exception_ptr(std::runtime_error("store lost its script")));
  }
  for (Call* call : writes) {
    BoardView view;
    if (call->board->board()->view(call->submission.device, call->shape, view)) {
      call->settle(std::move(view));
    } else {
      call->settle(std::make_exception_ptr(std::runtime_error("player has no row on the board")));
    }
  }
}

std::vector<RedisStore::Call*> RedisStore::write(Connection& c, const std::vector<Call*>& calls) {
  // One script call per board and up to kMostPerScript submissions.
  std::vector<std::vector<Call*>> groups;
  for (ReplicaBoard* b : boards_of(calls)) {
    for (Call* call : calls) {
      if (call->board != b) continue;
      if (groups.empty() || groups.back().front()->board != b || groups.back().size() == kMostPerScript) {
        groups.emplace_back();
      }
      groups.back().push_back(call);
    }
  }
  for (const auto& group : groups) {
    const BoardKeys& k = group.front()->board->keys();
    std::vector<std::string> values;
    for (const Call* call : group) call->add_args(values);
    std::vector<std::string_view> args = {"EVALSHA", c.sha, "5",   k.rank,         k.member,
                                          k.name,    k.seq, k.log, kLeastLogLength};
    args.insert(args.end(), values.begin(), values.end());
    c.redis.send(args);
  }
  // Read behind the writes on the same connection: the boards then hold them.
  const Syncs syncs = send_syncs(c.redis, boards_of(calls));

  std::vector<Call*> again;
  for (const auto& group : groups) {
    // One group's fault is its own answer; a broken connection ends the batch.
    try {
      const Reply r = c.redis.receive();
      if (is_noscript(r.get())) {
        again.insert(again.end(), group.begin(), group.end());
        continue;
      }
      for (std::size_t i = 0; i < group.size(); ++i) integer_of(element(r.get(), i));
    } catch (const StoreUnavailable&) {
      if (c.redis.broken()) throw;
      for (Call* call : group) call->settle(std::current_exception());
    } catch (const std::runtime_error&) {
      for (Call* call : group) call->settle(std::current_exception());
    }
  }
  finish_syncs(c.redis, syncs);
  return again;
}

std::unique_ptr<RedisStore::Connection> RedisStore::take(bool& reused) {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      reused = true;
      return c;
    }
  }
  reused = false;
  return std::make_unique<Connection>(address_.host, address_.port);
}

void RedisStore::give_back(std::unique_ptr<Connection> c) {
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(c));
}

}  // namespace score_server
