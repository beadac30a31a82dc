// The frame loop: clocks, device events, component calls, tweens, requests, destroy flush,
// scene loads, drawing, and the pacing between frames.
#include "engine/runtime.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/atomic_file.h"
#include "engine/disk_room.h"
#include "engine/engine.h"
#include "engine/frame_steps.h"
#include "engine/instance_lock.h"
#include "engine/mixer.h"
#include "engine/tween_runner.h"
#include "engine/world.h"
#include "platform/back_key.h"
#include "platform/camera.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
constexpr double kHeadlessStep = 1.0 / 60.0;
constexpr float kMaxGameDelta = 0.1f;  // game time never jumps more than this per frame
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kTransferPoll = 0.05;

constexpr size_t kMaxSettingsFile = 1024 * 1024;

Json ReadSettingsFile(const std::string& path) {
  std::string why;
  auto text = files::ReadRegular(path, kMaxSettingsFile, &why);
  if (!text) {
    log::Warning("Settings file " + path + " could not be read (" + why + "); using defaults");
    return Json::MakeObject();
  }
  std::string err;
  auto j = Json::Parse(*text, &err);
  if (!j || !j->IsObject()) {
    log::Warning("Settings file " + path + " is not a JSON object; using defaults");
    return Json::MakeObject();
  }
  return *j;
}

// The data folder's lock, held from Start to Shutdown.
InstanceLock& DataLock() {
  static InstanceLock lock;
  return lock;
}

// Everything under the cache folder can be made again: a save short of space takes room from
// it, the oldest files first. Registered for the run.
int gCacheGiver = 0;
void OfferCacheRoom(const std::string& cacheFolder) {
  if (gCacheGiver) disk::RemoveRoomGiver(gCacheGiver);
  gCacheGiver = disk::AddRoomGiver([cacheFolder](const std::string& saveFolder, uint64_t bytes) -> uint64_t {
    return disk::SameFilesystem(saveFolder, cacheFolder) ? disk::DropOldestFiles(cacheFolder, bytes) : 0;
  });
}

// A second copy of the game on one data folder would write over the first one's saves: it is
// told so once, and runs read-only.
void TakeDataFolder(const std::string& folder) {
  files::SetReadOnlyFolder("");
  std::string why;
  switch (DataLock().Take(folder, &why)) {
    case InstanceLock::Result::Held:
      // Ours alone now: the temporaries a killed run left behind can go.
      files::RemoveStaleTemporaries(folder);
      break;
    case InstanceLock::Result::TakenByAnother:
      files::SetReadOnlyFolder(folder);
      log::Warning(why);
      break;
    case InstanceLock::Result::Failed: log::Warning(why); break;
  }
}

void PresentFrame() {
  RuntimeState& s = RT();
  DrawList list;
  // Headless draws nothing unless asked for a capture (engine::Capture builds its own list).
  if (!s.backend->IsHeadless()) render::BuildDrawList(list);
  else list.windowSize = s.backend->WindowSize();
  s.backend->Present(list);
  ++s.presented;
}
}  // namespace

volatile sig_atomic_t gQuitSignal = 0;
bool QuitSignalled() { return gQuitSignal != 0; }

RuntimeState& RT() {
  static RuntimeState state;
  return state;
}

void RequestFrame() { RT().redrawRequested = true; }
void WakeAt(double realTime) { RT().wakeAt = std::min(RT().wakeAt, realTime); }

void SetAppPaused(bool paused) {
  RuntimeState& s = RT();
  if (s.paused == paused) return;
  s.paused = paused;
  mixer::SetAway(paused);  // nothing sounds from a game in the background
  World::Get().SendPause(paused);
  if (paused) prefs::Engine().Save();
}

namespace engine {

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "tessera").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "tessera").string();
  return "tessera-data";
}

bool Running() { return RT().running; }
Backend* CurrentBackend() { return RT().backend; }

void Shutdown() {
  World::Get().Clear();
  mixer::Reset();  // the sources are gone; the next start may bring another device
  tw::Runner::Get().Reset();
  routines::Reset();
  http::Reset();
  ui::Reset();
  script::Close();
  RT().running = false;
  // After the world is cleared: the components' last saves are written by then.
  DataLock().Release();
  if (gCacheGiver) disk::RemoveRoomGiver(gCacheGiver);
  gCacheGiver = 0;
}

