#pragma once
// Runtime permissions ("android.permission.POST_NOTIFICATIONS" and the like).
#include <functional>
#include <string>

namespace eng::permissions {

bool HasUserAuthorizedPermission(const std::string& permission);

struct Callbacks {
  std::function<void(const std::string& permission)> PermissionGranted;
  std::function<void(const std::string& permission)> PermissionDenied;
  std::function<void(const std::string& permission)> PermissionDeniedAndDontAskAgain;
};
// Asks the player; exactly one callback runs on a later frame, on the main thread.
void RequestUserPermission(const std::string& permission, Callbacks callbacks);

}  // namespace eng::permissions
