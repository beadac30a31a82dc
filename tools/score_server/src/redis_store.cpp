#include "redis_store.hpp"

#include <hiredis/hiredis.h>
#include <pthread.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <string_view>
#include <thread>

namespace score_server {
namespace {

// Records submissions to one board, in order. Each raises the best only when its score beats
// it (a new best is a new achievement, ranked behind everyone already on that score), keeps
// the latest name, and appends the change to the board's log under the board's next change
// number (which is also a new best's tie order): the member and the best, the name when it
// was written (an entry without one leaves the name as it was), and whether the best is
// proved when that was decided (an entry without it keeps the row's mark if the best is the
// same one, else the best is unproved).
// A proved submission first spends its seed (kept in the board's seed set until it expires);
// a seed spent before stores nothing and answers -1. A new best is proved exactly when its
// submission is; a proved score equal to an unproved best proves it (its tie order stays).
// KEYS: rank, member, name, seq, log, proved, seeds. ARGV: the least log length, the time
// (Unix seconds), then eight per submission: device, name, score; the member and best this
// process holds for the device ('' if none); what the process knows of the name: '1' it held
// that name when caught up after the request came in, '0' it held another, '?' it was not
// caught up (the script compares it); the proof's seed and expiry ('' '' when unproved).
// Returns each submission's change number, 0 where nothing changed (nothing is written then:
// a write would still go to the append-only file and to every replica), -1 for a spent seed.
// The log keeps at least as many entries as the board has players, so a process that falls
// further behind than that reads the board again instead.
constexpr const char* kWriteScript = R"lua(
local keep = math.max(tonumber(ARGV[1]), redis.call('ZCARD', KEYS[1]))
local swept = false
local function record(i)
  local device, name, score, hint, held = ARGV[i], ARGV[i + 1], tonumber(ARGV[i + 2]), ARGV[i + 3], ARGV[i + 4]
  local known, seed, expires = ARGV[i + 5], ARGV[i + 6], ARGV[i + 7]
  local proved = seed ~= ''
  if proved then
    if not swept then
      redis.call('ZREMRANGEBYSCORE', KEYS[7], '-inf', '(' .. ARGV[2])
      swept = true
    end
    if redis.call('ZADD', KEYS[7], 'NX', expires, seed) == 0 then return -1 end
  end
  local function name_differs()
    if known == '?' then return redis.call('HGET', KEYS[3], device) ~= name end
    return known ~= '1'
  end
  -- The member the process holds is tried first: while the set has it, it is the device's
  -- one member, with the best it was added with (a member's score never changes), and the
  -- member hash need not be read. For what looks like a new best, removing it is the check.
  local member, best, removed = nil, nil, false
  if hint ~= '' and string.sub(hint, 16) == device then
    if score > tonumber(held) then
      if redis.call('ZREM', KEYS[1], hint) == 1 then member, best, removed = hint, held, true end
    else
      best = redis.call('ZSCORE', KEYS[1], hint)
      if best then member = hint end
    end
  end
  if not member then
    member = redis.call('HGET', KEYS[2], device)
    best = member and redis.call('ZSCORE', KEYS[1], member)
  end
  local change, named, mark = 0, false, nil
  if not best or score > tonumber(best) then
    change = redis.call('INCR', KEYS[4])
    if member and not removed then redis.call('ZREM', KEYS[1], member) end
    if not best or name_differs() then
      redis.call('HSET', KEYS[3], device, name)
      named = true
    end
    member = string.format('%015d', 999999999999999 - change) .. device
    redis.call('ZADD', KEYS[1], ARGV[i + 2], member)
    redis.call('HSET', KEYS[2], device, member)
    best = ARGV[i + 2]
    if proved then redis.call('SADD', KEYS[6], device) else redis.call('SREM', KEYS[6], device) end
    mark = proved and '1' or '0'
  elseif proved and score == tonumber(best) and redis.call('SADD', KEYS[6], device) == 1 then
    change, mark = redis.call('INCR', KEYS[4]), '1'
    if name_differs() then
      redis.call('HSET', KEYS[3], device, name)
      named = true
    end
  elseif name_differs() then
    redis.call('HSET', KEYS[3], device, name)
    change, named = redis.call('INCR', KEYS[4]), true
  end
  if change > 0 then
    local entry = {'MAXLEN', '~', keep, string.format('%d-0', change), 'm', member, 's', best}
    if named then
      entry[#entry + 1] = 'n'
      entry[#entry + 1] = name
    end
    if mark then
      entry[#entry + 1] = 'v'
      entry[#entry + 1] = mark
    end
    local added = redis.pcall('XADD', KEYS[5], unpack(entry))
    if type(added) == 'table' and added.err then
      -- The log is out of step with the counter (edited by hand): start it again; every
      -- process then misses entries and reads the board whole.
      redis.call('DEL', KEYS[5])
      redis.call('XADD', KEYS[5], unpack(entry))
    end
  end
  return change
end
local changes = {}
for i = 3, #ARGV, 8 do changes[#changes + 1] = record(i) end
return changes
)lua";

constexpr const char* kLeastLogLength = "10000";

std::int64_t unix_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
// Submissions per script call: one call holds Redis for all of them, so not too many.
constexpr std::size_t kMostPerScript = 8;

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

// One submission on its way: to a read round when the copy says it changes nothing (and on to
// the writers if the caught-up copy then says otherwise), straight to the writers when it says
// it does.
struct RedisStore::Call {
  Submission submission;
  BoardShape shape;
  ReplicaBoard* board;
  Completion done;
  bool caught_up = false;          // its board was brought up to date after it came in
  std::optional<Outcome> outcome;  // set once settled

  // The eight arguments of this submission in the write script, held until it is sent.
  void add_args(std::vector<std::string>& out) const {
    const Submission& s = submission;
    PlayerEntry held;
    const bool known = board->board()->row(s.device, held);
    out.push_back(s.device);
    out.push_back(s.name);
    out.push_back(std::to_string(s.score));
    out.push_back(known ? member_of(s.device, held.seq) : std::string());
    out.push_back(known ? std::to_string(held.score) : std::string());
    out.push_back(!caught_up ? "?" : known && held.name == s.name ? "1" : "0");
    out.push_back(s.proof ? std::to_string(s.proof->seed) : std::string());
    out.push_back(s.proof ? std::to_string(s.proof->expires) : std::string());
  }
  void settle(Outcome o) {
    if (!outcome) outcome = std::move(o);
  }
};

// Calls waiting for a thread, and that thread's wake-up.
struct RedisStore::Queue {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<Call> calls;
  bool stopping = false;

  // Wakes a thread only for a queue that was empty: one is already on its way otherwise, and
  // what joins goes in the same batch.
  void push(Call call) {
    bool wake = false;
    {
      std::lock_guard lock(mutex);
      wake = calls.empty();
      calls.push_back(std::move(call));
    }
    if (wake) ready.notify_one();
  }
  // Up to `most` calls into `out`; false when stopping with nothing left.
  bool take(std::vector<Call>& out, std::size_t most) {
    std::unique_lock lock(mutex);
    ready.wait(lock, [&] { return stopping || !calls.empty(); });
    if (calls.empty()) return false;
    while (!calls.empty() && out.size() < most) {
      out.push_back(std::move(calls.front()));
      calls.pop_front();
    }
    return true;
  }
  void stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    ready.notify_all();
  }
};

namespace {

constexpr std::size_t kMostPerRound = 1024;  // calls answered by one catch-up round
constexpr std::size_t kReaders = 3;
constexpr std::size_t kMostPerWrite = 128;  // calls sent by one writer in one go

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

// Catch-up reads for several boards, sent together and taken back together: every reply
// first, then the boards, so that a board that needs more reads it on an idle connection.
struct Syncs {
  std::vector<ReplicaBoard*> boards;
  std::vector<std::int64_t> from;
};

Syncs send_syncs(RedisConnection& c, std::vector<ReplicaBoard*> boards) {
  Syncs s{std::move(boards), {}};
  for (ReplicaBoard* b : s.boards) s.from.push_back(b->send_sync(c));
  return s;
}

void finish_syncs(RedisConnection& c, const Syncs& s) {
  std::vector<SyncReply> replies;
  replies.reserve(s.boards.size());
  for (std::size_t i = 0; i < s.boards.size(); ++i) replies.push_back(s.boards[i]->receive_sync(c, s.from[i]));
  for (std::size_t i = 0; i < s.boards.size(); ++i) s.boards[i]->apply(c, std::move(replies[i]));
}

// Runs `step` over the calls and settles each one left open with the fault it throws. A
// connection kept from before that turns out broken (Redis restarted while it was idle) gets
// `dropped` and one more go of `step` on a new one. `step(reused)` says whether it used a kept
// connection.
template <typename Call, typename Step, typename Dropped>
void with_one_retry(const std::vector<Call*>& open, Step step, Dropped dropped) {
  for (int attempt = 0;; ++attempt) {
    bool reused = false;
    try {
      step(reused);
      return;
    } catch (const StoreUnavailable&) {
      dropped();
      if (reused && attempt == 0) continue;
      for (Call* call : open) call->settle(std::current_exception());
      return;
    } catch (...) {  // a reply made no sense, or memory ran out: the connection is dropped
      dropped();
      for (Call* call : open) call->settle(std::current_exception());
      return;
    }
  }
}

}  // namespace

RedisStore::RedisStore(RedisAddress address, int writers)
    : address_(std::move(address)),
      replica_(address_.prefix),
      reads_(std::make_unique<Queue>()),
      writes_(std::make_unique<Queue>()) {
  for (std::size_t i = 0; i < kReaders; ++i) readers_.emplace_back([this] { read_loop(); });
  for (int i = 0; i < std::max(1, writers); ++i) writers_.emplace_back([this] { write_loop(); });
}

RedisStore::~RedisStore() {
  // A call may go from a reader on to a writer: all stay until the last one was answered.
  {
    std::unique_lock lock(in_flight_mutex_);
    all_answered_.wait(lock, [this] { return in_flight_ == 0; });
  }
  reads_->stop();
  writes_->stop();
  for (auto& t : readers_) t.join();
  for (auto& t : writers_) t.join();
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

std::optional<std::string> RedisStore::durability_gap() {
  std::string file, sync;
  try {
    bool reused = false;
    auto c = take(reused);
    const auto setting = [&](std::string_view name) -> std::string {
      try {
        const Reply r = c->redis.command({"CONFIG", "GET", name});
        return std::string(text_of(element(r.get(), 1)));
      } catch (const StoreUnavailable&) {
        throw;
      } catch (const std::exception&) {
        return {};  // CONFIG refused (renamed or not allowed): the settings cannot be told
      }
    };
    file = setting("appendonly");
    sync = setting("appendfsync");
    give_back(std::move(c));
  } catch (const StoreUnavailable& e) {
    return std::string("Redis's persistence settings could not be read (") + e.what() + ")";
  }
  if (file.empty() || sync.empty()) {
    return "Redis does not tell its persistence settings (CONFIG GET refused): run it with appendonly yes and "
           "appendfsync always, or answered scores may be lost when it crashes";
  }
  if (file != "yes") return "Redis keeps no append-only file (appendonly " + file + "): a restart loses the boards";
  if (sync != "always") {
    return "Redis answers writes before they are in its append-only file (appendfsync " + sync +
           "): a crash of Redis can lose the scores of the last seconds; run it with appendfsync always";
  }
  return std::nullopt;
}

void RedisStore::submit_async(Submission s, BoardShape shape, Completion done) {
  ReplicaBoard* board = &replica_.board(s.game, s.mode);
  {
    std::lock_guard lock(in_flight_mutex_);
    ++in_flight_;
  }
  // A score above the best the copy holds is a write whatever Redis has now (a best never
  // goes down): it skips the read round, as does a proof (its seed is spent by the write).
  // The writer reads the board behind its write anyway.
  PlayerEntry held;
  const bool above = s.proof || !board->board()->row(s.device, held) || s.score > held.score;
  (above ? writes_ : reads_)->push({std::move(s), shape, board, std::move(done), false, std::nullopt});
}

BoardView RedisStore::submit(const Submission& s, const BoardShape& shape) {
  std::promise<Outcome> outcome;
  submit_async(s, shape, [&outcome](Outcome o) { outcome.set_value(std::move(o)); });
  return view_or_throw(outcome.get_future().get());
}

void RedisStore::finish(Call& call) {
  call.done(std::move(*call.outcome));
  std::lock_guard lock(in_flight_mutex_);
  if (--in_flight_ == 0) all_answered_.notify_all();
}

void RedisStore::read_loop() {
  pthread_setname_np(pthread_self(), "redis-reader");
  std::unique_ptr<Connection> c;  // the reader's own
  std::vector<Call> round;
  while (reads_->take(round, kMostPerRound)) {
    read_round(c, round);
    for (Call& call : round) {
      if (call.outcome) {
        finish(call);
      } else {
        writes_->push(std::move(call));
      }
    }
    round.clear();
  }
}

void RedisStore::read_round(std::unique_ptr<Connection>& c, std::vector<Call>& calls) {
  std::vector<Call*> open;
  for (Call& call : calls) open.push_back(&call);
  // Every board as Redis has it now: each of these calls came in before.
  bool synced = false;
  with_one_retry(
      open,
      [&](bool& reused) {
        reused = c != nullptr;
        if (!c) c = std::make_unique<Connection>(address_.host, address_.port);
        finish_syncs(c->redis, send_syncs(c->redis, boards_of(open)));
        synced = true;
      },
      [&] { c.reset(); });
  if (!synced) return;
  for (Call* call : open) {
    call->caught_up = true;
    auto board = call->board->board();
    const Submission& s = call->submission;
    // What changes nothing is answered from the board; the rest goes to the writers. The
    // view itself is read by whoever takes the answer.
    if (board->unchanged_by(s.device, s.score, s.name)) {
      call->settle(ViewToRead{std::move(board), s.device, call->shape});
    }
  }
}

void RedisStore::write_loop() {
  pthread_setname_np(pthread_self(), "redis-writer");
  std::vector<Call> batch;
  while (writes_->take(batch, kMostPerWrite)) {
    run_writes(batch);
    for (Call& call : batch) finish(call);
    batch.clear();
  }
}

void RedisStore::run_writes(std::vector<Call>& calls) {
  // A kept connection may have broken while it waited (Redis restarted): then the calls go
  // once more over a new one. Recording a submission twice is harmless: a best already
  // raised is not raised again, and the name is the same.
  std::vector<Call*> open;
  for (Call& call : calls) open.push_back(&call);
  with_one_retry(
      open,
      [&](bool& reused) {
        auto c = take(reused);
        std::vector<Call*> again = write(*c, open);
        if (!again.empty()) {  // the script cache was flushed
          c->sha = c->redis.load_script(kWriteScript);
          for (Call* call : write(*c, again)) {
            call->settle(std::make_exception_ptr(std::runtime_error("store lost its script")));
          }
        }
        give_back(std::move(c));
      },
      [&] {
        // The kept connections likely broke together: the next take starts afresh.
        std::lock_guard lock(mutex_);
        idle_.clear();
      });
}

std::vector<RedisStore::Call*> RedisStore::write(Connection& c, const std::vector<Call*>& calls) {
  // One script call per board and up to kMostPerScript submissions.
  std::vector<std::vector<Call*>> groups;
  for (ReplicaBoard* b : boards_of(calls)) {
    for (Call* call : calls) {
      if (call->board != b || call->outcome) continue;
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
    const std::string now = std::to_string(unix_seconds());
    std::vector<std::string_view> args = {"EVALSHA", c.sha, "7",      k.rank,  k.member,        k.name,
                                          k.seq,     k.log, k.proved, k.seeds, kLeastLogLength, now};
    args.insert(args.end(), values.begin(), values.end());
    c.redis.send(args);
  }
  // Read behind the writes on the same connection (their replies come in the same go): the
  // boards then hold them.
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
      for (std::size_t i = 0; i < group.size(); ++i) {
        if (integer_of(element(r.get(), i)) < 0) group[i]->settle(std::make_exception_ptr(SeedUsed()));
      }
    } catch (const StoreUnavailable&) {
      if (c.redis.broken()) throw;
      for (Call* call : group) call->settle(std::current_exception());
    } catch (const std::runtime_error&) {
      for (Call* call : group) call->settle(std::current_exception());
    }
  }
  finish_syncs(c.redis, syncs);
  for (Call* call : calls) {
    if (std::find(again.begin(), again.end(), call) != again.end()) continue;
    call->settle(ViewToRead{call->board->board(), call->submission.device, call->shape});
  }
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
