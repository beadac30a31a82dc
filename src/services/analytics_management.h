#pragma once
// Starts the analytics SDK and is the single entry through which the games record their
// named events. Lives with its scene; recording works whether or not one is in the scene.
#include <cstdint>
#include <string>

#include "platform/scene.h"

namespace services {

class AnalyticsManagement : public eng::Component {
 public:
  static AnalyticsManagement* Instance;  // the most recently created one

  // One event named gameType with one integer parameter, also named gameType. Never fails.
  static void RegisterEventBet(const std::string& gameType, int64_t value);
  // An event without parameters (the popups' "GameComplete", the standard level-up).
  static void RegisterEvent(const std::string& name);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;
};

}  // namespace services
