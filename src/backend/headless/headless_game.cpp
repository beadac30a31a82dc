/*
 * Runs the engine for a test, one frame at a time. The constructor settles the data directory and
 * settings, then starts the engine on its own backend. Touches, keys and app switches all pass
 * through Deliver, which injects one event and runs one frame; taps, drags and clicks are built
 * from those touches, with world points first projected to screen pixels.
 */
#include "backend/headless/headless_game.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "backend/headless/headless_backend.h"
#include "engine/automation_queue.h"
#include "engine/engine.h"
#include "engine/frame_steps.h"
#include "platform/automation.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/scenes.h"

namespace eng::headless {

HeadlessGame::HeadlessGame(Options o) {
  backend_ = std::make_unique<HeadlessBackend>(Vec2{static_cast<float>(o.width), static_cast<float>(o.height)});
  dataDir_ = o.dataDir;
  if (dataDir_.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tessera-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so the template has to be a writable
    // local.
    if (char* made = ::mkdtemp(tmpl.data())) {
      dataDir_ = made;
      // Set only for a directory made here: one given by the caller, or the fixed-name fallback
      // below, is left on disk.
      ownsDataDir_ = true;
    } else {
      dataDir_ = (std::filesystem::temp_directory_path() / "tessera-test").string();
    }
  }
  engine::Config cfg;
  cfg.seed = o.seed;
  cfg.dataDir = dataDir_;
  Json settings = Json::MakeObject();
  if (!o.settingsJson.empty()) {
    std::string err;
    auto parsed = Json::Parse(o.settingsJson, &err);
    // Text that doesn't parse, or parses to something like an array, is logged and the engine
    // starts with empty settings.
    if (parsed && parsed->IsObject()) settings = *parsed;
    else log::Error("HeadlessGame: settings are not a JSON object: " + err);
  }
  cfg.settings = settings;
  std::string err;
  if (!engine::Start(*backend_, cfg, &err)) log::Error("HeadlessGame: " + err);
}

HeadlessGame::~HeadlessGame() {
  // Comes before the directory is removed and while backend_ is still alive, as members are
  // destroyed only after this body.
  engine::Shutdown();
  if (ownsDataDir_) {
    std::error_code ec;
    // With an error code, a failed removal doesn't throw a filesystem error out of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void HeadlessGame::Frame() {
  engine::WaitForNextFrame();
  engine::Frame();
}

void HeadlessGame::Advance(double seconds) {
  // Rounds to the nearest frame: 0.5 s gives 30 frames, 0.02 s gives 1, and 0.008 s gives none.
  const long frames = std::lround(seconds * 60.0);
  for (long i = 0; i < frames; ++i) Frame();
}

void HeadlessGame::LoadScene(const std::string& name) {
  scenes::Load(name);
  // Gives up after ten frames, so a load that never finishes can't hang the test; the name check
  // then logs it.
  for (int i = 0; i < 10 && scenes::LoadPending(); ++i) Frame();
  if (scenes::ActiveName() != name) log::Error("HeadlessGame: scene " + name + " did not load");
}

void HeadlessGame::Deliver(int type, Vec2 px, const std::string& key) {
  // Goes straight into the input state, not through the backend's event queue.
  input_state::Inject(DeviceEvent{static_cast<DeviceEvent::Type>(type), px, key});
  Frame();
}

void HeadlessGame::TouchDown(Vec2 px) {
  lastTouch_ = px;
  Deliver(static_cast<int>(DeviceEvent::Type::TouchDown), px);
}
void HeadlessGame::TouchMove(Vec2 px) {
  lastTouch_ = px;
  Deliver(static_cast<int>(DeviceEvent::Type::TouchMove), px);
}
// A release carries no position of its own, so it happens where the last press or move was.
void HeadlessGame::TouchUp() { Deliver(static_cast<int>(DeviceEvent::Type::TouchUp), lastTouch_); }

void HeadlessGame::TapWorld(Vec3 world) {
  TouchDown(camera::WorldToScreen(world));
  TouchUp();
}

void HeadlessGame::DragWorld(Vec3 from, Vec3 to, double seconds) {
  TouchDown(camera::WorldToScreen(from));
  // One move per frame: 0.5 s gives 30 moves, plus a frame each for press and release. The minimum
  // of one means even a zero-length drag reaches `to`, as the last step always interpolates at
  // exactly 1.
  const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
  for (int i = 1; i <= steps; ++i)
    TouchMove(camera::WorldToScreen(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps))));
  TouchUp();
}

void HeadlessGame::Key(const std::string& name) { Deliver(static_cast<int>(DeviceEvent::Type::Key), {}, name); }
void HeadlessGame::Background() { Deliver(static_cast<int>(DeviceEvent::Type::Background), {}); }
void HeadlessGame::Foreground() { Deliver(static_cast<int>(DeviceEvent::Type::Foreground), {}); }

bool HeadlessGame::Click(const std::string& name) {
  std::string err;
  auto px = automation::ClickPoint(name, &err);
  if (!px) {
    log::Error("click: " + err);
    return false;
  }
  TouchDown(*px);
  TouchUp();
  return true;
}

Json HeadlessGame::Dump() { return automation::Dump(); }
bool HeadlessGame::Screenshot(const std::string& png) { return engine::Capture(png); }
const std::string& HeadlessGame::DataDir() const { return dataDir_; }
HeadlessBackend& HeadlessGame::Backend() { return *backend_; }

}  // namespace eng::headless
