#pragma once
// Desktop push messaging, for tests and automation.
#include "platform/messaging.h"

namespace sdk::desktop {

// Hands a message to every subscribed handler, now.
void DeliverMessage(const eng::messaging::Message& message);
void ResetMessaging();

}  // namespace sdk::desktop
