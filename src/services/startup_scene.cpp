/*
 * Puts together the first scene: the splash pictures and caption, then one scene object for each
 * service, each carrying a single component. Nothing here waits or loads; the components act
 * through their own callbacks once created.
 */
#include "services/startup_scene.h"

#include "platform/scene.h"
#include "platform/tween.h"
#include "services/ad_manager.h"
#include "services/analytics_management.h"
#include "services/in_app_review.h"
#include "services/loading.h"
#include "services/service_settings.h"
#include "services/services_init.h"
#include "services/share_native_manager.h"
#include "services/social_login.h"

namespace services {

namespace {

// Extra arguments go to the component's constructor; here only AdManager gets one, the
// configuration address.
template <class T, class... Args>
T* Service(const char* name, Args&&... args) {
  return eng::CreateObject(name)->AddComponent<T>(std::forward<Args>(args)...);
}

void BuildSplash() {
  eng::SceneObject* bg = eng::CreateObject("SplashBackground");
  bg->SetLocalPosition({0, 0, 10});
  bg->AddSprite("menu_bg", {7.2f, 12.8f});

  eng::SceneObject* logo = eng::CreateObject("SplashLogo");
  logo->SetLocalPosition({0, 1.6f, 0});
  // The height works out to 5.6 * 304 / 1112, about 1.53.
  logo->AddSprite("title_logo", {5.6f, 5.6f * 304 / 1112});  // the art's own proportions
  // Starting below full size gives the tween to 1.0 something to grow through.
  logo->SetLocalScale(0.9f);
  eng::tw::Scale(logo, 1.0f, 0.6f).SetEase(eng::tw::Ease::OutBack).SetRealtime();

  eng::SceneObject* spinner = eng::CreateObject("SplashSpinner");
  spinner->SetLocalPosition({0, -2.6f, 0});
  spinner->AddSprite("loading_spinner", {0.9f, 0.9f});
  // Each loop is one full turn, so the picture ends a loop as it began it and the endless repeat
  // shows no jump.
  eng::tw::Rotate(spinner, -360.0f, 1.0f)
      .SetEase(eng::tw::Ease::Linear)
      .SetLoops(-1, eng::tw::LoopType::Incremental)
      .SetRealtime();

  eng::SceneObject* caption = eng::CreateObject("SplashCaption");
  caption->SetLocalPosition({0, -3.5f, 0});
  eng::Text& t = caption->AddText("Loading...", 0.32f);
  t.color = eng::Color::Rgb255(200, 206, 255);
  t.bold = false;
}

}  // namespace

void BuildStartupScene() {
  BuildSplash();
  Service<Loading>("Loading");
  Service<AdManager>("AdManager", AdConfigUrl());
  Service<AnalyticsManagement>("AnalyticsManagement");
  Service<ServicesInit>("ServicesInit");
  Service<SocialLogin>("SocialLogin");
  Service<InAppReview>("InAppReview");
  Service<ShareNativeManager>("ShareNativeManager");
}

}  // namespace services
