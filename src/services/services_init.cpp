/*
 * Starts push messaging and analytics, then asks for the notification permission. The
 * subscriptions wait for the dependency check's callback, while the permission request goes out
 * straight from the first frame without waiting for it.
 */
#include "services/services_init.h"

#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/permissions.h"

namespace services {

void ServicesInit::OnFirstFrame() {
  eng::analytics::CheckAndFixDependenciesAsync([](eng::analytics::DependencyStatus) {
    eng::analytics::SetAnalyticsCollectionEnabled(true);
    eng::log::Info("Analytics and messaging services started.");
    // Both handlers are static, so the subscriptions hold no pointer to this component.
    eng::messaging::AddTokenReceived(&ServicesInit::OnTokenReceived);
    eng::messaging::AddMessageReceived(&ServicesInit::OnMessageReceived);
    eng::analytics::LogEvent(eng::analytics::kEventLogin);
  });
  object().KeepAcrossScenes();
  askRequst();
}

void ServicesInit::OnTokenReceived(const std::string& /*token*/) {
  // Accepted; the game neither keeps nor sends it.
}

void ServicesInit::OnMessageReceived(const eng::messaging::Message& message) {
  eng::log::Info("Received a new message from: " + message.from);
}

// With the permission already held, nothing is requested. Otherwise the answer arrives in one of
// three callbacks, which only log it; nothing else in the class depends on the outcome.
void ServicesInit::askRequst() {
  if (eng::permissions::HasUserAuthorizedPermission(kNotificationPermission)) {
    eng::log::Info("permission granted!!");
    return;
  }
  eng::permissions::Callbacks callbacks;
  callbacks.PermissionGranted = [](const std::string& name) {
    eng::log::Info(name + " PermissionCallbacks_PermissionGranted");
  };
  callbacks.PermissionDenied = [](const std::string& name) {
    eng::log::Info(name + " PermissionCallbacks_PermissionDenied");
  };
  callbacks.PermissionDeniedAndDontAskAgain = [](const std::string& name) {
    eng::log::Info(name + " PermissionDeniedAndDontAskAgain");
  };
  eng::permissions::RequestUserPermission(kNotificationPermission, std::move(callbacks));
}

}  // namespace services
