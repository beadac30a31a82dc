#pragma once
// The store-review facility: request the review flow, then launch it with the token. Both are
// asynchronous and complete on the main thread. Whether a prompt appears is the store's call.
#include <functional>
#include <optional>
#include <string>

namespace eng::review {

enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound };

struct ReviewInfo {
  std::string token;
};

class ReviewManager {
 public:
  void RequestReviewFlow(std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> done);
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done);
};

// Inspection: prompts launched since start.
int PromptsLaunched();

}  // namespace eng::review
