// The HTTP face of the score server: GET /get_send_score on a loopback address.
#pragma once

#include <httplib.h>

#include <atomic>

#include "score_store.hpp"

namespace score_server {

inline constexpr const char* kLoopback = "127.0.0.1";

struct ServerConfig {
  BoardShape shape;
  int threads = 64;  // connections served at once; a kept-alive connection holds a thread
  // Requests one connection may carry before the server closes it. Stopping the server waits
  // for idle kept-alive connections to time out (2 s), so in-process tests whose clients keep
  // their connections use 1: each answer then closes its connection.
  int requests_per_connection = 100;
};

class HttpServer {
 public:
  HttpServer(ScoreStore& store, const ServerConfig& config);

  // Binds 127.0.0.1:`port` (0 picks a free port). Returns the bound port, or -1.
  int bind(int port);
  // Serves until stop(); false when the server could not run.
  bool run();
  // From any other thread, also one that races with run()'s start.
  void stop();

 private:
  void handle_submission(const httplib::Request& req, httplib::Response& res);

  ScoreStore& store_;
  ServerConfig config_;
  httplib::Server http_;
  std::atomic<bool> finished_{false};
};

}  // namespace score_server
