/*
 * Passes banner and interstitial requests on to the ads wrapper. On the first frame the registered
 * instance starts the wrapper before it asks for the banner, because the wrapper ignores a banner
 * request made before it has started.
 */
#include "services/ad_controller.h"

#include "platform/ads_wrapper.h"
#include "platform/log.h"
#include "platform/singleton.h"

namespace services {

AdController* AdController::instance = nullptr;

void AdController::OnCreate() { isInstance_ = RegisterInstance(this, instance); }

void AdController::OnDestroyed() { UnregisterInstance(this, instance); }

void AdController::OnFirstFrame() {
  if (!isInstance_) return;
  eng::ads_wrapper::Initialize();
  ShowBanner();
  const bool answered = eng::ads_wrapper::ConsentWasSet();
  eng::log::Info(std::string("GDPR status : ") + (answered ? "True" : "False"));
  if (!answered)
    eng::ads_wrapper::ShowConsentDialog([] {
      // Looks the instance up again, since the answer comes on a later frame.
      if (instance) instance->ClosePop();
    });
}

void AdController::ShowBanner() {
  eng::ads_wrapper::ShowBanner(eng::ads_wrapper::BannerPosition::Bottom, eng::ads_wrapper::BannerType::Banner);
}

void AdController::HideBanner() { eng::ads_wrapper::HideBanner(); }

void AdController::ShowInterstitial() { eng::ads_wrapper::ShowInterstitial(); }

void AdController::ClosePop() {}

}  // namespace services