bool Start(Backend& backend, const Config& config, std::string* error) {
  Shutdown();
  gQuitSignal = 0;
  RuntimeState& s = RT();
  s = RuntimeState{};
  s.backend = &backend;
  s.lastNow = backend.Now();
  s.maxFrames = config.maxFrames;
  s.exitAfterFirstFrame = config.exitAfterFirstFrame;

  rng::Seed(config.seed ? *config.seed
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                              static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

  s.dataDir = config.dataDir.empty() ? DefaultDataDir() : config.dataDir;
  std::error_code ec;
  fs::create_directories(fs::path(s.dataDir) / "cache", ec);
  if (ec || !fs::is_directory(s.dataDir)) {
    if (error) *error = "cannot create the data folder " + s.dataDir + ": " + ec.message();
    return false;
  }
  TakeDataFolder(s.dataDir);
  OfferCacheRoom((fs::path(s.dataDir) / "cache").string());
  if (config.settings) s.settings = config.settings->IsObject() ? *config.settings : Json::MakeObject();
  else if (!config.settingsFile.empty()) s.settings = ReadSettingsFile(config.settingsFile);

  input_state::Reset();
  scenes::ResetState();
  back_key::Reset();
  automation::ResetState();
  audio::ResetState();
  camera::SetOffset({0, 0, 0});
  prefs::Reload();
  for (const auto& p : config.prefs) {
    std::string err;
    if (!ApplyPref(p, &err)) {
      if (error) *error = err;
      return false;
    }
  }
  if (!config.script.empty()) {
    std::string err;
    if (!script::Open(config.script, &err)) {
      if (error) *error = err;
      return false;
    }
  }
  s.running = true;
  return true;
}

void Frame() {
  RuntimeState& s = RT();
  if (!s.backend) return;
  s.inFrame = true;
  s.redrawRequested = false;
  s.wakeAt = kNever;
  const double now = s.backend->Now();
  const double d = std::max(0.0, now - s.lastNow);
  s.lastNow = now;
  s.frameStartNow = now;
  s.unscaledDt = static_cast<float>(d);
  s.realTime += d;
  s.dt = std::min(static_cast<float>(d), kMaxGameDelta) * s.timeScale;
  s.gameTime += s.dt;
  ++s.frameCount;

  // 1. Device events and this frame's input.
  script::Step();
  std::vector<DeviceEvent> events, appEvents;
  s.backend->PollEvents(events);
  input_state::BeginFrame(events, appEvents);
  for (const DeviceEvent& ev : appEvents) {
    if (ev.type == DeviceEvent::Type::Background) SetAppPaused(true);
    else if (ev.type == DeviceEvent::Type::Foreground) SetAppPaused(false);
    else if (ev.type == DeviceEvent::Type::Quit) s.quitting = true;
  }
  // 2. Interface taps, then the components.
  ui::Dispatch();
  World::Get().RunFirstFrames();
  World::Get().RunFrames();
  // 3. Routines, tweens and delayed calls, web requests.
  routines::Update(s.unscaledDt);
  tw::Runner::Get().Update(s.dt, s.unscaledDt);
  http::Progress();
  // 4. Removals and a requested scene change, never in the middle of a walk.
  World::Get().FlushDestroyed();
  scenes::ProcessPending();
  // 5. Draw.
  PresentFrame();
  s.inFrame = false;

  if (s.maxFrames > 0 && s.frameCount >= s.maxFrames) s.quitting = true;
  if (s.exitAfterFirstFrame && s.presented >= 1 && !s.quitting) {
    // Wall-clock time, so a script that noted when it started the program can tell how long
    // start-up took (bench/measure_startup_and_idle.sh).
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    log::Info("First frame presented at " +
              std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count()) +
              " us after the epoch");
    s.quitting = true;
  }
}

double IdleSeconds() {
  RuntimeState& s = RT();
  const bool moving = s.redrawRequested || input_state::Active() || routines::AnyRunning() || scenes::LoadPending() ||
                      World::Get().AnyFirstFramePending() || script::Busy() || http::AnswersWaiting() ||
                      tw::Runner::Get().NextDue(s.timeScale) <= 0 || (s.backend && s.backend->Settling());
  if (moving) return 0;
  double due = std::min(tw::Runner::Get().NextDue(s.timeScale), routines::NextDue());
  if (std::isfinite(s.wakeAt)) due = std::min(due, s.wakeAt - s.realTime);
  // A web request in flight is looked at a few times a second, not sixty: its answer is
  // handled within a twentieth of a second, and a slow server costs no redraws meanwhile.
  if (http::Transferring()) due = std::min(due, kTransferPoll);
  return std::max(due, 1e-6);  // a due time already passed still counts as a wait, not as motion
}

bool Quitting() { return RT().quitting || gQuitSignal; }

void Finish() {
  // A closing window saves a running game as a phone's pause would (a game already in the
  // background saved when it went there).
  if (RT().paused) prefs::Engine().Save();
  else SetAppPaused(true);
  Shutdown();
}

