// Programs the tests start themselves (redis-server, score_server), each ended by its PID.
#pragma once

#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace score_server::testing {

// A loopback port nobody listened on a moment ago.
inline int free_loopback_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  int port = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  ::close(fd);
  return port;
}

inline bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// True once Redis on `port` answers PING with PONG: listening is not enough, as it
// answers LOADING while it replays its append-only file.
inline bool redis_ready(int port) {
  timeval tv{1, 0};
  redisContext* c = redisConnectWithTimeout("127.0.0.1", port, tv);
  bool ok = false;
  if (c && !c->err) {
    auto* r = static_cast<redisReply*>(redisCommand(c, "PING"));
    ok = r && r->type == REDIS_REPLY_STATUS && std::string(r->str, r->len) == "PONG";
    if (r) freeReplyObject(r);
  }
  if (c) redisFree(c);
  return ok;
}

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A child with stdout and stderr in files; killed (SIGKILL unless stopped before) and reaped
// when this object goes.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& out,
               const std::filesystem::path& err) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      // A test that crashes takes its children with it, rather than leaving them running.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      const int in = ::open("/dev/null", O_RDONLY);
      const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || o < 0 || e < 0) ::_exit(127);
      ::dup2(in, 0), ::dup2(o, 1), ::dup2(e, 2);
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
  }
  ~ChildProcess() { stop(SIGKILL); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Signals the child and waits for it; its exit status, or -1.
  int stop(int sig = SIGTERM) {
    if (pid_ <= 0) return status_;
    ::kill(pid_, sig);
    return wait();
  }

  // Waits for the child to end by itself; false when it is still running after `limit`.
  bool exited_within(std::chrono::milliseconds limit) {
    return wait_until([this] { return reap(WNOHANG); }, limit);
  }
  int exit_status() const { return status_; }

 private:
  int wait() {
    reap(0);
    return status_;
  }
  bool reap(int flags) {
    if (pid_ <= 0) return true;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, flags);
    if (r == 0) return false;
    status_ = r == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    return true;
  }

  pid_t pid_ = -1;
  int status_ = -1;
};

// A redis-server of the test's own on a free loopback port, its data in `dir` (removed when
// this object goes), with the durability the score server asks for (appendonly yes,
// appendfsync always); `settings` are more "--name value" pairs, which override those.
class RedisProcess {
 public:
  explicit RedisProcess(std::filesystem::path dir, int port = 0, std::vector<std::string> settings = {})
      : dir_(std::move(dir)), port_(port), fixed_port_(port != 0), settings_(std::move(settings)) {
    std::filesystem::create_directories(dir_);
    start();
  }

  // Starts it (again, after kill(): same port, same folder, so the same data).
  void start() {
    for (int attempt = 0; attempt < 5 && !process_; ++attempt) {
      if (!fixed_port_) port_ = free_loopback_port();
      std::vector<std::string> argv{"redis-server",
                                    "--port",
                                    std::to_string(port_),
                                    "--bind",
                                    "127.0.0.1",
                                    "--dir",
                                    dir_.string(),
                                    "--appendonly",
                                    "yes",
                                    "--appendfsync",
                                    "always",
                                    "--save",
                                    "",
                                    "--daemonize",
                                    "no"};
      argv.insert(argv.end(), settings_.begin(), settings_.end());
      auto p = std::make_unique<ChildProcess>(argv, dir_ / "redis.out", dir_ / "redis.err");
      if (p->started() && wait_until([&] { return redis_ready(port_); }, std::chrono::milliseconds(5000))) {
        process_ = std::move(p);
      }
    }
    fixed_port_ = true;  // from now on it is this port
  }

  // Ends the server (SIGKILL) and removes its folder.
  ~RedisProcess() {
    process_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  bool running() const { return process_ != nullptr; }
  int port() const { return port_; }
  std::string url(const std::string& prefix) const {
    return "redis://127.0.0.1:" + std::to_string(port_) + "/" + prefix;
  }
  void kill() { process_.reset(); }  // SIGKILL: what a crash leaves behind
  pid_t pid() const { return process_ ? process_->pid() : -1; }
  std::string log() const { return read_file(dir_ / "redis.out"); }

 private:
  std::filesystem::path dir_;
  int port_;
  bool fixed_port_;
  std::vector<std::string> settings_;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace score_server::testing
