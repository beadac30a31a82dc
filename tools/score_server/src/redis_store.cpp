#include "redis_store.hpp"

#include <hiredis/hiredis.h>
#include <sys/time.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <numeric>
#include <string_view>
#include <thread>

namespace score_server {
namespace {

constexpr timeval kConnectTimeout{1, 0};
constexpr timeval kCommandTimeout{2, 0};

// Records the submission and reads the player's view, atomically.
// KEYS: rank, member, name, seq. ARGV: device, name, score, top, around.
// Returns {best, position, top rows, first around rank, around rows}, rows as flat
// name, score pairs in rank order; a row's score is the text Redis gave it.
// Redis's own thread runs this for every request, so it keeps its calls few: one HMGET for
// the names of both lists, and the player's stored name read from that same HMGET (the
// player is always among its own neighbours) rather than with a call of its own.
constexpr const char* kSubmitScript = R"lua(
local device, name, score = ARGV[1], ARGV[2], tonumber(ARGV[3])
local member = redis.call('HGET', KEYS[2], device)
local best = member and tonumber(redis.call('ZSCORE', KEYS[1], member))
if not best or score > best then
  -- A new best is a new achievement: it ranks behind everyone already on that score.
  local seq = redis.call('INCR', KEYS[4])
  if member then redis.call('ZREM', KEYS[1], member) end
  member = string.format('%015d', 999999999999999 - seq) .. device
  redis.call('ZADD', KEYS[1], score, member)
  redis.call('HSET', KEYS[2], device, member)
  best = score
end
local rank = redis.call('ZREVRANK', KEYS[1], member)
local around = tonumber(ARGV[5])
local first = math.max(0, rank - around)
local last_top = tonumber(ARGV[4]) - 1
local top = last_top >= 0 and redis.call('ZREVRANGE', KEYS[1], 0, last_top, 'WITHSCORES') or {}
local near = redis.call('ZREVRANGE', KEYS[1], first, rank + around, 'WITHSCORES')
local devices = {}
for i = 1, #top, 2 do devices[#devices + 1] = string.sub(top[i], 16) end
for i = 1, #near, 2 do devices[#devices + 1] = string.sub(near[i], 16) end
local names = redis.call('HMGET', KEYS[3], unpack(devices))
-- Most requests bring the name already stored: writing it again would still be a write,
-- logged to the append-only file and sent to every replica.
local stored = names[#top / 2 + rank - first + 1]
if stored ~= name then
  redis.call('HSET', KEYS[3], device, name)
  for i = 1, #devices do
    if devices[i] == device then names[i] = name end
  end
end
local function rows(list, offset)
  local out = {}
  for i = 1, #list, 2 do
    out[#out + 1] = names[offset + (i + 1) / 2] or ''
    out[#out + 1] = list[i + 1]
  end
  return out
end
return {best, rank + 1, rows(top, 0), first + 1, rows(near, #top / 2)}
)lua";

// Error replies that mean "not now" rather than "never".
constexpr std::string_view kTransientErrors[] = {"LOADING", "BUSY",     "MISCONF",     "READONLY",
                                                 "OOM",     "TRYAGAIN", "CLUSTERDOWN", "MASTERDOWN"};

struct ReplyDeleter {
  void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

std::int64_t int_of(const redisReply* r) {
  if (r->type == REDIS_REPLY_INTEGER) return r->integer;
  throw std::runtime_error("unexpected answer from the store's script");
}

// A row's score as Redis wrote it for the sorted set: a whole number within the score range.
std::int64_t score_of(const redisReply* r) {
  if (r->type == REDIS_REPLY_STRING) {
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(r->str, r->str + r->len, n);
    if (ec == std::errc() && end == r->str + r->len) return n;
  }
  throw std::runtime_error("unexpected score from the store's script");
}

std::vector<RankedEntry> rows_of(const redisReply* r, std::int64_t first_rank) {
  if (r->type != REDIS_REPLY_ARRAY || r->elements % 2 != 0) {
    throw std::runtime_error("unexpected rows from the store's script");
  }
  std::vector<RankedEntry> out;
  out.reserve(r->elements / 2);
  for (std::size_t i = 0; i < r->elements; i += 2) {
    const redisReply* name = r->element[i];
    if (name->type != REDIS_REPLY_STRING) throw std::runtime_error("unexpected name row");
    out.push_back({std::string(name->str, name->len), score_of(r->element[i + 1]),
                   first_rank + static_cast<std::int64_t>(i / 2)});
  }
  return out;
}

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

// One connection with the script loaded on it.
struct RedisStore::Connection {
  ~Connection() {
    if (ctx) redisFree(ctx);
  }

  // Runs a command; throws StoreUnavailable when the connection fails (it is then broken
  // for good) or Redis is busy, runtime_error on any other error reply.
  Reply command(const std::vector<std::string_view>& args) {
    send(args);
    return receive();
  }

  // Queues a command without waiting for its reply: several go out in one write, and Redis
  // reads them in one go too.
  void send(const std::vector<std::string_view>& args) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lens;
    for (const auto a : args) {
      argv.push_back(a.data());
      lens.push_back(a.size());
    }
    if (redisAppendCommandArgv(ctx, static_cast<int>(argv.size()), argv.data(), lens.data()) != REDIS_OK) {
      broken = true;
      throw StoreUnavailable(ctx->errstr[0] ? ctx->errstr : "connection lost");
    }
  }

  // The reply to the oldest command sent, checked as command() says. A NOSCRIPT error is
  // handed back: the caller loads the script again.
  Reply receive() {
    void* raw = nullptr;
    if (redisGetReply(ctx, &raw) != REDIS_OK || !raw) {
      broken = true;
      throw StoreUnavailable(ctx->errstr[0] ? ctx->errstr : "connection lost");
    }
    Reply r(static_cast<redisReply*>(raw));
    if (r->type == REDIS_REPLY_ERROR) {
      const std::string_view text(r->str, r->len);
      for (const auto prefix : kTransientErrors) {
        if (text.substr(0, prefix.size()) == prefix) throw StoreUnavailable(std::string(text));
      }
      if (text.substr(0, 8) == "NOSCRIPT") return r;
      throw std::runtime_error("store error: " + std::string(text));
    }
    return r;
  }

  void load_script() {
    Reply r = command({"SCRIPT", "LOAD", kSubmitScript});
    if (r->type != REDIS_REPLY_STRING) throw std::runtime_error("store did not load the script");
    sha.assign(r->str, r->len);
  }

  redisContext* ctx = nullptr;
  std::string sha;
  bool broken = false;
};

// The script's keys and arguments for one submission.
struct RedisStore::Call {
  Call(const std::string& prefix, const Submission& s, const BoardShape& shape) : submission(s) {
    const std::string board = prefix + ":{" + s.game + "|" + s.mode + "}:";
    keys[0] = board + "rank";
    keys[1] = board + "member";
    keys[2] = board + "name";
    keys[3] = board + "seq";
    score = std::to_string(s.score);
    top = std::to_string(shape.top);
    around = std::to_string(shape.around);
  }
  std::vector<std::string_view> args(const Connection& c) const {
    return {"EVALSHA",         c.sha,           "4",   keys[0], keys[1], keys[2], keys[3],
            submission.device, submission.name, score, top,     around};
  }

  const Submission& submission;
  std::string keys[4];
  std::string score, top, around;
};

// Submissions waiting for Redis, and the threads that send them: each takes every
// submission queued (up to a limit) and sends them over its connection in one go.
struct RedisStore::Pipelines {
  struct Pending {
    Submission submission;
    BoardShape shape;
    Completion done;
  };
  static constexpr std::size_t kMostAtOnce = 128;

  std::mutex mutex;
  std::condition_variable ready;
  std::deque<Pending> queue;
  bool stopping = false;
  std::vector<std::thread> threads;
};

RedisStore::RedisStore(RedisAddress address, int connections)
    : address_(std::move(address)), pipelines_(std::make_unique<Pipelines>()) {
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

void RedisStore::submit_async(Submission s, BoardShape shape, Completion done) {
  {
    std::lock_guard lock(pipelines_->mutex);
    pipelines_->queue.push_back({std::move(s), shape, std::move(done)});
  }
  pipelines_->ready.notify_one();
}

void RedisStore::send_loop() {
  Pipelines& p = *pipelines_;
  std::vector<Pipelines::Pending> batch;
  std::unique_lock lock(p.mutex);
  for (;;) {
    p.ready.wait(lock, [&] { return p.stopping || !p.queue.empty(); });
    if (p.queue.empty()) return;  // stopping, and everything was sent
    while (!p.queue.empty() && batch.size() < Pipelines::kMostAtOnce) {
      batch.push_back(std::move(p.queue.front()));
      p.queue.pop_front();
    }
    lock.unlock();
    std::vector<Call> calls;
    calls.reserve(batch.size());
    for (const auto& b : batch) calls.emplace_back(address_.prefix, b.submission, b.shape);
    std::vector<Outcome> outcomes(batch.size());
    run_batch(calls, outcomes);
    for (std::size_t i = 0; i < batch.size(); ++i) batch[i].done(std::move(outcomes[i]));
    batch.clear();
    lock.lock();
  }
}

void RedisStore::run_batch(const std::vector<Call>& calls, std::vector<Outcome>& outcomes) {
  std::vector<std::size_t> todo(calls.size());
  std::iota(todo.begin(), todo.end(), std::size_t{0});
  // A kept connection may have broken while it waited (Redis restarted): then the calls that
  // had no reply yet go once more over a new one. Running the script twice is harmless: a
  // best it already raised is not raised again, and the name is the same.
  for (int attempt = 0; !todo.empty(); ++attempt) {
    bool reused = false;
    std::size_t k = 0;               // replies read so far
    std::vector<std::size_t> again;  // calls to run once more: the script had to be loaded
    std::size_t j = 0;               // of those, run so far
    const auto rest = [&] {
      std::vector<std::size_t> left(todo.begin() + static_cast<std::ptrdiff_t>(k), todo.end());
      left.insert(left.end(), again.begin() + static_cast<std::ptrdiff_t>(j), again.end());
      return left;
    };
    try {
      auto c = take(reused);
      for (const std::size_t i : todo) c->send(calls[i].args(*c));
      // One call's fault is its own answer; a broken connection ends the batch.
      const auto settle = [&](std::size_t i, const auto& get) {
        try {
          outcomes[i] = get();
        } catch (const StoreUnavailable&) {
          if (c->broken) throw;
          outcomes[i] = std::current_exception();
        } catch (...) {
          outcomes[i] = std::current_exception();
        }
      };
      for (; k < todo.size(); ++k) {
        const std::size_t i = todo[k];
        settle(i, [&]() -> Outcome {
          Reply r = c->receive();
          if (r->type != REDIS_REPLY_ERROR) return view_of(r.get());
          again.push_back(i);  // NOSCRIPT: the script cache was flushed
          return std::make_exception_ptr(std::runtime_error("store lost its script"));
        });
      }
      for (; j < again.size(); ++j) settle(again[j], [&]() -> Outcome { return run_script(*c, calls[again[j]]); });
      give_back(std::move(c));
      return;
    } catch (const StoreUnavailable&) {
      std::vector<std::size_t> left = rest();
      if (!reused || attempt > 0) {
        for (const std::size_t i : left) outcomes[i] = std::current_exception();
        return;
      }
      todo = std::move(left);
      // The kept connections likely broke together: start afresh with a new one.
      std::lock_guard lock(mutex_);
      idle_.clear();
    } catch (...) {  // the script could not be loaded, or memory ran out
      for (const std::size_t i : rest()) outcomes[i] = std::current_exception();
      return;
    }
  }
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
  auto c = std::make_unique<Connection>();
  c->ctx = redisConnectWithTimeout(address_.host.c_str(), address_.port, kConnectTimeout);
  if (!c->ctx || c->ctx->err) {
    throw StoreUnavailable(c->ctx ? c->ctx->errstr : "cannot allocate a connection");
  }
  redisSetTimeout(c->ctx, kCommandTimeout);
  c->load_script();
  return c;
}

void RedisStore::give_back(std::unique_ptr<Connection> c) {
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(c));
}

BoardView RedisStore::submit(const Submission& s, const BoardShape& shape) {
  std::vector<Call> calls;
  calls.emplace_back(address_.prefix, s, shape);
  std::vector<Outcome> outcomes(1);
  run_batch(calls, outcomes);
  return view_or_throw(std::move(outcomes[0]));
}

BoardView RedisStore::run_script(Connection& c, const Call& call) {
  Reply r = c.command(call.args(c));
  if (r->type == REDIS_REPLY_ERROR) {  // NOSCRIPT: the script cache was flushed
    c.load_script();
    r = c.command(call.args(c));
    if (r->type == REDIS_REPLY_ERROR) throw std::runtime_error("store lost its script");
  }
  return view_of(r.get());
}

BoardView RedisStore::view_of(const redisReply* r) {
  if (r->type != REDIS_REPLY_ARRAY || r->elements != 5) {
    throw std::runtime_error("unexpected answer from the store's script");
  }
  BoardView view;
  view.best = int_of(r->element[0]);
  view.position = int_of(r->element[1]);
  view.top = rows_of(r->element[2], 1);
  view.around = rows_of(r->element[4], int_of(r->element[3]));
  return view;
}

}  // namespace score_server
