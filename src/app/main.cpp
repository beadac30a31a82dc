// The game's executable: options, backend, engine, scenes, frame loop.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/boot.h"
#include "backend/headless/headless_backend.h"
#include "backend/sdl/sdl_backend.h"
#include "block/data.h"
#include "engine/engine.h"
#include "rules/mode_table.h"
#include "sudoku/daily/daily_date.h"
#ifdef __EMSCRIPTEN__
#include "backend/web/web_backend.h"
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
const char* kUsage =
    "usage: tessera [options]\n"
    "  --headless              no window; virtual clock in fixed 1/60 s frames\n"
    "  --script FILE           run automation commands from FILE (- reads standard input)\n"
    "  --seed N                seed of the random source\n"
    "  --data-dir DIR          data folder (default: $XDG_DATA_HOME/tessera)\n"
    "  --settings FILE         deployment settings (JSON object)\n"
    "  --size WxH              window size in pixels (default 540x960)\n"
    "  --pref STORE:KEY=TYPE:VALUE   set a preference first (STORE engine|typed, TYPE int|bool|string)\n"
    "  --frames N              quit after N frames\n"
    "  --exit-after-first-frame  quit right after the first presented frame\n"
    "  --mode N                start the block game directly in mode N (%s)\n"
    "  --dev-keys              authoring keys in the block game: X game over, T save layout, P tip\n"
    "  --date YYYY-MM-DD       today's date for the Sudoku's daily puzzle (default: the device's)\n"
    "See docs/automation.md.\n";

// The usage text, with the modes of the mode table.
std::string Usage() {
  std::string modes;
  for (const rules::ModeRow& m : rules::AllModes())
    modes += (modes.empty() ? "" : ", ") + std::to_string(rules::Stored(m.mode)) + " " + std::string(m.name);
  std::string text(kUsage);
  text.replace(text.find("%s"), 2, modes);
  return text;
}

// Exactly three conversions must succeed. The last %c catches trailing text: "540x960" converts 3
// and passes, "540x960p" converts 4 and is refused. Both sides must lie in 64 to 16384, and out is
// written only on success.
bool ParseSize(const std::string& s, eng::Vec2& out) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(s.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
  out = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

// stoll stops at the first character that is not part of the number, so the used length is
// compared with the whole text: "12a" uses 2 of 3 and is refused. Empty or overflowing text throws
// and also gives false. A negative number is refused after out has been written, so callers use
// out only on true.
bool ParseCount(const std::string& s, long long& out) {
  try {
    size_t used = 0;
    out = std::stoll(s, &used);
    return used == s.size() && out >= 0;
  } catch (...) {
    return false;
  }
}
}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures come and go in blocks of a few hundred kilobytes to a few megabytes. glibc raises
  // its mmap threshold to the largest block freed so far, and from then on carves such blocks
  // out of the heap, whose pages stay with the process (the Sudoku's window kept ~10 MB of
  // them after a few puzzles). A fixed threshold gives each its own mapping, returned on free.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  eng::engine::Config cfg;
  bool headless = false;
  std::optional<rules::Mode> mode;  // --mode N: straight into the block game, as the menu would start it
  eng::Vec2 size{540, 960};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--headless") headless = true;
    else if (a == "--exit-after-first-frame") cfg.exitAfterFirstFrame = true;
    else if (a == "--dev-keys") block::Data::devKeys = true;
    else if (a == "--help" || a == "-h") {
      std::fputs(Usage().c_str(), stdout);
      return 0;
    } else if (a == "--script" && value(v)) cfg.script = v;
    else if (a == "--seed" && value(v) && ParseCount(v, n)) cfg.seed = static_cast<uint64_t>(n);
    else if (a == "--data-dir" && value(v)) cfg.dataDir = v;
    else if (a == "--settings" && value(v)) cfg.settingsFile = v;
    else if (a == "--size" && value(v) && ParseSize(v, size)) {
    } else if (a == "--pref" && value(v)) cfg.prefs.push_back(v);
    else if (a == "--frames" && value(v) && ParseCount(v, n) && n > 0) cfg.maxFrames = static_cast<long>(n);
    else if (a == "--date" && value(v) && quorvel::Sudoku::daily::ParseDate(v))
      quorvel::Sudoku::daily::SetToday(quorvel::Sudoku::daily::DayNumber(*quorvel::Sudoku::daily::ParseDate(v)));
    else if (a == "--mode" && value(v) && ParseCount(v, n) && n <= 1000 && rules::FindMode(static_cast<int>(n)))
      mode = rules::FindMode(static_cast<int>(n))->mode;
    else {
      std::fprintf(stderr, "tessera: bad option %s%s%s\n%s", a.c_str(), v.empty() ? "" : " ", v.c_str(),
                   Usage().c_str());
      return 2;
    }
  }

  std::unique_ptr<eng::Backend> backend;
  if (headless) {
    auto headlessBackend = std::make_unique<eng::headless::HeadlessBackend>(size);
    headlessBackend->RecordSounds(false);
    backend = std::move(headlessBackend);
  } else {
#ifdef __EMSCRIPTEN__
    backend = eng::web::CreateWebBackend(size);
    if (cfg.dataDir.empty()) cfg.dataDir = eng::web::kDataDir;
#else
    backend = eng::sdl::CreateSdlBackend(size);
#endif
    if (!backend) {
      std::fprintf(stderr, "tessera: no window backend available; use --headless\n");
      return 1;
    }
  }

  std::string error;
  if (!eng::engine::Start(*backend, cfg, &error)) {
    std::fprintf(stderr, "tessera: %s\n", error.c_str());
    return 1;
  }
  app::Boot();
  app::LoadFirstScene(mode);
#ifdef __EMSCRIPTEN__
  // The page's animation frames drive the game from here on.
  if (!headless) {
    eng::web::RunInBrowser(std::move(backend));
    return 0;
  }
#endif
  const int rc = eng::engine::Run();
  backend.reset();
  return rc;
}
