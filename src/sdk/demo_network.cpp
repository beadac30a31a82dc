/*
 * Supplies the demo network's settings, decides which loads fill and checks the form of ids.
 * Settings come from an override if one is set, otherwise from the app settings, looked up again
 * at each call. Filling is not random: a running credit shared by all loads spreads the fills
 * evenly, and setting or clearing the override restarts it.
 */
#include "sdk/demo_network.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/app.h"
#include "platform/json.h"

namespace sdk::demo {

namespace {

std::optional<Config>& Override() {
  static std::optional<Config> config;
  return config;
}

double& FillCredit() {
  static double credit = -1;  // < 0: not started
  return credit;
}

float Clamp(const char* key, double v, double lo, double hi, double def) {
  // NaN is the one value unequal to itself; it yields the default before any clamping.
  if (!(v == v)) return static_cast<float>(def);  // NaN
  return static_cast<float>(eng::app::ClampSetting(std::string("demo_ads.") + key, v, lo, hi));
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

Config Current() {
  if (Override()) return *Override();
  Config c;
  const eng::Json* demo = eng::app::Settings().Get("demo_ads");
  if (!demo || !demo->IsObject()) return c;
  if (const auto* v = demo->Get("load_seconds"); v && v->IsNumber())
    c.loadSeconds = Clamp("load_seconds", v->AsDouble(), 0.0, 60.0, c.loadSeconds);
  if (const auto* v = demo->Get("fill"); v && v->IsNumber()) c.fill = Clamp("fill", v->AsDouble(), 0.0, 1.0, c.fill);
  if (const auto* v = demo->Get("rewarded_seconds"); v && v->IsNumber())
    c.rewardedSeconds = Clamp("rewarded_seconds", v->AsDouble(), 0.0, 600.0, c.rewardedSeconds);
  return c;
}

void SetConfig(const Config& config) {
  Override() = config;
  FillCredit() = -1;
}

void ClearConfig() {
  Override().reset();
  FillCredit() = -1;
}

bool NextLoadFills() {
  const double fill = Current().fill;
  if (fill <= 0) return false;  // the start credit below would otherwise fill the first load
  double& credit = FillCredit();
  // With fill 0.25 the credit starts at 0.75, reaches 1 and fills, then climbs through 0.25, 0.5
  // and 0.75 until the fifth load fills.
  if (credit < 0) credit = 1.0 - fill;  // so the first load fills whenever fill > 0
  credit += fill;
  // The tolerance lets a sum that rounding leaves just under 1 still count as a fill.
  if (credit >= 1.0 - 1e-9) {
    credit -= 1.0;
    return true;
  }
  return false;
}

bool ValidAdUnitId(const std::string& id) {
  // Splits at the last slash: "a/b/12" passes, while "/12" and "a/" fail.
  const size_t slash = id.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;
  return AllDigits(id.substr(slash + 1));
}

bool ValidPlacementId(const std::string& id) {
  // Splits at the first underscore; a second one would land in slot and fail the digit test.
  const size_t sep = id.find('_');
  if (sep == std::string::npos) return false;
  const std::string app = id.substr(0, sep), slot = id.substr(sep + 1);
  return app.size() == 16 && slot.size() == 16 && AllDigits(app) && AllDigits(slot);
}

}  // namespace sdk::demo
