// The store for more than one server process: every board lives in Redis, so any number of
// score servers behind a load balancer serve one board. A single Lua script per request
// records the score and reads the view atomically, in one round trip.
//
// Keys of a board (game G, mode M, prefix P), all with the hash tag {G|M} so a Redis Cluster
// keeps a board on one node:
//   P:{G|M}:rank    sorted set: member = tie order (15 digits) + device, score = best
//   P:{G|M}:member  hash: device -> its member in the sorted set
//   P:{G|M}:name    hash: device -> latest name
//   P:{G|M}:seq     counter of achievements, for the tie order
// Durability comes from Redis: run it with `appendonly yes` (see the README).
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "score_store.hpp"

struct redisContext;
struct redisReply;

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
  // is back. submit_async() sends the requests over `connections` connections of its own,
  // each carrying every request queued at the time in one go (pipelined).
  explicit RedisStore(RedisAddress address, int connections = 4);
  ~RedisStore() override;  // lets the requests in progress finish

  BoardView submit(const Submission& s, const BoardShape& shape) override;
  void submit_async(Submission s, BoardShape shape, Completion done) override;

 private:
  struct Connection;
  struct Call;
  struct Pipelines;
  std::unique_ptr<Connection> take(bool& reused);
  BoardView run_script(Connection& c, const Call& call);
  static BoardView view_of(const redisReply* r);
  void give_back(std::unique_ptr<Connection> c);
  void send_loop();
  void run_batch(const std::vector<Call>& calls, std::vector<Outcome>& outcomes);

  RedisAddress address_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;  // one per thread that used the store
  std::unique_ptr<Pipelines> pipelines_;           // last: its threads use everything above
};

}  // namespace score_server
