// Runtime permissions on the desktop: there is nothing to refuse, so a request is granted
// (on a later frame, as a phone's dialog would answer) and remembered for the install in
// "desktop_permissions.json" in the data folder.
#include <filesystem>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/permissions.h"
#include "sdk/carrier.h"

namespace eng::permissions {

namespace {

std::string FilePath() { return (std::filesystem::path(app::DataPath()) / "desktop_permissions.json").string(); }

constexpr size_t kMaxFile = 1024 * 1024;

// The granted permissions. A file that cannot be read is kept aside, as every store is, so
// the next grant does not write over what it held.
Json Load() {
  const std::string path = FilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Json::MakeObject();
  auto text = files::ReadRegular(path, kMaxFile);
  std::optional<Json> parsed = text ? Json::Parse(*text) : std::nullopt;
  if (parsed && parsed->IsObject()) return *parsed;
  const std::string aside = files::KeepAside(path);
  log::Error("Permissions file " + path + " is unreadable; kept as " +
             (aside.empty() ? std::string("(could not rename)") : aside) + ", no permission granted yet");
  return Json::MakeObject();
}

void Grant(const std::string& permission) {
  Json granted = Load();
  granted.Set(permission, Json(true));
  if (!files::WriteAtomic(FilePath(), granted.Dump(2) + "\n"))
    log::Error("Permissions file " + FilePath() + " could not be written");
}

}  // namespace

bool HasUserAuthorizedPermission(const std::string& permission) {
  const Json granted = Load();  // kept: Get points into it
  const Json* v = granted.Get(permission);
  return v && v->AsBool(false);
}

void RequestUserPermission(const std::string& permission, Callbacks callbacks) {
  sdk::After(0, [permission, granted = std::move(callbacks.PermissionGranted)] {
    Grant(permission);
    if (granted) granted(permission);
  });
}

}  // namespace eng::permissions
