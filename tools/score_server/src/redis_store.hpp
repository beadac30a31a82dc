// The store for more than one server process: every board lives in Redis, so any number of
// score servers behind a load balancer serve one board. Redis records each change with a
// Lua script (the best never lowered, the name following the latest request, the change
// appended to the board's log); every process answers from its own copy of the boards,
// brought up to date from the logs before each answer (redis_replica.hpp). See
// redis_replica.hpp for the keys. Durability comes from Redis: run it with `appendonly yes` and
// `appendfsync always` (see the README; durability_gap() tells when it is not).
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "redis_connection.hpp"
#include "redis_replica.hpp"
#include "score_store.hpp"

namespace score_server {

struct RedisAddress {
  std::string host;
  int port = 6379;
  std::string prefix = "tessera";  // of every key
};

// "redis://HOST[:PORT][/PREFIX]"; nullopt when it is not such a URL.
std::optional<RedisAddress> parse_redis_url(const std::string& url);

class RedisStore : public ScoreStore {
 public:
  // Does not connect yet: a Redis that is down at start makes requests answer 503 until it
  // is back. One connection reads the boards' logs in rounds, each round for every request
  // that came in meanwhile; `writers` more send the changes, each carrying every change
  // queued at the time in one go (pipelined).
  explicit RedisStore(RedisAddress address, int writers = 4);
  ~RedisStore() override;  // lets the requests in progress finish

  // Reads every board Redis already holds, so the first requests do not wait for that.
  // When it cannot (Redis down, a board that makes no sense), returns why; the boards are
  // then read when first asked for.
  std::optional<std::string> load_boards();

  // Why a score answered as stored could still be lost when Redis crashes, read from Redis's
  // own settings; nullopt when it cannot be (appendonly yes, appendfsync always). With
  // `everysec` Redis answers a write while the previous second's fsync is still running
  // and writes it to its file only afterwards (up to two seconds later on a busy disk): a
  // crash meanwhile loses it. Redis out of reach: says that the settings could not be read.
  std::optional<std::string> durability_gap();

  BoardView submit(const Submission& s, const BoardShape& shape) override;
  void submit_async(Submission s, BoardShape shape, Completion done) override;

 private:
  struct Connection;
  struct Call;
  struct Queue;
  std::unique_ptr<Connection> take(bool& reused);
  void give_back(std::unique_ptr<Connection> c);
  void read_loop();
  void read_round(std::unique_ptr<Connection>& c, std::vector<Call>& calls);
  void write_loop();
  void run_writes(std::vector<Call>& calls);
  std::vector<Call*> write(Connection& c, const std::vector<Call*>& calls);
  void finish(Call& call);

  RedisAddress address_;
  RedisReplica replica_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;  // the writers' connections between batches
  std::mutex in_flight_mutex_;
  std::condition_variable all_answered_;
  std::size_t in_flight_ = 0;  // calls taken and not answered yet
  // A request's way: the reader brings its board up to date and answers it, or hands it to
  // a writer, which records it in Redis and hands it back to the reader for its answer.
  std::unique_ptr<Queue> reads_, writes_;
  std::vector<std::thread> readers_, writers_;  // last: the threads use everything above
};

}  // namespace score_server
