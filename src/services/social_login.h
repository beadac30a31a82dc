#pragma once
// Starts the social SDK (app activation and its event) and the second ad network's SDK.
#include "platform/scene.h"

namespace services {

class SocialLogin : public eng::Component {
 public:
  void OnCreate() override;
  static void InitCallback();
};

}  // namespace services
