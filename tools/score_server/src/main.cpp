// score_server: the leaderboard server the game talks to, on 127.0.0.1.
#include <pthread.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "http_server.hpp"
#include "options.hpp"
#include "proof.hpp"
#include "redis_store.hpp"
#include "sqlite_store.hpp"

using namespace score_server;

namespace {

// Every connection is a descriptor: take all the process may have.
void raise_descriptor_limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "score_server: %s\n%s", error->c_str(), usage_text());
    return 2;
  }
  const Options options = std::get<Options>(parsed);
  if (options.help) {
    std::fputs(usage_text(), stdout);
    return 0;
  }
  raise_descriptor_limit();

  // SIGINT/SIGTERM are taken by one thread with sigwait, so the server stops cleanly and
  // closes the database; blocking them first makes every later thread inherit the mask.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  // A client that hangs up mid-answer must not end the process.
  std::signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<ScoreStore> store;
  std::string described;
  try {
    if (!options.store.empty()) {
      auto redis = std::make_unique<RedisStore>(*parse_redis_url(options.store));
      // Every board is read before the first request, not by it.
      if (const auto why = redis->load_boards()) {
        std::fprintf(stderr, "score_server: boards not read at start (%s); each is read when first asked for\n",
                     why->c_str());
      } else if (const auto gap = redis->durability_gap()) {
        std::fprintf(stderr, "score_server: warning: %s\n", gap->c_str());
      }
      store = std::move(redis);
      described = "store " + options.store;
    } else {
      const std::string db_path = options.db_path.empty() ? default_db_path() : options.db_path;
      const auto parent = std::filesystem::path(db_path).parent_path();
      if (!parent.empty()) std::filesystem::create_directories(parent);
      store = std::make_unique<SqliteStore>(db_path);
      described = "database " + db_path;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "score_server: %s\n", e.what());
    return 1;
  }

  // Proofs: the secret is a setting of the environment, never written anywhere.
  std::unique_ptr<ProofService> proofs;
  const char* secret = std::getenv(kSecretSetting);
  if (secret && std::strlen(secret) >= kMinSecretBytes) {
    std::string why;
    const std::string assets = options.rules_data.empty() ? TESSERA_ASSETS_DIR : options.rules_data;
    auto data = load_rule_data(assets, &why);
    if (!data) {
      std::fprintf(stderr, "score_server: the game's rules data cannot be read (%s)\n", why.c_str());
      return 1;
    }
    proofs = std::make_unique<ProofService>(secret, std::move(*data));
  } else if (secret) {
    std::fprintf(stderr, "score_server: %s is shorter than %zu bytes; no seeds are issued\n", kSecretSetting,
                 kMinSecretBytes);
  }
  if (options.require_proof && !proofs) {
    std::fprintf(stderr, "score_server: --require-proof needs the secret %s\n", kSecretSetting);
    return 2;
  }
  ServerConfig config{{options.top, options.around}, options.threads};
  config.proofs = proofs.get();
  config.require_proof = options.require_proof;
  config.verify_threads = options.verify_threads;
  config.allow_origins = options.allow_origins;
  HttpServer server(*store, config);
  const int port = server.bind(options.port);
  if (port < 0) {
    std::fprintf(stderr, "score_server: cannot listen on %s:%d\n", kLoopback, options.port);
    return 1;
  }
  std::printf("score_server listening on http://%s:%d (%s, top %d)\n", kLoopback, port, described.c_str(), options.top);
  std::fflush(stdout);

  std::thread([&server, stop_signals] {
    int sig = 0;
    sigwait(&stop_signals, &sig);
    server.stop();
  }).detach();

  const bool ok = server.run();
  std::printf("score_server stopped\n");
  return ok ? 0 : 1;
}
