// The puzzle clock in the real window (SDL on a virtual X display): it stands while the
// window is hidden (as a phone's background) and while a rewarded advert is on screen, and
// runs again afterwards. The program is driven line by line on its standard input; the window
// is hidden and shown again from outside with xdotool, as a window manager would.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "support/game_child.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using eng::Json;

bool Have(const char* program) {
  const std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// A virtual X display of our own (Xvfb picks a free number), ended by its pid.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fd[2];
    if (::pipe(fd) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fd[0]);
      const std::string out = std::to_string(fd[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", out.c_str(), "-screen", "0", "800x1000x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fd[1]);
    // Up to the newline: Xvfb may write the number and its newline apart, and a pipe closed
    // in between makes the second write fail, which ends the server.
    std::string line;
    pollfd p{fd[0], POLLIN, 0};
    char c = 0;
    while (line.find('\n') == std::string::npos && line.size() < 16 && ::poll(&p, 1, 20000) > 0 &&
           ::read(fd[0], &c, 1) == 1)
      line += c;
    if (line.find('\n') != std::string::npos) number_ = std::atoi(line.c_str());
    ::close(fd[0]);
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);  // the server this object started
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  bool Ok() const { return pid_ > 0 && number_ >= 0; }
  std::string Name() const { return ":" + std::to_string(number_); }

 private:
  pid_t pid_ = -1;
  int number_ = -1;
};

double Clock(const Json& dump) { return dump.Get("sudoku")->Get("time")->AsDouble(); }

// The game's window id (xdotool finds it by the pid SDL sets on it).
std::string WindowOf(const std::string& display, pid_t game) {
  const std::string cmd = "DISPLAY=" + display + " xdotool search --pid " + std::to_string(game) + " 2>/dev/null";
  std::string id;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[64] = {};
    if (std::fgets(buf, sizeof buf, p)) id = buf;
    ::pclose(p);
  }
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

void Xdotool(const std::string& display, const std::string& what, const std::string& window) {
  const std::string cmd = "DISPLAY=" + display + " xdotool " + what + " " + window + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// Dumps after each `step` (lines for the game, a wait included) until `done` says yes; the last
// dump, or nothing after `tries` dumps. The test waits for what it looks for, not for a time.
std::optional<Json> DumpUntil(test::GameChild& game, const std::string& step,
                              const std::function<bool(const Json&)>& done, int tries = 100) {
  std::optional<Json> d;
  for (int i = 0; i < tries; ++i) {
    d = game.Dump(step);
    if (!d || done(*d)) return d;
  }
  return std::nullopt;
}

bool Away(const Json& d) { return d.Get("away") && d.Get("away")->AsBool(); }

const Json* FirstPopup(const Json& d) {
  const Json* popups = d.Get("sudoku") ? d.Get("sudoku")->Get("popups") : nullptr;
  return popups && popups->Size() > 0 ? &popups->At(0) : nullptr;
}

std::string Overlay(const Json& d) {
  const Json* o = d.Get("ads") ? d.Get("ads")->Get("overlay") : nullptr;
  return o && o->IsString() ? o->AsString() : std::string();
}

TEST(SudokuWindowClockTest, StandsWhileTheWindowIsHiddenAndUnderARewardedAdvert) {
  const fs::path binary = fs::path(TESSERA_BINARY_DIR) / "tessera";
  if (!fs::exists(binary)) GTEST_SKIP() << "the game binary " << binary << " is not built";
  if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
  VirtualDisplay display;
  ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
  test::TempDir tmp("tessera-sudoku-window");
  ASSERT_TRUE(tmp.Ok());
  tmp.Keep();  // kept after a failure: the log is in it
  const fs::path data = tmp.path() / "data", log = tmp.path() / "log.txt";
  fs::create_directories(data);
  test::GameChild game(binary, data, log, {},
                       {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                        "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"});
  ASSERT_TRUE(game.Running());
  // Tapped until the menu takes it (a tap before its entrance ends is refused), then on until
  // the Sudoku's game screen shows and its clock has started.
  const auto opened = DumpUntil(game, "click sudokuGame\nwait 0.3\n", [](const Json& d) {
    return d.Get("sudoku") && d.Get("sudoku")->Get("screen")->AsString() == "game" && Clock(d) > 0;
  });
  ASSERT_TRUE(opened) << "the Sudoku's game screen never came; see " << log;

  // Hidden: once the game knows (it is away), the clock gains nothing however long it stays so.
  const std::string window = WindowOf(display.Name(), game.Pid());
  ASSERT_FALSE(window.empty()) << "no window of the game on " << display.Name();
  Xdotool(display.Name(), "windowunmap", window);
  const auto hidden = DumpUntil(game, "wait 0.1\n", Away);
  ASSERT_TRUE(hidden) << "the game never went to the background";
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const auto still = game.Dump("wait 0.1\n");
  ASSERT_TRUE(still);
  EXPECT_TRUE(Away(*still));
  EXPECT_EQ(Clock(*still), Clock(*hidden)) << "the clock ran while the window was hidden";
  Xdotool(display.Name(), "windowmap", window);
  const auto shown = DumpUntil(game, "wait 0.1\n", [&](const Json& d) { return !Away(d) && Clock(d) > Clock(*still); });
  ASSERT_TRUE(shown) << "the clock did not go on once the window was shown";

  // Hints on open cells, each tapped until it is taken (a tap while the last hint still plays
  // is refused), until one asks for a video: the hints are spent. A hint may fill another cell
  // than the one selected, so each goes to a cell still open then.
  const auto hints = [](const Json& d) { return d.Get("sudoku")->Get("hints")->AsInt(); };
  const auto offered = [](const Json& d) {
    const Json* p = FirstPopup(d);
    return p && p->Get("state")->AsString() == "Shown";
  };
  const auto firstOpen = [](const Json& d) -> std::string {
    const Json& types = *d.Get("sudoku")->Get("types");
    for (size_t r = 0; r < types.Size(); ++r)
      for (size_t c = 0; c < types.At(r).Size(); ++c)
        if (types.At(r).At(c).AsInt() == 1) return std::to_string(r) + " " + std::to_string(c);
    return {};
  };
  std::optional<Json> asked = shown;
  for (int taps = 0; taps < 8 && asked && !offered(*asked) && !firstOpen(*asked).empty(); ++taps) {
    const int held = hints(*asked);
    asked = DumpUntil(
        game, "sudoku cell " + firstOpen(*asked) + "\nclick HintButton\nwait 0.3\n",
        [&](const Json& d) { return hints(d) < held || offered(d); }, 40);
  }
  if (!asked || !offered(*asked)) {
    const auto now = game.Dump();
    FAIL() << "no popup offering a video; see " << log << "\n" << (now ? now->Get("sudoku")->Dump() : "");
  }
  const auto advert = DumpUntil(
      game, "click WATCH VIDEO\nwait 0.3\n", [](const Json& d) { return Overlay(d) == "rewarded"; }, 20);
  ASSERT_TRUE(advert) << "the rewarded advert did not open";
  const auto later = game.Dump("wait 2\n");
  ASSERT_TRUE(later);
  EXPECT_EQ(Overlay(*later), "rewarded");
  EXPECT_EQ(Clock(*later), Clock(*advert)) << "the clock ran under the advert";
  const auto after = DumpUntil(game, "ad finish\nwait 0.2\n", [&](const Json& d) { return Clock(d) > Clock(*later); });
  EXPECT_TRUE(after) << "the clock did not go on after the advert";
  game.Kill();
  if (!HasFailure()) tmp.Remove();
}

}  // namespace
