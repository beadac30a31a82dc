#pragma once
// Connects the interface framework to the services: popups hide and show the ad manager's
// banner, the popup manager's button form asks for interstitials and counts "new_game".

namespace app {

void InstallFrameworkServices();

}  // namespace app
