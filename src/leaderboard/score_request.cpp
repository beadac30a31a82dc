/*
 * Turns settings and stored player values into the address and time limits of one leaderboard
 * request. CurrentQuery gathers the values, drawing a device identifier if none is stored, and
 * BuildUrl joins them to a base address such as ServerUrl gives. Nothing is cached here, so a
 * changed setting or score shows in the next call.
 */
#include "leaderboard/score_request.h"

#include <algorithm>
#include <random>

#include "block/data.h"
#include "platform/app.h"
#include "platform/prefs.h"

namespace leaderboard {

std::string BuildUrl(const std::string& base, const ScoreQuery& q) {
  if (base.empty()) return "";
  std::string url = base;
  if (url.back() != '/') url += '/';
  url += kChildPath;
  const std::pair<const char*, std::string> params[] = {
      {"game", q.game}, {"mode", q.mode}, {"name", q.name}, {"score", std::to_string(q.score)}, {"device", q.device},
  };
  // '?' goes before the first pair only; the loop then switches to '&'.
  char sep = '?';
  for (const auto& [key, value] : params) {
    url += sep;
    url += key;
    url += '=';
    url += eng::http::UrlEncode(value);
    sep = '&';
  }
  return url;
}

std::string ServerUrl() { return eng::app::SettingString(kServerUrlSetting, kDefaultServerUrl); }

eng::http::Options RequestOptions() {
  eng::http::Options o;
  const double total = eng::app::SettingNumberIn(kTimeoutSetting, static_cast<double>(o.totalTimeoutMs), 1,
                                                 kMaxTimeoutMs);
  o.totalTimeoutMs = static_cast<long>(total);
  const double connect = eng::app::SettingNumberIn(kConnectTimeoutSetting, static_cast<double>(o.connectTimeoutMs), 1,
                                                   static_cast<double>(o.totalTimeoutMs));
  // Keeps connect within the total even when its default is larger: with total set to 3000, the
  // default 5000 becomes 3000.
  o.connectTimeoutMs = std::clamp(static_cast<long>(connect), 1L, o.totalTimeoutMs);
  return o;
}

std::string DeviceIdentifier() {
  auto& store = eng::prefs::Engine();
  std::string id = store.GetString(kDeviceIdKey, "");
  if (!id.empty()) return id;
  // Not the game's seeded random source: a seeded run must not make two devices share an id.
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  // The low four bits pick one digit, so 32 rounds give 128 bits.
  for (int i = 0; i < 32; ++i) id += hex[rd() & 15u];
  store.SetString(kDeviceIdKey, id);
  store.Save();
  return id;
}

ScoreQuery CurrentQuery() {
  ScoreQuery q;
  q.game = block::Data::NAME_GAME;
  q.name = eng::prefs::Engine().GetString(block::Data::KEY_NAME_PLAYER, block::Data::namePlayer);
  // An empty key means no record to look up, so the score is 0.
  q.score = block::Data::KEY_BEST_SCORE.empty() ? 0 : eng::prefs::Typed().GetInt(block::Data::KEY_BEST_SCORE, 0);
  q.device = DeviceIdentifier();
  return q;
}

}  // namespace leaderboard
