// The automation script, line by line, against the running block game: any line is played
// or reported, and playing it cannot break the game (out-of-range numbers, odd keys, drags).
// Lines that would write files (screenshot, dump) are left out: the fuzzer must not write
// where its input says.
#include <sstream>

#include "app/scene_list.h"
#include "backend/headless/headless_game.h"
#include "block/data.h"
#include "block/manager.h"
#include "engine/automation_queue.h"
#include "engine/frame_steps.h"
#include "engine/runtime.h"
#include "fuzz_support.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "services/provider.h"

namespace {
eng::headless::HeadlessGame* gGame = nullptr;
constexpr int kMaxLines = 16;
constexpr int kFrames = 4;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log::SetQuiet(true);
  gGame = new eng::headless::HeadlessGame();
  services::ProvideServices();  // as the program's start-up does: the game reaches them
  app::RegisterScenes();
  eng::prefs::Typed().SetInt(block::Data::KEY_HELP, block::Data::HELP_DONE);
  block::Data::idTypeGame = rules::Mode::Bomb;
  block::Data::Init();
  block::Data::InitStatic();
  gGame->LoadScene("Game");
  for (int k = 0; k < 600 && !(block::Manager::instance && block::Manager::instance->Loaded()); ++k) gGame->Frame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(fuzz::Text(data, size));
  int lines = 0;
  for (std::string line; lines < kMaxLines && std::getline(in, line); ++lines) {
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    if (cmd == "screenshot" || cmd == "dump") continue;
    eng::script::ExecuteLine(line);
  }
  for (int f = 0; f < kFrames; ++f) gGame->Frame();
  // Each input starts from an empty queue and a running game: a long wait or drag, or a quit,
  // does not carry over to the next input.
  eng::automation::ResetState();
  eng::RT().quitting = false;
  if (!block::Manager::instance) {
    gGame->LoadScene("Game");
    for (int k = 0; k < 600 && !(block::Manager::instance && block::Manager::instance->Loaded()); ++k) gGame->Frame();
  }
  return 0;
}
