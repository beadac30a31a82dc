#pragma once
// The demo ad network behind the three ad interfaces (main network, wrapper, second network):
// its settings, its fill decisions and the carrier object its timers run on.
//
// Settings ("demo_ads" in the settings file): load_seconds (1.0), fill (1.0, the share of
// loads that get an ad), rewarded_seconds (5.0, the countdown of a rewarded advert).
// Fill is deterministic, so runs repeat: with fill f, loads are filled in a steady pattern
// whose share is f (0.5: filled, empty, filled, ...; the first load is filled for any f > 0).
#include <functional>
#include <string>

#include "sdk/carrier.h"

namespace sdk::demo {

using sdk::After;

struct Config {
  float loadSeconds = 1.0f;
  float fill = 1.0f;
  float rewardedSeconds = 5.0f;
};

Config Current();               // the override if set, else the settings file
void SetConfig(const Config&);  // tests and demos; also restarts the fill pattern
void ClearConfig();             // back to the settings file

// Whether the next load gets an ad.
bool NextLoadFills();

// Error codes of the network, as its failures report them.
inline constexpr int kErrorInvalidRequest = 1;
inline constexpr int kErrorNoFill = 3;
inline constexpr int kErrorAlreadyShown = 4;
inline constexpr int kErrorAnotherAdShowing = 5;

// "<publisher id>/<slot number>" for the main network.
bool ValidAdUnitId(const std::string& id);
// "<16 digits>_<16 digits>" for the second network.
bool ValidPlacementId(const std::string& id);

}  // namespace sdk::demo
