// The share sheet on the desktop: the text goes to the window's clipboard (when the backend
// installed one) and the share is written to the log with its file.
#include "platform/log.h"
#include "platform/share.h"

namespace eng::share {

namespace {

std::vector<NativeShare>& History() {
  static std::vector<NativeShare> shared;
  return shared;
}

std::function<void(const std::string&)>& Clipboard() {
  static std::function<void(const std::string&)> clipboard;
  return clipboard;
}

}  // namespace

// No other applications to target on the desktop: the chooser (clipboard) is always used.
bool TargetExists(const std::string& /*appId*/) { return false; }

NativeShare& NativeShare::SetTarget(const std::string& appId) {
  target = appId;
  return *this;
}
NativeShare& NativeShare::AddFile(const std::string& path) {
  files.push_back(path);
  return *this;
}
NativeShare& NativeShare::SetSubject(const std::string& s) {
  subject = s;
  return *this;
}
NativeShare& NativeShare::SetText(const std::string& t) {
  text = t;
  return *this;
}

void NativeShare::Share() {
  History().push_back(*this);
  if (Clipboard()) Clipboard()(text);
  std::string line = "[Share] " + subject + ": " + text;
  for (const std::string& f : files) line += " [file " + f + "]";
  log::Info(line);
}

const std::vector<NativeShare>& Shared() { return History(); }

void SetClipboardHandler(std::function<void(const std::string& text)> handler) { Clipboard() = std::move(handler); }

}  // namespace eng::share

namespace sdk::desktop {
void ResetShare() { eng::share::History().clear(); }
}  // namespace sdk::desktop
