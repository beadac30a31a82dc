#pragma once
// The ad unit ids, interstitial frequency and application id of the main ad network, as the
// remote configuration document gives them (its "android" member).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/json.h"

class AdConfiguration {
 public:
  AdConfiguration() = default;
  AdConfiguration(std::string appId, std::string interstitialId, std::string rewardedId, std::string bannerId,
                  int32_t adFrequency)
      : appId_(std::move(appId)),
        interstitialId_(std::move(interstitialId)),
        rewardedId_(std::move(rewardedId)),
        bannerId_(std::move(bannerId)),
        adFrequency_(adFrequency) {}

  const std::string& AppID() const { return appId_; }
  const std::string& InterstitialID() const { return interstitialId_; }
  const std::string& RewardedID() const { return rewardedId_; }
  const std::string& BannerID() const { return bannerId_; }
  int32_t AdFrequencey() const { return adFrequency_; }

  // Reads the five values of an "android" member. Any shape of input gives a configuration.
  static AdConfiguration FromAndroid(const eng::Json& android);

 private:
  std::string appId_;
  std::string interstitialId_;
  std::string rewardedId_;
  std::string bannerId_;
  int32_t adFrequency_ = 0;
};

namespace services {

// The reading rule of every configuration value: a missing key, or a value whose text is empty
// once its surrounding double quotes are removed, gives nullopt (the caller's default).
// Otherwise the text without those quotes. Non-string values read as their JSON text.
std::optional<std::string> ConfigText(const eng::Json& android, const std::string& key);
std::string ConfigString(const eng::Json& android, const std::string& key, const std::string& def);
// A whole 32-bit integer ("2", 2, "-1"); anything that does not convert gives def.
int32_t ConfigInt(const eng::Json& android, const std::string& key, int32_t def);

}  // namespace services
