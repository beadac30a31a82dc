#include "http_server.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "answer_json.hpp"
#include "cors.hpp"
#include "http_answer.hpp"
#include "proof.hpp"
#include "request_reader.hpp"
#include "worker_pool.hpp"

namespace score_server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// Each thread runs an event loop of its own with the connections it was handed: nothing is
// shared between them but the store, so no loop waits on another's lock.
struct Loop {
  asio::io_context ioc{1};  // one thread runs it (others only post to it)
  asio::executor_work_guard<asio::io_context::executor_type> busy = asio::make_work_guard(ioc);

  // From a store's thread: runs `answer` on this loop. The answers of one batch reach a
  // loop with one wake-up between them, not one each (waking a loop costs the store's
  // thread a system call, and the loop a turn of its wait).
  void deliver(std::function<void()> answer) {
    bool first = false;
    {
      std::lock_guard lock(inbox_mutex);
      first = inbox.empty();
      inbox.push_back(std::move(answer));
    }
    if (first) asio::post(ioc, [this] { take_inbox(); });
  }

 private:
  void take_inbox() {
    {
      std::lock_guard lock(inbox_mutex);
      inbox.swap(taking);
    }
    for (auto& answer : taking) answer();
    taking.clear();
  }

  std::mutex inbox_mutex;
  std::vector<std::function<void()>> inbox;   // after ioc: its sessions go before the loop
  std::vector<std::function<void()>> taking;  // the loop's own, while it answers them
};

struct HttpServer::Impl {
  Impl(ScoreStore& s, const ServerConfig& c) : store(s), config(c), loops(make_loops(c.threads)) {
    if (c.proofs && !c.verifier) {
      own_verifier = std::make_unique<WorkerPool>(c.verify_threads, static_cast<std::size_t>(c.verify_waiting));
    }
    verifier = c.proofs ? (c.verifier ? c.verifier : own_verifier.get()) : nullptr;
  }

  static std::vector<std::unique_ptr<Loop>> make_loops(int count) {
    std::vector<std::unique_ptr<Loop>> made;
    for (int i = 0; i < std::max(1, count); ++i) made.push_back(std::make_unique<Loop>());
    return made;
  }

  void accept();
  error_code drain_backlog();
  void start_session(tcp::socket socket);
  Loop& loop_of(tcp::socket& socket) {
    for (auto& loop : loops) {
      if (&loop->ioc == &socket.get_executor().context()) return *loop;
    }
    return *loops.front();  // not reached: every socket is opened on one of the loops
  }
  asio::io_context& next_loop() {
    next = (next + 1) % loops.size();
    return loops[next]->ioc;
  }

  // Store calls in progress: run() returns only when none is left, so no answer is posted
  // to a loop that is gone.
  void store_call_begins() {
    std::lock_guard lock(calls_mutex);
    ++calls;
  }
  void store_call_ends() {
    std::lock_guard lock(calls_mutex);
    if (--calls == 0) calls_done.notify_all();
  }

  ScoreStore& store;
  ServerConfig config;
  std::vector<std::unique_ptr<Loop>> loops;  // before the acceptor, which lives on the first
  std::size_t next = 0;                      // the loop the next connection goes to (used by the acceptor only)
  tcp::acceptor acceptor{loops.front()->ioc};
  asio::steady_timer accept_pause{loops.front()->ioc};
  static constexpr int kAcceptBurst = 1024;
  bool bound = false;
  std::mutex calls_mutex;
  std::condition_variable calls_done;
  int calls = 0;
  std::unique_ptr<WorkerPool> own_verifier;
  WorkerPool* verifier = nullptr;  // replays of POST /verify; none without proofs
};

namespace {

// The answer once the store is done; a proof whose seed the store found spent is refused as
// the proof service refuses (and counts) the others.
Answer stored_answer(Outcome outcome, ProofService* proofs) {
  if (const auto* error = std::get_if<std::exception_ptr>(&outcome); error && proofs) {
    try {
      std::rethrow_exception(*error);
    } catch (const SeedUsed&) {
      return proofs->refuse_spent_seed();
    } catch (...) {}
  }
  return outcome_answer(std::move(outcome));
}

// One connection: read a request, answer it, and again while it stays open. Its steps run
// one after another on the loop the connection was given.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, Loop& loop, HttpServer::Impl& server)
      : stream_(std::move(socket)), loop_(loop), server_(server) {}

  void start() { wait_for_request(); }

 private:
  // An idle kept-alive connection waits idle_seconds for the next request's first bytes;
  // from there the whole request has request_seconds, however slowly it trickles in.
  void wait_for_request() {
    reader_.next_request();
    if (reader_.buffered() > 0) {  // the next request came with the last one
      stream_.expires_after(std::chrono::seconds(server_.config.request_seconds));
      return parse();
    }
    stream_.expires_after(std::chrono::seconds(server_.config.idle_seconds));
    read_more(true);
  }

