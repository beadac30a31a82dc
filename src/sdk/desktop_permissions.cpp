// Runtime permissions on the desktop: there is nothing to refuse, so a request is granted
// (on a later frame, as a phone's dialog would answer) and remembered for the install in
// "desktop_permissions.json" in the data folder.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app.h"
#include "platform/json.h"
#include "platform/permissions.h"
#include "sdk/carrier.h"

namespace eng::permissions {

namespace {

std::string FilePath() { return (std::filesystem::path(app::DataPath()) / "desktop_permissions.json").string(); }

Json Load() {
  std::ifstream in(FilePath());
  if (!in) return Json::MakeObject();
  std::stringstream ss;
  ss << in.rdbuf();
  auto parsed = Json::Parse(ss.str());
  return parsed && parsed->IsObject() ? *parsed : Json::MakeObject();
}

void Grant(const std::string& permission) {
  Json granted = Load();
  granted.Set(permission, Json(true));
  const std::string path = FilePath();
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return;
    out << granted.Dump(2) << "\n";
    if (!out) return;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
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
