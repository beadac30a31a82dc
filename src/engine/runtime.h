#pragma once
// The frame loop's shared state: clocks, backend, quitting and pacing hints. Private to the
// engine; game code sees it through platform/time.h and platform/app.h.
#include <chrono>
#include <limits>
#include <string>

#include "engine/backend.h"
#include "platform/json.h"

namespace eng {

struct RuntimeState {
  Backend* backend = nullptr;
  bool running = false;
  bool inFrame = false;
  bool quitting = false;
  bool paused = false;  // the application is in the background
  double lastNow = 0;
  double realTime = 0, gameTime = 0;
  float dt = 0, unscaledDt = 0, timeScale = 1;
  long frameCount = 0;
  long presented = 0;
  int targetFps = 60;
  bool screenSleep = true;
  float safeInsetTopPx = 0, safeInsetBottomPx = 0;          // a phone's cut-out and system bars
  bool redrawRequested = false;                             // something outside tweens wants the next frame soon
  double wakeAt = std::numeric_limits<double>::infinity();  // real time of a known future change
  double frameStartNow = 0;
  double paceAt = 0;  // backend time the next full-rate frame is due
  // The window's pacing decisions since the last `dump` (the dump reads and restarts them):
  // frames followed by a full-rate wait, frames followed by a sleep, the longest sleep asked.
  long fullRateFrames = 0, sleptFrames = 0;
  double longestSleep = 0;
  // Headless: wall-clock time the previous frame's wait ended (web requests pace the frames).
  std::chrono::steady_clock::time_point headlessFrameEnd{};
  long maxFrames = -1;
  bool exitAfterFirstFrame = false;
  std::string dataDir;
  Json settings = Json::MakeObject();
};

RuntimeState& RT();
// Pacing hints: run the next frame at full rate / wake up at this real time.
void RequestFrame();
void WakeAt(double realTime);
// A headless run got SIGINT or SIGTERM (engine::Run ends the loop, pausing the game first).
bool QuitSignalled();
// Background / foreground as the phone does it: OnAppPause to every component, stores saved.
void SetAppPaused(bool paused);

}  // namespace eng