  void read_more(bool first) {
    stream_.async_read_some(reader_.space(), [self = shared_from_this(), first](error_code ec, std::size_t n) {
      if (ec) return self->close();  // hung up, timed out or reset
      self->reader_.received(n);
      if (first) self->stream_.expires_after(std::chrono::seconds(self->server_.config.request_seconds));
      self->parse();
    });
  }

  void parse() {
    switch (reader_.parse()) {
      case RequestReader::Step::need_more: return read_more(false);
      case RequestReader::Step::refused: return fail(reader_.refused_status());
      case RequestReader::Step::ready: return answer();
    }
  }

  void answer() {
    const auto& req = reader_.request();
    const auto view = [](beast::string_view s) { return std::string_view(s.data(), s.size()); };
    const int max = std::max(1, server_.config.requests_per_connection);
    keep_alive_max_ = (req.keep_alive() && ++served_ < max) ? max : 0;
    head_only_ = req.method() == http::verb::head;
    const CorsRequest cors{view(req.method_string()), view(req[http::field::origin]),
                           view(req[http::field::access_control_request_method]),
                           view(req[http::field::access_control_request_headers])};
    cors_ = cors_headers(server_.config.allow_origins, cors);
    if (is_preflight(cors)) {
      const int status = preflight_status(server_.config.allow_origins, cors);
      return respond(status == 204 ? Answer{204, {}} : error_answer(status));
    }
    const std::string_view target = view(req.target());
    if (req.method() == http::verb::post && target.substr(0, target.find('?')) == "/verify" && server_.verifier)
      return verify_elsewhere(req.body());
    auto read = route(view(req.method_string()), target, req.body());
    if (auto* ready = std::get_if<Answer>(&read)) return respond(*ready);
    Submission& s = std::get<Submission>(read);
    BoardView board;
    if (!s.proof && server_.store.answer_now(s, server_.config.shape, board)) return respond(board_answer(board));
    // A write (or a round trip to Redis) happens elsewhere; this loop serves others meanwhile.
    server_.store_call_begins();
    server_.store.submit_async(std::move(s), server_.config.shape,
                               [self = shared_from_this()](Outcome outcome) mutable {
                                 HttpServer::Impl& server = self->server_;
                                 Loop& loop = self->loop_;
                                 loop.deliver([self = std::move(self), outcome = std::move(outcome)]() mutable {
                                   self->respond(stored_answer(std::move(outcome), self->server_.config.proofs));
                                 });
                                 server.store_call_ends();  // the session is now held by the loop only
                               });
  }

  // A record is replayed on the pool, stored from there; the answer comes back to this loop,
  // which serves its other connections meanwhile.
  void verify_elsewhere(std::string body) {
    server_.store_call_begins();
    const bool queued = server_.verifier->post([self = shared_from_this(), body = std::move(body)]() mutable {
      auto result = self->server_.config.proofs->verify(body);
      if (auto* refused = std::get_if<Answer>(&result)) return self->answer_from_elsewhere(std::move(*refused));
      HttpServer::Impl& server = self->server_;
      server.store.submit_async(std::get<Submission>(std::move(result)), server.config.shape,
                                [self = std::move(self)](Outcome outcome) mutable {
                                  HttpServer::Impl& server = self->server_;
                                  Loop& loop = self->loop_;
                                  loop.deliver([self = std::move(self), outcome = std::move(outcome)]() mutable {
                                    self->respond(stored_answer(std::move(outcome), self->server_.config.proofs));
                                  });
                                  server.store_call_ends();
                                });
    });
    if (!queued) {
      server_.store_call_ends();
      respond({503, error_json("verify_busy", "too many game records are being replayed; try again later")});
    }
  }

  // From another thread: `answer` goes back to this session's loop.
  void answer_from_elsewhere(Answer answer) {
    HttpServer::Impl& server = server_;
    loop_.deliver([self = shared_from_this(), answer = std::move(answer)] { self->respond(answer); });
    server.store_call_ends();
  }

  // The proof endpoints, then the plain one (whose score counts only without --require-proof).
  std::variant<Submission, Answer> route(std::string_view method, std::string_view target, const std::string& body) {
    const std::string_view path = target.substr(0, target.find('?'));
    if (path == "/seed" || path == "/verify") {
      ProofService* proofs = server_.config.proofs;
      if (!proofs) return Answer{503, error_json("proof_unavailable", "this server issues no seeds (no secret set)")};
      if (path == "/seed") {
        if (method != "GET") return error_answer(405);
        const auto q = target.find('?');
        return proofs->issue(q == std::string_view::npos ? std::string_view() : target.substr(q + 1));
      }
      if (method != "POST") return error_answer(405);
      return proofs->verify(body);
    }
    auto read = read_request(method, target);
    if (auto* s = std::get_if<Submission>(&read); s && server_.config.require_proof) s->score = 0;
    return read;
  }

