#pragma once
// The native share sheet: an optional target application, files, a subject and a text.
#include <functional>
#include <string>
#include <vector>

namespace eng::share {

// Whether an application with this id is installed.
bool TargetExists(const std::string& appId);

class NativeShare {
 public:
  NativeShare& SetTarget(const std::string& appId);
  NativeShare& AddFile(const std::string& path);
  NativeShare& SetSubject(const std::string& subject);
  NativeShare& SetText(const std::string& text);
  void Share();  // opens the sheet (the chooser when no target was set)

  std::string target;
  std::vector<std::string> files;
  std::string subject;
  std::string text;
};

// Inspection: every share opened since start, oldest first.
const std::vector<NativeShare>& Shared();
// Where the desktop hands the shared text (the window's clipboard); none by default.
void SetClipboardHandler(std::function<void(const std::string& text)> handler);

}  // namespace eng::share
