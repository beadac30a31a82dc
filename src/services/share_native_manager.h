#pragma once
// Shares a fresh screenshot with an invitation text through the share sheet, and opens the
// game's store page and privacy policy page. Survives scene changes; one share at a time.
#include <functional>
#include <string>

#include "platform/scene.h"

namespace services {

class ShareNativeManager : public eng::Component {
 public:
  static ShareNativeManager* Instance;
  static constexpr const char* kCaptureFileName = "CaptureScreen.png";

  bool _isProcessingShareNative = false;

  void OnCreate() override;
  void OnDestroyed() override;

  void ShareNative();
  void ShareNative(bool isShareScreen);
  void ShareNative(const std::string& idAppShare, bool isShareScreen);
  // Empty texts take their defaults; every share attaches a new screenshot.
  void ShareNative(const std::string& filePath, const std::string& msg, const std::string& title,
                   const std::string& idAppShare, bool isShareScreen);

  void OpenRateGame();
  void PolicyGame();

  // Captures the whole screen into "CaptureScreen.png" in the cache folder, then calls done.
  void IECaptureScreen(std::function<void(const std::string& filePath)> done);
};

}  // namespace services
