// The HTTP face of the score server: GET /get_send_score on a loopback address.
// Event-driven: a connection costs a buffer, not a thread, while it waits, so thousands of
// kept-alive or slow connections do not hold back anybody else.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "score_store.hpp"

namespace score_server {

inline constexpr const char* kLoopback = "127.0.0.1";

class ProofService;
class WorkerPool;

struct ServerConfig {
  BoardShape shape;
  int threads = 8;  // event loops, one thread each
  // Requests one connection may carry before the server closes it.
  int requests_per_connection = 100;
  // A kept-alive connection waits this long for the next request...
  int idle_seconds = 2;
  // ...and from a request's first byte the whole request must arrive within this time,
  // however slowly it trickles in; then the connection is closed.
  int request_seconds = 10;
  // GET /seed and POST /verify (proof.hpp); null: they answer 503, no secret being set.
  ProofService* proofs = nullptr;
  // The plain GET /get_send_score then reads boards but cannot raise a best.
  bool require_proof = false;
  // POST /verify replays its record on these threads, not on an event loop; at most
  // verify_waiting records wait for one (more are answered 503 "verify_busy" at once).
  int verify_threads = 2;
  int verify_waiting = 256;
  // The pool to replay on instead (shared, or held by a test); null: the server makes its own.
  WorkerPool* verifier = nullptr;
  // Pages from these origins (cors.hpp) may read the answers; none by default.
  std::vector<std::string> allow_origins = {};
};

class HttpServer {
 public:
  HttpServer(ScoreStore& store, const ServerConfig& config);
  ~HttpServer();

  // Binds 127.0.0.1:`port` (0 picks a free port). Returns the bound port, or -1, also when
  // another socket already listens there.
  int bind(int port);
  // Serves until stop(); false when the server could not run (not bound).
  bool run();
  // From any thread, also before run() has started; run() then returns at once.
  void stop();

  struct Impl;  // the sockets and threads, in the .cpp

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace score_server
