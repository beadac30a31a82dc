/*
 * Brings up both SDKs when the component is created; the ad network's start does not wait for the
 * social SDK's callback.
 */
#include "services/social_login.h"

#include "platform/log.h"
#include "platform/second_network.h"
#include "platform/social.h"

namespace services {

void SocialLogin::OnCreate() {
  object().KeepAcrossScenes();
  if (eng::social::IsInitialized()) eng::social::ActivateApp();
  else eng::social::Init(&SocialLogin::InitCallback);
  eng::second_ads::Initialize();
}

// Handed to Init, so an SDK already initialized is activated without logging the event.
void SocialLogin::InitCallback() {
  if (!eng::social::IsInitialized()) {
    eng::log::Error("Failed to initialize the social SDK.");
    return;
  }
  eng::social::ActivateApp();
  eng::social::LogAppEvent(eng::social::kAppEventActivatedApp, {{eng::social::kParameterDescription, "App Activated"}});
}

}  // namespace services