void WaitForNextFrame() {
  RuntimeState& s = RT();
  if (!s.backend) return;
  if (s.backend->IsHeadless()) {
    // Web requests run on the wall clock. While one is in flight, a virtual frame lasts at
    // least a frame of real time, the rest of it spent on the transfer: a script's `wait 2`
    // then gives a server at least two real seconds, however fast the frames compute.
    if (http::Transferring()) {
      const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.headlessFrameEnd).count();
      http::GiveRealTime(kHeadlessStep - spent);
    }
    s.headlessFrameEnd = std::chrono::steady_clock::now();
    s.backend->WaitFor(kHeadlessStep);
    return;
  }
  const double frame = 1.0 / std::clamp(s.targetFps, 1, 240);
  const double due = engine::IdleSeconds();
  if (due <= 0) {
    ++s.fullRateFrames;
    // Full rate: wait out the rest of the frame even if events arrive meanwhile. Frames keep to
    // a fixed grid, so the sleeps' overshoot does not add up; after an idle spell or a slow
    // frame the grid starts again from this frame.
    if (s.frameStartNow - s.paceAt > frame || s.paceAt - s.frameStartNow > frame) s.paceAt = s.frameStartNow;
    s.paceAt += frame;
    for (double now = s.backend->Now(); now < s.paceAt; now = s.backend->Now()) s.backend->SleepFor(s.paceAt - now);
    return;
  }
  // Nothing moves: sleep until an event or the next due timer, without redrawing.
  const double wait = std::clamp(std::isfinite(due) ? due : 3600.0, 0.0, 3600.0);
  ++s.sleptFrames;
  s.longestSleep = std::max(s.longestSleep, wait);
  const double earliest = s.frameStartNow + frame;  // never faster than the frame rate
  const double now = s.backend->Now();
  if (now < earliest) s.backend->WaitFor(earliest - now);
  const double left = wait - (s.backend->Now() - s.frameStartNow);
  if (left > 0) s.backend->WaitFor(left);
}

int Run() {
  RuntimeState& s = RT();
  // Ctrl-C or a kill on a headless run ends it like a quit, saving the game (the window
  // backend turns these signals into a quit request itself).
  const bool catchSignals = s.backend && s.backend->IsHeadless();
  struct sigaction quitAction {
  }, oldInt{}, oldTerm{};
  if (catchSignals) {
    quitAction.sa_handler = [](int) { gQuitSignal = 1; };
    sigemptyset(&quitAction.sa_mask);
    quitAction.sa_flags = 0;  // no restart: a read of standard input returns to the loop
    gQuitSignal = 0;
    sigaction(SIGINT, &quitAction, &oldInt);
    sigaction(SIGTERM, &quitAction, &oldTerm);
  }
  while (s.running && !s.quitting && !gQuitSignal) {
    Frame();
    if (s.quitting || gQuitSignal) break;
    WaitForNextFrame();
  }
  if (catchSignals) {
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
  }
  Finish();
  return 0;
}

bool Capture(const std::string& pngPath) {
  RuntimeState& s = RT();
  if (!s.backend) return false;
  if (s.backend->IsHeadless()) {
    DrawList list;
    render::BuildDrawList(list);
    s.backend->Present(list);
  }
  return s.backend->Capture(pngPath);
}

bool ApplyPref(const std::string& assignment, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "--pref " + assignment + ": " + why;
    return false;
  };
  const size_t colon = assignment.find(':');
  const size_t eq = assignment.find('=', colon == std::string::npos ? 0 : colon);
  if (colon == std::string::npos || eq == std::string::npos) return fail("expected STORE:KEY=TYPE:VALUE");
  const size_t colon2 = assignment.find(':', eq);
  if (colon2 == std::string::npos) return fail("expected STORE:KEY=TYPE:VALUE");
  const std::string store = assignment.substr(0, colon), key = assignment.substr(colon + 1, eq - colon - 1);
  const std::string type = assignment.substr(eq + 1, colon2 - eq - 1), value = assignment.substr(colon2 + 1);
  if (key.empty()) return fail("empty key");
  auto parseInt = [&](int& out) {
    try {
      size_t used = 0;
      const long long v = std::stoll(value, &used);
      if (used != value.size() || v < INT32_MIN || v > INT32_MAX) return false;
      out = static_cast<int>(v);
      return true;
    } catch (...) {
      return false;
    }
  };
  auto parseBool = [&](bool& out) {
    if (value == "true" || value == "1") out = true;
    else if (value == "false" || value == "0") out = false;
    else return false;
    return true;
  };
  if (store == "engine") {
    auto& e = prefs::Engine();
    if (type == "int") {
      int v;
      if (!parseInt(v)) return fail("not an int");
      e.SetInt(key, v);
    } else if (type == "bool") {
      bool v;
      if (!parseBool(v)) return fail("not a bool");
      e.SetInt(key, v ? 1 : 0);
    } else if (type == "string") e.SetString(key, value);
    else if (type == "float") {
      // NaN and infinities have no JSON form: stored, they would read back as nothing.
      float f = 0;
      try {
        size_t used = 0;
        f = std::stof(value, &used);
        if (used != value.size()) return fail("not a float");
      } catch (...) {
        return fail("not a float");
      }
      if (!std::isfinite(f)) return fail("not a finite float");
      e.SetFloat(key, f);
    } else return fail("unknown type " + type);
    e.Save();
  } else if (store == "typed") {
    auto& t = prefs::Typed();
    if (type == "int") {
      int v;
      if (!parseInt(v)) return fail("not an int");
      t.SetInt(key, v);
    } else if (type == "bool") {
      bool v;
      if (!parseBool(v)) return fail("not a bool");
      t.SetBool(key, v);
    } else if (type == "string") t.SetString(key, value);
    else return fail("unknown type " + type);
    t.Flush();
  } else {
    return fail("unknown store " + store + " (engine or typed)");
  }
  return true;
}

}  // namespace engine
}  // namespace eng
