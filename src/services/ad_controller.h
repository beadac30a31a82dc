#pragma once
// A thin facade over the ads wrapper: starts it (which starts the main ad network too), shows
// the wrapper's banner and asks for advertising consent while it has not been answered.
#include "platform/scene.h"

namespace services {

class AdController : public eng::Component {
 public:
  static AdController* instance;  // the first one created

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  void ClosePop();  // the consent dialog closed

 private:
  bool isInstance_ = false;
};

}  // namespace services
