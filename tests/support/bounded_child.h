#pragma once
// Runs a piece of a test in a child process of its own, for what could hang for good (an open
// that waits on a FIFO) or must not touch the test process (another copy of the game, a
// mount of its own): the child is killed when it outlives its time, so a hang fails the test
// instead of stalling the suite. The child runs only the calling thread; it ends with _exit.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace test {

struct ChildResult {
  bool timedOut = false;
  int exitCode = -1;  // the child's exit status, -1 when it did not exit normally
};

inline ChildResult RunInChild(const std::function<int()>& body, std::chrono::milliseconds limit) {
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) ::_exit(body());
  ChildResult r;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);  // the child we forked, by its own pid
      ::waitpid(pid, &status, 0);
      r.timedOut = true;
      return r;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  return r;
}

}  // namespace test
