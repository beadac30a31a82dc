// Analytics recorded on the desktop: one JSON object per event (time, name, params) appended
// to "analytics.jsonl" in the data folder. Nothing here throws; a write that fails drops the
// event from the file (it is still kept for inspection).
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>

#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/json.h"
#include "sdk/carrier.h"
#include "sdk/desktop_analytics.h"

namespace eng::analytics {

namespace {

constexpr size_t kRecentCap = 1000;  // unread events kept for inspection

struct State {
  bool collection = true;
  DependencyStatus status = DependencyStatus::Available;
  std::deque<RecordedEvent> recent;
};

State& S() {
  static State s;
  return s;
}

std::string UtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  const long ms = static_cast<long>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return buf;
}

void Append(const RecordedEvent& e) {
  Json params = Json::MakeObject();
  for (const Parameter& p : e.parameters) params.Set(p.name, Json(p.value));
  Json line = Json::MakeObject();
  line.Set("time", UtcNow());
  line.Set("name", e.name);
  line.Set("params", std::move(params));
  // A FIFO or a link put at the file's name is refused, never waited on or written through; it
  // is kept aside like any damaged file, and the events go on in a fresh one. A folder there is
  // somebody's: left alone, the events stay in memory only.
  const std::string path = EventFilePath(), text = line.Dump() + "\n";
  if (files::AppendRegular(path, text)) return;
  std::error_code ec;
  const auto kind = std::filesystem::symlink_status(path, ec);
  if (!ec && std::filesystem::exists(kind) && !std::filesystem::is_regular_file(kind) &&
      !std::filesystem::is_directory(kind) && !files::KeepAside(path).empty())
    files::AppendRegular(path, text);
}

}  // namespace

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // The desktop sink needs nothing but the data folder (tests may say otherwise).
  if (done) sdk::After(0, [done, status = S().status] { done(status); });
}

void SetAnalyticsCollectionEnabled(bool enabled) { S().collection = enabled; }
bool CollectionEnabled() { return S().collection; }

void LogEvent(const std::string& name) { LogEvent(name, {}); }

void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  if (!S().collection || name.empty()) return;
  try {
    RecordedEvent e{name, parameters};
    Append(e);
    S().recent.push_back(std::move(e));
    if (S().recent.size() > kRecentCap) S().recent.pop_front();
  } catch (...) {
    // Out of memory or a bad name: analytics never stops the game.
  }
}

std::vector<RecordedEvent> TakeRecent() {
  std::vector<RecordedEvent> out(S().recent.begin(), S().recent.end());
  S().recent.clear();
  return out;
}

std::string EventFilePath() { return (std::filesystem::path(app::DataPath()) / "analytics.jsonl").string(); }

}  // namespace eng::analytics

namespace sdk::desktop {
void SetDependencyStatus(eng::analytics::DependencyStatus status) { eng::analytics::S().status = status; }
}  // namespace sdk::desktop

namespace sdk::demo {
void ResetAnalytics() { eng::analytics::S() = eng::analytics::State{}; }
}  // namespace sdk::demo
