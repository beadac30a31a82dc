/*
 * Prompts for a store review in two asynchronous steps: a request that yields a token, then a
 * launch that spends it. The manager is normally built on the first frame, and playReviewInfo
 * holds the token only until the launch answers.
 */
#include "services/in_app_review.h"

#include <memory>

#include "platform/routine.h"
#include "platform/singleton.h"

namespace services {

InAppReview* InAppReview::instance = nullptr;

void InAppReview::OnCreate() {
  RegisterLatestInstance(this, instance);
  object().KeepAcrossScenes();
}

void InAppReview::OnFirstFrame() { reviewManager.emplace(); }

void InAppReview::OnDestroyed() { UnregisterInstance(this, instance); }

void InAppReview::RequestReview() {
  // The routine "Review": wait a second, request the flow, launch it with the token.
  eng::WaitThen(&object(), 1.0f, [this] {
    if (!reviewManager) reviewManager.emplace();
    reviewManager->RequestReviewFlow(
        lifetime.Bind([this](eng::review::ReviewErrorCode error, std::optional<eng::review::ReviewInfo> info) {
          // An error or an absent token ends the request silently; nothing is retried.
          if (error != eng::review::ReviewErrorCode::NoError || !info) return;
          playReviewInfo = *info;
          reviewManager->LaunchReviewFlow(
              *playReviewInfo, lifetime.Bind([this](eng::review::ReviewErrorCode) { playReviewInfo.reset(); }));
        }));
  });
}

}  // namespace services
