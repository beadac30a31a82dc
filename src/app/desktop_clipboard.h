#pragma once
// Where a share's text goes on the desktop: the window's clipboard. Without a window
// (headless) the share is only written to the log.
#include <string>

#include "backend/sdl/sdl_clipboard.h"
#include "platform/share.h"

namespace services {

inline void InstallDesktopClipboard() {
  eng::share::SetClipboardHandler([](const std::string& text) { eng::sdl::SetClipboardText(text); });
}

}  // namespace services
