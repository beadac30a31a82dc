// Verified submissions per second through a running score server: seeds asked for over HTTP,
// a game of PLACEMENTS placements played from each (the rules library's bot), then every record
// sent as POST /verify over CONNECTIONS connections at once. Reports the proofs answered 200 per
// second of wall time (the server's replay, its store's write and the HTTP layer; pin the server
// with taskset to read it per core).
//   score_verify_load PORT [GAMES=2000] [PLACEMENTS=100] [CONNECTIONS=8]
// Talks to 127.0.0.1 only.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "http_server.hpp"
#include "proof.hpp"
#include "rules/game.h"
#include "rules/game_record.h"
#include "rules/sample_game.h"

using namespace score_server;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: score_verify_load PORT [GAMES] [PLACEMENTS] [CONNECTIONS]\n");
    return 2;
  }
  const int port = std::atoi(argv[1]);
  const int games = argc > 2 ? std::atoi(argv[2]) : 2000;
  const int placements = argc > 3 ? std::atoi(argv[3]) : 100;
  const int connections = argc > 4 ? std::atoi(argv[4]) : 8;
  std::string why;
  const auto data = load_rule_data(TESSERA_SOURCE_ASSETS, &why);
  if (!data) {
    std::fprintf(stderr, "rules data: %s\n", why.c_str());
    return 1;
  }
  std::vector<std::string> bodies;
  {
    httplib::Client c(kLoopback, port);
    for (int i = 0; i < games; ++i) {
      auto res = c.Get("/seed?mode=8");
      if (!res || res->status != 200) {
        std::fprintf(stderr, "no seed from 127.0.0.1:%d\n", port);
        return 1;
      }
      const auto j = nlohmann::json::parse(res->body);
      const auto record = rules::SampleGame(rules::Mode::Classic, std::stoull(j.at("value").get<std::string>()),
                                            placements, *data);
      bodies.push_back(nlohmann::json{{"seed", j.at("seed")},
                                      {"record", record.ToText()},
                                      {"game", "tessera_classic"},
                                      {"mode", "Normal"},
                                      {"name", "Bench"},
                                      {"device", "bench-" + std::to_string(i)}}
                           .dump());
    }
  }
  std::atomic<int> next{0}, ok{0}, busy{0}, other{0};
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int t = 0; t < connections; ++t) {
    threads.emplace_back([&] {
      httplib::Client c(kLoopback, port);
      c.set_read_timeout(30);
      for (int i = next++; i < games; i = next++) {
        auto res = c.Post("/verify", bodies[i], "application/json");
        if (res && res->status == 200) {
          ++ok;
        } else if (res && res->status == 503) {
          ++busy;
        } else {
          ++other;
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "%d proofs of %d placements over %d connections: %d proved, %d busy, %d other in %.2f s: %.0f verified/s\n",
      games, placements, connections, ok.load(), busy.load(), other.load(), seconds, ok.load() / seconds);
  return other.load() == 0 ? 0 : 1;
}
