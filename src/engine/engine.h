#pragma once
// Starting and driving the engine: used by the program entry (src/app/main.cpp), the headless
// test harness and the backends. Game code never calls this; it uses platform/.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "platform/json.h"

namespace eng::engine {

struct Config {
  std::optional<uint64_t> seed;      // none: seeded once from the clock
  std::string dataDir;               // empty: DefaultDataDir()
  std::string settingsFile;          // --settings FILE (read when not empty)
  std::optional<Json> settings;      // given directly (tests); wins over settingsFile
  std::vector<std::string> prefs;    // --pref STORE:KEY=TYPE:VALUE, applied in order
  std::string script;                // --script FILE, "-" standard input, empty none
  long maxFrames = -1;               // --frames N (quit after N frames)
  bool exitAfterFirstFrame = false;  // quit right after the first presented frame
};

// $XDG_DATA_HOME/tessera, else ~/.local/share/tessera, else ./tessera-data.
std::string DefaultDataDir();

// Resets every piece of global engine state (objects, tweens, routines, requests, input,
// clocks, stores) and starts on `backend`, which must outlive the engine's use of it.
// Returns false with a message when the data folder cannot be made or an option is malformed.
bool Start(Backend& backend, const Config& config, std::string* error = nullptr);
void Frame();             // one frame, in the documented order
void WaitForNextFrame();  // headless: one fixed 1/60 s step; window: frame pacing
// The window's pacing decision after a frame, on any backend: 0 while anything moves (a
// tween, an animation, a routine, input, a frame asked for), else the seconds it would sleep
// (infinity: until the next event).
double IdleSeconds();
int Run();  // frames until quit; then pauses the game, saves and tears down
// For a host that calls Frame() itself instead of Run() (the browser's animation-frame loop):
// whether a quit was asked for, and the end of Run (pause, save, tear down).
bool Quitting();
void Finish();
void Shutdown();  // removes every object (OnDestroyed), tween, routine and request
bool Running();
Backend* CurrentBackend();

// Writes the current frame as PNG (headless renders the current draw list first).
bool Capture(const std::string& pngPath);
// "STORE:KEY=TYPE:VALUE" (store engine|typed, type int|bool|string|float).
bool ApplyPref(const std::string& assignment, std::string* error = nullptr);

}  // namespace eng::engine
