// Fills a store with N players before a load run, far faster than N requests would:
//   score_seed --players N (--db FILE | --store redis://127.0.0.1:PORT[/PREFIX])
// Player p is device "bench-p", named "Player p", with the score (p * 7919) % 100000, the
// same devices the wrk script sends for.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "redis_store.hpp"
#include "schema.hpp"
#include "sqlite.hpp"

using namespace score_server;

namespace {

std::int64_t score_of(std::int64_t p) { return (p * 7919) % 100000; }

// Rows straight into the table in one transaction, as the server's writer would make them.
void seed_sqlite(const std::string& path, std::int64_t players) {
  Database db(path);
  apply_schema(db);
  db.exec("BEGIN");
  Statement insert(db,
                   "INSERT OR REPLACE INTO scores (game, mode, device, name, score, achieved_seq,"
                   " achieved_at, updated_at) VALUES ('tessera_classic', 'Normal', ?1, ?2, ?3,"
                   " ?4, 0, 0)");
  for (std::int64_t p = 1; p <= players; ++p) {
    StatementRun run(insert);
    run->bind(1, "bench-" + std::to_string(p)).bind(2, "Player " + std::to_string(p));
    run->bind(3, score_of(p)).bind(4, p);
    run->step();
  }
  Statement counter(db, "UPDATE counters SET value = ?1 WHERE name = 'achievement'");
  StatementRun(counter)->bind(1, players).step();
  db.exec("COMMIT");
}

// Through the store itself, from a few threads.
void seed_redis(const std::string& url, std::int64_t players) {
  const auto address = parse_redis_url(url);
  if (!address) throw std::runtime_error("not a redis:// URL: " + url);
  RedisStore store(*address);
  std::atomic<std::int64_t> next{1};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (std::int64_t p = next++; p <= players; p = next++) {
        Submission s{"tessera_classic", "Normal", "Player " + std::to_string(p), "bench-" + std::to_string(p),
                     score_of(p)};
        store.submit(s, BoardShape{1, 0});
      }
    });
  }
  for (auto& t : threads) t.join();
}

}  // namespace

int main(int argc, char** argv) {
  std::int64_t players = 0;
  std::string db, store;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--players") players = std::atoll(argv[i + 1]);
    if (flag == "--db") db = argv[i + 1];
    if (flag == "--store") store = argv[i + 1];
  }
  if (players <= 0 || db.empty() == store.empty()) {
    std::fprintf(stderr, "usage: score_seed --players N (--db FILE | --store URL)\n");
    return 2;
  }
  try {
    if (!db.empty()) {
      seed_sqlite(db, players);
    } else {
      seed_redis(store, players);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "score_seed: %s\n", e.what());
    return 1;
  }
  std::printf("seeded %lld players\n", static_cast<long long>(players));
  return 0;
}
