#pragma once
// The score server's address for one leaderboard request, and the values that go into it.
//
//   <score_server_url>/get_send_score?game=<Data::NAME_GAME>&mode=Normal&name=<"Name">
//       &score=<best score of the mode>&device=<device identifier>
//
// Every value is percent-encoded. An empty base address gives an empty URL: the request then
// fails and the panel shows its notice.
#include <string>

#include "platform/http.h"

namespace leaderboard {

inline constexpr const char* kServerUrlSetting = "score_server_url";
inline constexpr const char* kDefaultServerUrl = "http://127.0.0.1:8765";
inline constexpr const char* kChildPath = "get_send_score";
inline constexpr const char* kGameMode = "Normal";
// Engine store key of the device's identifier (made once, then kept).
inline constexpr const char* kDeviceIdKey = "DeviceIdentifier";
// How long a request may take, in milliseconds (settings; tests shorten them).
inline constexpr const char* kTimeoutSetting = "score_server_timeout_ms";
inline constexpr const char* kConnectTimeoutSetting = "score_server_connect_timeout_ms";
// The longest either timeout may be set to: ten minutes.
inline constexpr double kMaxTimeoutMs = 600000;

struct ScoreQuery {
  std::string game;
  std::string mode = kGameMode;
  std::string name;
  int score = 0;
  std::string device;
};

// Base address plus child path and the encoded query; "" when base is empty.
std::string BuildUrl(const std::string& base, const ScoreQuery& query);

// The values as the request starts: the mode's server name, the player's name, the mode's
// best score and the device identifier.
ScoreQuery CurrentQuery();
std::string ServerUrl();  // the setting, default kDefaultServerUrl
eng::http::Options RequestOptions();

// The device's identifier: 32 hex digits drawn once and kept in the engine store.
std::string DeviceIdentifier();

}  // namespace leaderboard
