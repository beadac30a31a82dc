#pragma once
// The ads wrapper: a mediation layer over the ad networks, configured in its own settings. It
// starts the networks it mediates (the main network among them), shows its own banner,
// interstitial and rewarded video, and asks the player for advertising consent with its own
// dialog. The consent answer is kept across runs. Main thread only; callbacks run on it too.
#include <functional>

namespace eng::ads_wrapper {

enum class BannerPosition { Bottom, Top };
enum class BannerType { Banner, Smart };

void Initialize();  // no completion
bool IsInitialized();

void ShowBanner(BannerPosition position, BannerType type);
void HideBanner();
void ShowInterstitial();  // shows a ready interstitial, else nothing
bool IsRewardedVideoAvailable();
// With a video ready: shows it and, once it is closed, calls onComplete(true) when the reward
// was earned, false otherwise. Not started or nothing ready: shows nothing and never calls.
void ShowRewardedVideo(std::function<void(bool rewarded)> onComplete);

bool ConsentWasSet();        // the player answered the consent question (any run)
bool ConsentPersonalised();  // the answer, false until given
void ShowConsentDialog(std::function<void()> onClosed);

}  // namespace eng::ads_wrapper
