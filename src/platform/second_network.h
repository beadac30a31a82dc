#pragma once
// The second ad network: banner views, interstitials and rewarded videos for fixed placement
// ids ("<16-digit app id>_<16-digit placement>"). An ad registered with a scene object raises
// its events only while that object lives. Main thread only; events run on it from the frame
// loop. Initialising twice is harmless.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene.h"

namespace eng::second_ads {

void Initialize();
bool IsInitialized();

enum class AdPosition { Bottom, Top };

class AdView {
 public:
  static std::shared_ptr<AdView> Create(const std::string& placementId, int heightPoints);
  virtual ~AdView() = default;
  virtual void Register(SceneObject* owner) = 0;
  virtual void LoadAd() = 0;
  virtual void Show(AdPosition position) = 0;
  virtual void Dispose() = 0;

  std::function<void()> OnLoad;
  std::function<void(const std::string& error)> OnError;
  std::function<void()> OnImpression;
  std::function<void()> OnClick;
};

class InterstitialAd {
 public:
  static std::shared_ptr<InterstitialAd> Create(const std::string& placementId);
  virtual ~InterstitialAd() = default;
  virtual void Register(SceneObject* owner) = 0;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool Show() = 0;  // false (and nothing shown) when not loaded
  virtual void Dispose() = 0;

  std::function<void()> OnLoad;
  std::function<void(const std::string& error)> OnError;
  std::function<void()> OnImpression;
  std::function<void()> OnClick;
  std::function<void()> OnDidClose;
};

class RewardedVideoAd {
 public:
  static std::shared_ptr<RewardedVideoAd> Create(const std::string& placementId);
  virtual ~RewardedVideoAd() = default;
  virtual void Register(SceneObject* owner) = 0;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool Show() = 0;
  virtual void Dispose() = 0;

  std::function<void()> OnLoad;
  std::function<void(const std::string& error)> OnError;
  std::function<void()> OnImpression;
  std::function<void()> OnClick;
  std::function<void()> OnDidClose;
  std::function<void()> OnServerRewardConfirmed;  // watched to the end, confirmed
  std::function<void()> OnServerRewardFailed;     // closed early, or not confirmed
};

}  // namespace eng::second_ads
