/*
 * Runs a share as a chain of short steps spread over frames: ShareNative raises a busy flag, waits
 * a frame, has IECaptureScreen write a screenshot, and in its callback builds the message, starts
 * the share and lowers the flag. The waits are routines started on the component's object. The
 * store and policy pages take a separate path through OpenWebPage, which checks the address first.
 */
#include "services/share_native_manager.h"

#include <filesystem>
#include <memory>

#include "platform/app.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/share.h"
#include "platform/singleton.h"
#include "services/service_settings.h"

namespace services {

ShareNativeManager* ShareNativeManager::Instance = nullptr;

namespace {

// Runs fn on the next frame: "the end of this frame" as the frame loop sees it. The state
// lives outside the step, which the frame loop calls through a copy.
void NextFrame(eng::SceneObject* owner, std::function<void()> fn) {
  // Shared by pointer, since a plain bool captured by value would be raised in one copy and lost
  // with it. The first call only raises it and returns true to be called again; the second runs fn
  // and returns false to end.
  auto waited = std::make_shared<bool>(false);
  eng::StartRoutine(owner, [fn = std::move(fn), waited](float) {
    if (!*waited) {
      *waited = true;
      return true;
    }
    fn();
    return false;
  });
}

// Only the configured addresses reach the system, and only plain web addresses among them.
void OpenWebPage(const char* setting, const std::string& url) {
  if (url.empty()) eng::log::Info(std::string("No page set (") + setting + "), nothing opened.");
  else if (services::IsWebAddress(url)) eng::app::OpenURL(url);
  else eng::log::Error(std::string("Not a web address (") + setting + "), not opened: " + url);
}

}  // namespace

void ShareNativeManager::OnCreate() {
  // A component that fails to register as the instance does not ask to be kept across scenes.
  if (!RegisterInstance(this, Instance)) return;
  object().KeepAcrossScenes();
}

void ShareNativeManager::OnDestroyed() { UnregisterInstance(this, Instance); }

void ShareNativeManager::ShareNative() { ShareNative("", "", "", "", false); }
void ShareNativeManager::ShareNative(bool isShareScreen) { ShareNative("", "", "", "", isShareScreen); }
void ShareNativeManager::ShareNative(const std::string& idAppShare, bool isShareScreen) {
  ShareNative("", "", "", idAppShare, isShareScreen);
}

void ShareNativeManager::ShareNative(const std::string& /*filePath*/, const std::string& msg, const std::string& title,
                                     const std::string& idAppShare, bool /*isShareScreen*/) {
  // A second request during the capture is dropped, not queued; the flag falls only after Share()
  // has been called.
  if (_isProcessingShareNative) return;
  _isProcessingShareNative = true;
  NextFrame(&object(), [this, msg, title, idAppShare] {
    IECaptureScreen([this, msg, title, idAppShare](const std::string& filePath) {
      const std::string store = services::StorePageAddress();
      const std::string text = msg.empty() ? std::string("Join with me and play ") + services::kProductName +
                                                 " at here " + store
                                           : msg;
      const std::string subject = title.empty() ? services::kProductName : title;
      eng::share::NativeShare share;
      // An app that is not present is skipped, leaving the share without a fixed target.
      if (!idAppShare.empty() && eng::share::TargetExists(idAppShare)) share.SetTarget(idAppShare);
      std::error_code ec;
      if (!filePath.empty() && std::filesystem::exists(filePath, ec)) share.AddFile(filePath);
      share.SetSubject(subject).SetText(text).Share();
      _isProcessingShareNative = false;
    });
  });
}

void ShareNativeManager::IECaptureScreen(std::function<void(const std::string& filePath)> done) {
  NextFrame(&object(), [this, done = std::move(done)] {
    const std::string path = (std::filesystem::path(eng::app::CachePath()) / kCaptureFileName).string();
    std::error_code ec;
    std::filesystem::create_directories(eng::app::CachePath(), ec);
    std::filesystem::remove(path, ec);  // a failed capture must not attach an old picture
    if (!eng::app::CaptureScreen(path)) eng::log::Error("Screen capture failed: " + path);
    // The extra frame comes between the capture request and the callback, which looks for the file
    // on disk.
    NextFrame(&object(), [done, path] {
      done(path);
      eng::log::Info("IECaptureScreen filePath:" + path);
    });
  });
}

void ShareNativeManager::OpenRateGame() { OpenWebPage("store_page_base", services::StorePageAddress()); }
void ShareNativeManager::PolicyGame() { OpenWebPage("privacy_url", services::PrivacyUrl()); }

}  // namespace services
