#pragma once
// Analytics: a dependency check, a collection switch and named events with integer parameters.
// Events are recorded as JSON lines (time, name, params) in "analytics.jsonl" in the data
// folder. Logging never throws; a sink that cannot write drops the event.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/json.h"

namespace eng::analytics {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* ToString(DependencyStatus status);

// Completes on a later frame, on the main thread.
void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
void SetAnalyticsCollectionEnabled(bool enabled);  // collection is on until switched off
bool CollectionEnabled();

struct Parameter {
  std::string name;
  int64_t value = 0;
};
void LogEvent(const std::string& name);
void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

// Standard event names.
inline constexpr const char* kEventLogin = "login";
inline constexpr const char* kEventLevelUp = "level_up";

// --- Inspection (automation and tests).
struct RecordedEvent {
  std::string name;
  std::vector<Parameter> parameters;
};
// Events recorded since the previous call, oldest first.
std::vector<RecordedEvent> TakeRecent();
std::string EventFilePath();

}  // namespace eng::analytics
