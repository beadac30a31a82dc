// The store-review facility on the desktop: the flow is granted on a later frame and the
// prompt is "shown" as a log line (there is no store to rate in).
#include "platform/log.h"
#include "platform/review.h"
#include "sdk/carrier.h"

namespace eng::review {

namespace {
int& Launched() {
  static int launched = 0;
  return launched;
}
int& Tokens() {
  static int tokens = 0;
  return tokens;
}
}  // namespace

void ReviewManager::RequestReviewFlow(std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> done) {
  const std::string token = "desktop-review-" + std::to_string(++Tokens());
  sdk::After(0, [done, token] {
    if (done) done(ReviewErrorCode::NoError, ReviewInfo{token});
  });
}

void ReviewManager::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) {
  const std::string token = info.token;
  sdk::After(0, [done, token] {
    ++Launched();
    log::Info("[Review] Store review prompt shown (" + token + ").");
    if (done) done(ReviewErrorCode::NoError);
  });
}

int PromptsLaunched() { return Launched(); }

}  // namespace eng::review
