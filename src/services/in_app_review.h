#pragma once
// The store-review prompt. Each RequestReview() runs its own routine; the store decides
// whether a prompt is shown.
#include <optional>

#include "platform/review.h"
#include "platform/scene.h"

namespace services {

class InAppReview : public eng::Component {
 public:
  static InAppReview* instance;

  std::optional<eng::review::ReviewManager> reviewManager;
  std::optional<eng::review::ReviewInfo> playReviewInfo;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;
  void RequestReview();
};

}  // namespace services
