// The automation script runner (--script FILE, or "-" for standard input). Each frame it plays
// the queued virtual input (one event per frame, waits on the real clock, which is virtual on
// the headless backend) and, when the queue is empty, reads further lines.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/automation_queue.h"
#include "engine/engine.h"
#include "engine/frame_steps.h"
#include "engine/runtime.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace eng::script {
namespace {
using automation::Action;
using automation::Queue;

struct State {
  bool open = false;
  bool fromStdin = false;
  bool fed = false;  // lines come from Feed: the script never ends, and waits idle when empty
  bool eof = false;
  // Lines not run yet (file: all of it at first; stdin: the complete lines received so far).
  // A line is dropped once run, so a long session driven over stdin keeps no history.
  std::deque<std::string> lines;
  std::string partial;  // stdin bytes after the last newline
  size_t scanned = 0;   // bytes of `partial` already known to hold no newline
  int lineNo = 0;
};
State& S() {
  static State s;
  return s;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

bool Num(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// What a script's numbers may be. Positions are window pixels: a few windows' worth off the
// screen is still a position, beyond that it is a typing error (and would not survive the
// conversions to the board's cells). Waits up to a day, drags up to ten minutes.
constexpr double kMaxPixels = 100000;
constexpr double kMaxWaitSeconds = 86400;
constexpr double kMaxDragSeconds = 600;
const std::string kPixelRange = "positions must lie within -100000 to 100000";

bool Pixel(double v) { return v >= -kMaxPixels && v <= kMaxPixels; }

// The key names a script may press, as the window backend names its keys.
bool KnownKey(const std::string& k) {
  if (k.size() == 1) return (k[0] >= 'a' && k[0] <= 'z') || (k[0] >= '0' && k[0] <= '9');
  static const std::set<std::string> named = {"back", "space", "enter", "backspace", "delete",
                                              "up",   "down",  "left",  "right",     "ctrl+z"};
  return named.count(k) > 0;
}

DeviceEvent Ev(DeviceEvent::Type t, Vec2 p = {}, std::string key = {}) { return DeviceEvent{t, p, std::move(key)}; }

// Writes the state line; returns an error message or "".
std::string WriteDump(const std::string& target) {
  const std::string line = automation::Dump().Dump() + "\n";
  if (target == "-") {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    return "";
  }
  std::string why;
  if (!files::WriteWhole(target, line, &why)) return "dump: cannot write " + target + " (" + why + ")";
  return "";
}

// Runs one line; returns an error message or "".
std::string Execute(const std::string& raw) {
  std::string line = raw;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const auto w = Words(line);
  if (w.empty() || w[0][0] == '#') return "";
  const std::string& cmd = w[0];
  auto need = [&](size_t n) { return w.size() == n + 1; };
  std::vector<double> v;
  auto nums = [&](size_t n) {
    if (!need(n)) return false;
    v.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
      if (!Num(w[i + 1], v[i])) return false;
    return true;
  };
  if (cmd == "wait") {
    if (!nums(1) || v[0] < 0 || v[0] > kMaxWaitSeconds) return "usage: wait SECONDS (0 to 86400)";
    automation::QueueWait(static_cast<float>(v[0]));
  } else if (cmd == "down") {
    if (!nums(2)) return "usage: down X Y";
    if (!Pixel(v[0]) || !Pixel(v[1])) return "down: " + kPixelRange;
    automation::QueueTouchDown(static_cast<float>(v[0]), static_cast<float>(v[1]));
  } else if (cmd == "move") {
    if (!nums(2)) return "usage: move X Y";
    if (!Pixel(v[0]) || !Pixel(v[1])) return "move: " + kPixelRange;
    automation::QueueTouchMove(static_cast<float>(v[0]), static_cast<float>(v[1]));
  } else if (cmd == "up") {
    if (!need(0)) return "usage: up";
    automation::QueueTouchUp();
  } else if (cmd == "drag") {
    if (!nums(5) || v[4] < 0 || v[4] > kMaxDragSeconds) return "usage: drag X0 Y0 X1 Y1 SECONDS (0 to 600)";
    for (int i = 0; i < 4; ++i)
      if (!Pixel(v[static_cast<size_t>(i)])) return "drag: " + kPixelRange;
    automation::QueueDrag({static_cast<float>(v[0]), static_cast<float>(v[1])},
                          {static_cast<float>(v[2]), static_cast<float>(v[3])}, v[4]);
  } else if (cmd == "key") {
    if (!need(1)) return "usage: key NAME";
    if (!KnownKey(w[1]))
      return "key: unknown key " + w[1] +
             " (back, a to z, 0 to 9, space, enter, backspace, delete, up, down, left, right, ctrl+z)";
    automation::QueueEvent(Ev(DeviceEvent::Type::Key, {}, w[1]));
  } else if (cmd == "background" || cmd == "foreground") {
    if (!need(0)) return "usage: " + cmd;
    automation::QueueEvent(Ev(cmd == "background" ? DeviceEvent::Type::Background : DeviceEvent::Type::Foreground));
  } else if (cmd == "screenshot") {
    if (!need(1)) return "usage: screenshot FILE";
    if (!engine::Capture(w[1])) return "screenshot " + w[1] + " failed";
  } else if (cmd == "dump") {
    if (!need(1)) return "usage: dump FILE (- for standard output)";
    return WriteDump(w[1]);
  } else if (cmd == "quit") {
    app::Quit();
  } else if (cmd == "click") {
    if (w.size() < 2) return "usage: click NAME";
    const std::string name = line.substr(line.find(w[1], line.find("click") + 5));
    std::string err;
    auto px = automation::ClickPoint(name, &err);
    if (!px) return "click: " + err;
    automation::QueueTouchDown(px->x, px->y);
    automation::QueueTouchUp();
  } else if (cmd == "type") {
    const size_t at = line.find("type") + 4;
    const std::string text = at < line.size() ? line.substr(at + 1) : std::string();
    InputField* f = InputField::Focused();
    if (!f) return "type: no input field has the focus";
    f->Insert(text);
  } else if (const automation::CommandFn* fn = automation::FindCommand(cmd)) {
    return (*fn)(std::vector<std::string>(w.begin() + 1, w.end()));
  } else {
    return "unknown command " + cmd;
  }
  return "";
}

// Plays queued actions; returns true when the queue is empty and lines may be read.
bool RunActions() {
  auto& q = Queue();
  while (!q.empty()) {
    Action& a = q.front();
    if (a.kind == Action::Kind::Drag) {
      // Move k comes k steps' time after the finger went down: one move a frame at 60 fps.
      const double now = time::RealTime();
      if (a.step < 0) {
        input_state::Inject(DeviceEvent{DeviceEvent::Type::TouchDown, a.from, {}});
        a.step = 0;
        a.startedAt = now;
        return false;
      }
      if (a.step >= a.steps) {
        input_state::Inject(DeviceEvent{DeviceEvent::Type::TouchUp, a.to, {}});
        q.pop_front();
        return false;
      }
      if (now + 1e-6 < a.startedAt + a.seconds * (a.step + 1) / a.steps) return false;
      ++a.step;
      const Vec2 p = a.from + (a.to - a.from) * (static_cast<float>(a.step) / static_cast<float>(a.steps));
      input_state::Inject(DeviceEvent{DeviceEvent::Type::TouchMove, p, {}});
      return false;
    }
    if (a.kind == Action::Kind::Wait) {
      const double now = time::RealTime();
      if (a.startedAt < 0) a.startedAt = now;
      if (now + 1e-6 < a.startedAt + a.seconds) {
        WakeAt(a.startedAt + a.seconds);  // a window sleeps meanwhile unless something moves
        return false;
      }
      q.pop_front();
      continue;
    }
    // One event per frame, so a press and a release are always seen on separate frames.
    input_state::Inject(a.event);
    q.pop_front();
    return false;
  }
  return true;
}

// Fills S().lines from standard input; blocks on the headless backend (time only moves when
// the driving program says so), polls otherwise.
void ReadStdin(bool block) {
  State& s = S();
  while (!s.eof) {
    if (!block) {
      pollfd p{0, POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0) return;
    }
    char buf[4096];
    const ssize_t n = ::read(0, buf, sizeof buf);
    if (n < 0 && errno == EINTR) {
      if (QuitSignalled()) return;  // the frame loop ends the game
      continue;
    }
    if (n <= 0) {
      s.eof = true;
      if (!s.partial.empty()) s.lines.push_back(s.partial);
      s.partial.clear();
      s.scanned = 0;
      return;
    }
    s.partial.append(buf, static_cast<size_t>(n));
    // Each byte is looked at once: a long line without a newline is not searched again from
    // its start at every read, and the complete lines are cut off in one go.
    size_t from = 0;
    for (size_t nl; (nl = s.partial.find('\n', std::max(from, s.scanned))) != std::string::npos;) {
      s.lines.push_back(s.partial.substr(from, nl - from));
      from = nl + 1;
    }
    if (from > 0) s.partial.erase(0, from);
    s.scanned = s.partial.size();
    if (from > 0) return;
  }
}
}  // namespace

bool Open(const std::string& path, std::string* error) {
  Close();
  State& s = S();
  if (path == "-") {
    s.fromStdin = true;
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      if (error) *error = "cannot read script " + path;
      return false;
    }
    for (std::string line; std::getline(in, line);) s.lines.push_back(line);
    s.eof = true;
  }
  s.open = true;
  return true;
}

void Feed(const std::string& text) {
  State& s = S();
  if (!s.open) {
    Close();
    s.open = true;
    s.fed = true;
  }
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) s.lines.push_back(line);
}

