#pragma once
// Starts the messaging side of analytics: subscribes to push messages, records the standard
// login event and asks for the notification permission. Survives scene changes.
#include <string>

#include "platform/messaging.h"
#include "platform/scene.h"

namespace services {

class ServicesInit : public eng::Component {
 public:
  static constexpr const char* kNotificationPermission = "android.permission.POST_NOTIFICATIONS";

  void OnFirstFrame() override;
  void askRequst();  // the notification permission flow

  static void OnTokenReceived(const std::string& token);
  static void OnMessageReceived(const eng::messaging::Message& message);
};

}  // namespace services
