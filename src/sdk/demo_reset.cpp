/*
 * Takes down any full-screen advert first, then resets the wrapper, analytics, network settings,
 * messaging, social and share state through each one's own function.
 */
#include "sdk/demo_reset.h"

#include "sdk/demo_network.h"
#include "sdk/demo_overlay.h"

namespace sdk::demo {
void ResetAnalytics();
}
namespace sdk::desktop {
void ResetMessaging();
void ResetSocial();
void ResetShare();
}  // namespace sdk::desktop

namespace sdk::demo {

void ResetAll() {
  ResetOverlay();
  ResetWrapper();
  ResetAnalytics();
  ClearConfig();
  desktop::ResetMessaging();
  desktop::ResetSocial();
  desktop::ResetShare();
}

}  // namespace sdk::demo