void Step() {
  State& s = S();
  if (!s.open) return;
  const bool headless = RT().backend && RT().backend->IsHeadless();
  while (s.open && !app::IsQuitting() && !QuitSignalled()) {
    if (!RunActions()) return;
    if (s.lines.empty() && s.fromStdin && !s.eof) ReadStdin(headless);
    if (s.lines.empty()) {
      if (s.eof) {  // the end of the script ends the game
        s.open = false;
        app::Quit();
      }
      return;
    }
    ++s.lineNo;
    const std::string line = std::move(s.lines.front());
    s.lines.pop_front();
    const std::string err = Execute(line);
    if (!err.empty()) log::Error("script line " + std::to_string(s.lineNo) + ": " + err);
  }
}

// Standard input may bring a line at any moment: keep polling it at frame rate. A started
// `wait` alone needs no frames: it has asked to be woken at its end.
bool Busy() {
  const State& s = S();
  if (!s.open) return false;
  if (s.fromStdin && !s.eof) return true;
  if (s.fed && s.lines.empty() && Queue().empty()) return false;
  const auto& q = Queue();
  if (q.empty()) return !s.lines.empty();
  return !(q.front().kind == Action::Kind::Wait && q.front().startedAt >= 0);
}

void Close() { S() = State{}; }

std::string ExecuteLine(const std::string& line) { return Execute(line); }

}  // namespace eng::script
