// The social SDK on the desktop: initialisation completes on a later frame; app events are
// written to the log.
#include "platform/log.h"
#include "platform/social.h"
#include "sdk/carrier.h"

namespace eng::social {

namespace {
bool& Initialized() {
  static bool initialized = false;
  return initialized;
}
}  // namespace

bool IsInitialized() { return Initialized(); }

void Init(std::function<void()> onInitComplete) {
  sdk::After(0, [onInitComplete] {
    Initialized() = true;
    if (onInitComplete) onInitComplete();
  });
}

void ActivateApp() {
  if (Initialized()) log::Info("[Social] App activated.");
}

void LogAppEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
  if (!Initialized()) return;
  std::string line = "[Social] App event " + name;
  for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
  log::Info(line);
}

}  // namespace eng::social

namespace sdk::desktop {
void ResetSocial() { eng::social::Initialized() = false; }
}  // namespace sdk::desktop
