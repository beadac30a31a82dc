#include "services/analytics_management.h"

#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/singleton.h"

namespace services {

AnalyticsManagement* AnalyticsManagement::Instance = nullptr;

void AnalyticsManagement::RegisterEventBet(const std::string& gameType, int64_t value) {
  try {
    eng::analytics::LogEvent(gameType, {{gameType, value}});
  } catch (...) {
    // Analytics never stands in the way of the game.
  }
}

void AnalyticsManagement::RegisterEvent(const std::string& name) {
  try {
    eng::analytics::LogEvent(name);
  } catch (...) {}
}

void AnalyticsManagement::OnCreate() { RegisterLatestInstance(this, Instance); }

void AnalyticsManagement::OnDestroyed() { UnregisterInstance(this, Instance); }

void AnalyticsManagement::OnFirstFrame() {
  eng::analytics::CheckAndFixDependenciesAsync(
      [](eng::analytics::DependencyStatus) { eng::analytics::SetAnalyticsCollectionEnabled(true); });
  // A second look a little later, only to report a dependency that is still missing. It is
  // not bound to this object: the start-up scene that holds it is usually gone by then.
  eng::WaitThen(nullptr, 5.0f, [] {
    eng::analytics::CheckAndFixDependenciesAsync([](eng::analytics::DependencyStatus status) {
      if (status != eng::analytics::DependencyStatus::Available)
        eng::log::Error(std::string("Could not resolve all analytics dependencies: ") +
                        eng::analytics::ToString(status));
    });
  });
}

}  // namespace services