  void respond(const Answer& answer) {
    write(answer_bytes(answer, keep_alive_max_, server_.config.idle_seconds, head_only_, cors_,
                       !server_.config.allow_origins.empty()),
          keep_alive_max_ > 0);
  }

  // Answers a request that could not be read, then closes: what follows it is unknown.
  void fail(int status) { write(answer_bytes(error_answer(status), 0, 0, false), false); }

  void write(std::string bytes, bool keep_open) {
    out_ = std::move(bytes);
    stream_.expires_after(std::chrono::seconds(server_.config.request_seconds));
    asio::async_write(stream_, asio::buffer(out_), [self = shared_from_this(), keep_open](error_code ec, std::size_t) {
      if (ec || !keep_open) return self->close();
      self->wait_for_request();
    });
  }

  void close() {
    error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  Loop& loop_;
  HttpServer::Impl& server_;
  RequestReader reader_;
  std::string out_;
  std::string cors_;  // the cross-origin headers of the request being answered
  int served_ = 0;
  int keep_alive_max_ = 0;  // of the request being answered: 0 when the connection closes after it
  bool head_only_ = false;
};

}  // namespace

void HttpServer::Impl::start_session(tcp::socket socket) {
  error_code ignored;
  // Headers and body leave in one write, but a small answer must not wait for the
  // client's delayed ACK either.
  socket.set_option(tcp::no_delay(true), ignored);
  Loop& loop = loop_of(socket);
  std::make_shared<Session>(std::move(socket), loop, *this)->start();
}

// One accept per turn of the shared queue is far too slow when thousands of connections
// are busy: a new connection (every kept-alive one is replaced after its last request)
// would wait behind all their handlers, and the backlog fills. So each wake-up takes every
// connection the kernel holds, and only then waits again.
void HttpServer::Impl::accept() {
  acceptor.async_accept(next_loop(), [this](error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
    if (!ec) {
      start_session(std::move(socket));
      ec = drain_backlog();
    }
    if (ec && ec != asio::error::would_block && ec != asio::error::try_again) {
      // Out of descriptors, most likely: give connections a moment to close, then go on.
      accept_pause.expires_after(std::chrono::milliseconds(50));
      accept_pause.async_wait([this](error_code) { accept(); });
      return;
    }
    accept();
  });
}

error_code HttpServer::Impl::drain_backlog() {
  error_code ec;
  // Bounded, so a flood of connections cannot hold this thread forever.
  for (int i = 0; i < kAcceptBurst; ++i) {
    tcp::socket socket = acceptor.accept(next_loop(), ec);  // non-blocking: would_block when empty
    if (ec) return ec;
    start_session(std::move(socket));
  }
  return ec;
}

HttpServer::HttpServer(ScoreStore& store, const ServerConfig& config) : impl_(std::make_unique<Impl>(store, config)) {}

HttpServer::~HttpServer() = default;

int HttpServer::bind(int port) {
  error_code ec;
  tcp::acceptor& a = impl_->acceptor;
  const tcp::endpoint at(asio::ip::make_address_v4(kLoopback), static_cast<unsigned short>(port));
  a.open(at.protocol(), ec);
  // SO_REUSEADDR only, never SO_REUSEPORT: a second server on a port in use must fail
  // rather than split the players between two databases.
  if (!ec) a.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) a.bind(at, ec);
  if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
  if (!ec) a.non_blocking(true, ec);  // for draining the backlog; async_accept is unaffected
  if (ec) {
    a.close(ec);
    return -1;
  }
  impl_->bound = true;
  return a.local_endpoint().port();
}

bool HttpServer::run() {
  if (!impl_->bound) return false;
  impl_->accept();
  std::vector<std::thread> helpers;
  for (std::size_t i = 1; i < impl_->loops.size(); ++i) {
    helpers.emplace_back([loop = impl_->loops[i].get()] { loop->ioc.run(); });
  }
  impl_->loops.front()->ioc.run();
  for (auto& t : helpers) t.join();
  std::unique_lock lock(impl_->calls_mutex);
  impl_->calls_done.wait(lock, [this] { return impl_->calls == 0; });
  return true;
}

void HttpServer::stop() {
  for (auto& loop : impl_->loops) loop->ioc.stop();
}

}  // namespace score_server
