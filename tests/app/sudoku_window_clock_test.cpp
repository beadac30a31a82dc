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
    pollfd p{fd[0], POLLIN, 0};
    char buf[32] = {};
    if (::poll(&p, 1, 20000) > 0 && ::read(fd[0], buf, sizeof buf - 1) > 0) number_ = std::atoi(buf);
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
  const auto opened = game.Dump("wait 3\nclick sudokuGame\nwait 2\n");
  ASSERT_TRUE(opened && opened->Get("sudoku")) << "see " << log;

  // Hidden for three seconds of the wall clock: the clock gains nothing then.
  const auto before = game.Dump("wait 0.5\n");
  ASSERT_TRUE(before);
  EXPECT_GT(Clock(*before), Clock(*opened)) << "the clock runs on the game screen";
  const std::string window = WindowOf(display.Name(), game.Pid());
  ASSERT_FALSE(window.empty()) << "no window of the game on " << display.Name();
  Xdotool(display.Name(), "windowunmap", window);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  Xdotool(display.Name(), "windowmap", window);
  const auto shown = game.Dump("wait 0.3\n");
  ASSERT_TRUE(shown);
  EXPECT_LT(Clock(*shown) - Clock(*before), 1.5) << "the clock ran while the window was hidden";

  // Spend the three hints on open cells; the fourth asks for a video. A hint may fill another
  // cell than the one selected, so each goes to a cell still open then.
  std::optional<Json> board = shown;
  for (int spent = 0; spent < 4 && board; ++spent) {
    const Json& types = *board->Get("sudoku")->Get("types");
    std::ostringstream hint;
    for (size_t r = 0; r < types.Size() && hint.tellp() == 0; ++r)
      for (size_t c = 0; c < types.At(r).Size() && hint.tellp() == 0; ++c)
        if (types.At(r).At(c).AsInt() == 1) hint << "sudoku cell " << r << " " << c << "\nclick HintButton\nwait 0.2\n";
    board = game.Dump(hint.str());
  }
  ASSERT_TRUE(board);
  const auto advert = game.Dump("wait 0.6\nclick WATCH VIDEO\nwait 1\n");
  ASSERT_TRUE(advert);
  ASSERT_EQ(advert->Get("ads")->Get("overlay")->AsString(), "rewarded") << advert->Get("sudoku")->Dump();
  const auto later = game.Dump("wait 3\n");
  ASSERT_TRUE(later);
  EXPECT_LT(Clock(*later) - Clock(*advert), 0.2) << "the clock ran under the advert";
  const auto after = game.Dump("ad finish\nwait 1.5\n");
  ASSERT_TRUE(after);
  EXPECT_GT(Clock(*after) - Clock(*later), 0.3) << "the clock goes on after the advert";
  game.Kill();
  if (!HasFailure()) tmp.Remove();
}

}  // namespace
