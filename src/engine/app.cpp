/*
 * Gives game code access to the shared runtime state: folders, settings, frame rate, safe area and
 * quitting. Most functions read or write that state directly, while opening links and the headless
 * test also consult the backend, which may be absent. Typed setting readers fall back to the given
 * default when a key is missing or holds another type.
 */
#include "platform/app.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/engine.h"
#include "engine/runtime.h"
#include "platform/camera.h"
#include "platform/log.h"

namespace eng::app {

std::string DataPath() { return RT().dataDir; }

std::string CachePath() {
  const auto p = std::filesystem::path(RT().dataDir) / "cache";
  std::error_code ec;
  // A failure to create the folder is ignored and the path is returned regardless, so callers must
  // handle failing writes.
  std::filesystem::create_directories(p, ec);
  return p.string();
}

const Json& Settings() { return RT().settings; }
// Anything but an object is replaced by an empty one, so every setting then falls to its default.
void SetSettings(Json settings) { RT().settings = settings.IsObject() ? std::move(settings) : Json::MakeObject(); }

std::string SettingString(const std::string& key, const std::string& def) {
  const Json* v = RT().settings.Get(key);
  return v && v->IsString() ? v->AsString() : def;
}
double SettingNumber(const std::string& key, double def) {
  const Json* v = RT().settings.Get(key);
  return v && v->IsNumber() ? v->AsDouble() : def;
}
// Both bounds are accepted. With a range of 0 to 10, 12 gives 10 and -3 gives 0, each with a
// warning.
double ClampSetting(const std::string& name, double value, double lo, double hi) {
  if (value >= lo && value <= hi) return value;
  const double kept = value < lo ? lo : hi;  // NaN cannot come from JSON; it would take hi
  // Said once per setting and value: some settings are read at every use.
  static std::set<std::string> said;
  if (said.insert(name + "=" + Json(value).Dump()).second)
    log::Warning("Setting " + name + " = " + Json(value).Dump() + " is outside " + Json(lo).Dump() + " to " +
                 Json(hi).Dump() + "; using " + Json(kept).Dump());
  return kept;
}

double SettingNumberIn(const std::string& key, double def, double lo, double hi) {
  const Json* v = RT().settings.Get(key);
  // Only a value found in the settings is clamped; the default is returned as given, even outside
  // the range.
  return v && v->IsNumber() ? ClampSetting(key, v->AsDouble(), lo, hi) : def;
}

bool SettingBool(const std::string& key, bool def) {
  const Json* v = RT().settings.Get(key);
  return v && v->IsBool() ? v->AsBool() : def;
}

void Quit() { RT().quitting = true; }
bool IsQuitting() { return RT().quitting; }

void OpenURL(const std::string& url) {
  log::Info("OpenURL: " + url);
  if (RT().backend) RT().backend->OpenURL(url);
}

// Zero and negative rates select 60.
void SetTargetFrameRate(int fps) { RT().targetFps = fps > 0 ? fps : 60; }
void SetScreenSleep(bool allowed) { RT().screenSleep = allowed; }
Rect SafeArea() {
  Rect r = camera::Viewport();
  const float top = std::clamp(RT().safeInsetTopPx, 0.0f, r.h);
  // The bottom inset is limited to what the top leaves, so the height cannot go negative: with
  // height 100, insets of 70 and 50 become 70 and 30.
  const float bottom = std::clamp(RT().safeInsetBottomPx, 0.0f, r.h - top);
  r.y += top;
  r.h -= top + bottom;
  return r;
}
void SetSafeAreaInsets(float topPx, float bottomPx) {
  RT().safeInsetTopPx = topPx;
  RT().safeInsetBottomPx = bottomPx;
}
bool IsHeadless() { return !RT().backend || RT().backend->IsHeadless(); }
bool CaptureScreen(const std::string& pngPath) { return engine::Capture(pngPath); }
void SendPause(bool paused) { SetAppPaused(paused); }
void RequestFrame() { eng::RequestFrame(); }
// Negative delays count as zero, so the wake time is never in the past.
void WakeIn(double seconds) { eng::WakeAt(RT().realTime + std::max(0.0, seconds)); }

}  // namespace eng::app
