#include "http_server.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "answer_json.hpp"
#include "query_string.hpp"

namespace score_server {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

struct StatusText {
  int status;
  const char* code;
  const char* message;
};

// Failures the HTTP layer produces itself, by status.
constexpr StatusText kStatusTexts[] = {
    {400, "bad_request", "malformed request"},
    {404, "not_found", "no such path; use GET /get_send_score"},
    {405, "method_not_allowed", "method not allowed"},
    {408, "timeout", "request timed out"},
    {413, "payload_too_large", "request too large"},
    {414, "uri_too_long", "request line too long"},
    {500, "server_error", "internal error"},
};

StatusText status_text(int status) {
  for (const auto& t : kStatusTexts) {
    if (t.status == status) return t;
  }
  return {status, status >= 500 ? "server_error" : "error", "request failed"};
}

}  // namespace

HttpServer::HttpServer(ScoreStore& store, const ServerConfig& config)
    : store_(store), config_(config) {
  // The HTTP library writes with plain send(): a client that hangs up mid-answer would
  // otherwise end the whole process with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  const auto threads = static_cast<std::size_t>(config_.threads);
  http_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // Headers and body go out in separate writes; without this, Nagle's algorithm holds the
  // body back for the client's delayed ACK, some 40 ms per answer.
  http_.set_tcp_nodelay(true);
  http_.set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, config_.requests_per_connection)));
  // Short idle time: an idle kept-alive connection occupies a worker thread. The same time
  // bounds the wait for a new connection's first request, so it must not be cut to 0.
  http_.set_keep_alive_timeout(2);
  http_.set_read_timeout(5);
  http_.set_write_timeout(5);
  http_.set_payload_max_length(4096);
  http_.set_default_headers({{"Cache-Control", "no-store"}});

  http_.Get("/get_send_score", [this](const httplib::Request& req, httplib::Response& res) {
    handle_submission(req, res);
  });
  // Every failure the HTTP layer produces itself (unknown path, malformed request) also
  // answers JSON, so a client only ever has to read one kind of body.
  http_.set_error_handler(httplib::Server::HandlerWithResponse(
      [](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    const StatusText text = status_text(res.status);
    res.set_content(error_json(text.code, text.message), kJson);
    return httplib::Server::HandlerResponse::Handled;
  }));
  http_.set_exception_handler(
      [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(error_json("server_error", "internal error"), kJson);
      });
}

void HttpServer::handle_submission(const httplib::Request& req, httplib::Response& res) {
  const auto params = parse_query(query_of(req.target));
  if (!params) {
    res.status = 400;
    res.set_content(error_json("bad_request", "malformed %-escape in the query"), kJson);
    return;
  }
  const auto parsed = parse_submission(*params);
  if (const auto* bad = std::get_if<RequestError>(&parsed)) {
    res.status = 400;
    res.set_content(error_json("bad_request", bad->message, bad->param), kJson);
    return;
  }
  try {
    const BoardView view = store_.submit(std::get<Submission>(parsed), config_.shape);
    res.set_content(leaderboard_json(view), kJson);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "score_server: could not store a score: %s\n", e.what());
    res.status = 500;
    res.set_content(error_json("server_error", "the score could not be stored"), kJson);
  }
}

int HttpServer::bind(int port) {
  if (port == 0) return http_.bind_to_any_port(kLoopback);
  return http_.bind_to_port(kLoopback, port) ? port : -1;
}

bool HttpServer::run() {
  const bool ok = http_.listen_after_bind();
  finished_ = true;
  return ok;
}

void HttpServer::stop() {
  // httplib ignores stop() until its accept loop runs; wait (bounded) for that moment.
  for (int i = 0; i < 5000 && !http_.is_running() && !finished_; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  http_.stop();
}

}  // namespace score_server
