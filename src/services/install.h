#pragma once
// Installs the services into the running game: the automation fields and commands of the
// adverts and analytics, and the block game's advert and haptic hooks. Called once at
// start-up, after the engine has started; calling it again changes nothing.
#include "services/automation.h"
#include "services/block_ad_hooks.h"

namespace services {

inline void InstallServices() {
  InstallAutomation();
  InstallBlockAdHooks();
}

}  // namespace services
