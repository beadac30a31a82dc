#pragma once
// The window system's clipboard, for shares on the desktop.
#include <string>

namespace eng::sdl {

// Puts `text` on the clipboard. False, and nothing happens, while SDL's video is not started
// (headless runs, tests without a window): the share's log line is then all there is.
bool SetClipboardText(const std::string& text);

}  // namespace eng::sdl
