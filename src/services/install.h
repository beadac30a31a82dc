#pragma once
// Installs the services into the running game: the automation fields and commands of the
// adverts and analytics, the block game's advert and haptic hooks, the screens' service hooks
// with the block game's reward grants and the desktop clipboard for shares. Called once at
// start-up, after the engine has started and before the first scene loads; calling it again
// changes nothing.
#include "services/automation.h"
#include "services/block_ad_hooks.h"
#include "services/desktop_clipboard.h"
#include "services/ui_service_hooks.h"

namespace services {

inline void InstallServices() {
  InstallAutomation();
  InstallBlockAdHooks();
  InstallUiServiceHooks();
  InstallDesktopClipboard();
}

}  // namespace services
