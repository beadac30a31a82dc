#include "services/ad_controller.h"

#include "platform/ads_wrapper.h"
#include "platform/log.h"

AdController* AdController::instance = nullptr;

void AdController::OnCreate() {
  if (instance && instance != this) {
    eng::Destroy(&object());
    return;
  }
  instance = this;
  isInstance_ = true;
}

void AdController::OnDestroyed() {
  if (isInstance_ && instance == this) instance = nullptr;
}

void AdController::OnFirstFrame() {
  if (!isInstance_) return;
  eng::ads_wrapper::Initialize();
  ShowBanner();
  const bool answered = eng::ads_wrapper::ConsentWasSet();
  eng::log::Info(std::string("GDPR status : ") + (answered ? "True" : "False"));
  if (!answered) eng::ads_wrapper::ShowConsentDialog([] {
      if (instance) instance->ClosePop();
    });
}

void AdController::ShowBanner() {
  eng::ads_wrapper::ShowBanner(eng::ads_wrapper::BannerPosition::Bottom, eng::ads_wrapper::BannerType::Banner);
}

void AdController::HideBanner() { eng::ads_wrapper::HideBanner(); }

void AdController::ShowInterstitial() { eng::ads_wrapper::ShowInterstitial(); }

void AdController::ClosePop() {}
