#pragma once
// The application around the game: folders, settings, quitting, URLs, capture, frame rate.
#include <functional>
#include <string>

#include "platform/json.h"
#include "platform/math.h"

namespace eng::app {

std::string DataPath();   // persistent data folder (--data-dir), created on start
std::string CachePath();  // temporary/cache folder (inside the data folder)
// The deployment settings file (--settings FILE), a JSON object; empty object by default.
const Json& Settings();
void SetSettings(Json settings);  // tests
// A setting read: the value under key, or def when missing or of another type.
std::string SettingString(const std::string& key, const std::string& def);
double SettingNumber(const std::string& key, double def);
bool SettingBool(const std::string& key, bool def);
// A number setting kept to its documented range: a value outside lo..hi is clamped to it,
// with a log line naming the setting (so 1e300 ms is the longest wait, not a 1 ms one).
double SettingNumberIn(const std::string& key, double def, double lo, double hi);
// The same rule for a value already read (a member of a setting's object), named `name`.
double ClampSetting(const std::string& name, double value, double lo, double hi);

void Quit();  // ends the frame loop (after pausing the game)
bool IsQuitting();
void OpenURL(const std::string& url);  // hands the address to the desktop (logged)
void SetTargetFrameRate(int fps);
void SetScreenSleep(bool allowed);
Rect SafeArea();  // window pixels
// The desktop has no cut-outs: tests (and previews of a phone) set the insets of the safe
// area from the top and bottom of the view, in window pixels. Reset with the engine.
void SetSafeAreaInsets(float topPx, float bottomPx);
bool IsHeadless();
// Writes the next presented frame (or a software render of it) as PNG. Returns false on failure.
bool CaptureScreen(const std::string& pngPath);
// Test hooks: pause/resume as the phone would (background/foreground).
void SendPause(bool paused);
// A component that changes what is drawn outside tweens (a ticking clock, a live animation)
// calls this every frame it does so: the window loop then keeps 60 fps instead of idling.
void RequestFrame();
// A component with nothing to draw until a known moment (a clock's next tick) calls this
// every frame instead: the window loop sleeps until then unless something else moves.
void WakeIn(double seconds);

}  // namespace eng::app
