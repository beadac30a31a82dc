#pragma once
// The real program as a child process driven on its standard input (`--script -`): lines go
// in, `dump -` answers come back as parsed JSON. Killed (SIGKILL, by its own pid) when the
// object goes, or earlier with Kill().
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"

namespace test {

class GameChild {
 public:
  // `options` come before the script and data options (e.g. {"--headless"}); `env` are
  // NAME=VALUE pairs added to the child's environment. Past the first-run tutorial, so the
  // menu offers every mode.
  GameChild(const std::filesystem::path& binary, const std::filesystem::path& dataDir, const std::filesystem::path& log,
            const std::vector<std::string>& options, const std::vector<std::string>& env = {}) {
    int in[2], out[2];
    if (::pipe(in) != 0) return;
    if (::pipe(out) != 0) {
      ::close(in[0]), ::close(in[1]);
      return;
    }
    std::vector<std::string> args{binary.string()};
    args.insert(args.end(), options.begin(), options.end());
    for (const char* a : {"--script", "-", "--data-dir"}) args.emplace_back(a);
    args.push_back(dataDir.string());
    args.emplace_back("--pref");
    args.emplace_back("typed:BlockVartelblock_vartel_help=int:4");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (err >= 0) ::dup2(err, 2);
      ::close(in[1]);
      ::close(out[0]);
      for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~GameChild() {
    Kill();
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
  }
  GameChild(const GameChild&) = delete;
  GameChild& operator=(const GameChild&) = delete;

  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  void Send(const std::string& lines) {
    if (in_ >= 0 && ::write(in_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) {
      ::close(in_);
      in_ = -1;
    }
  }
  // Sends the lines and a `dump -`, and reads the dump's line (nothing after `seconds` or at
  // the end of the output).
  std::optional<eng::Json> Dump(const std::string& lines = {}, int seconds = 60) {
    Send(lines + "dump -\n");
    for (;;) {
      const size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        const std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        if (!line.empty() && line[0] == '{') return eng::Json::Parse(line);
        continue;
      }
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, seconds * 1000) <= 0) return std::nullopt;
      char chunk[65536];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);  // the child this object started, by its pid
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffer_;
};

}  // namespace test
