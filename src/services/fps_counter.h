#pragma once
// The frame-rate readout in the top-left corner ("show_fps" setting): frames drawn per real
// second, refreshed twice a second. It survives scene changes.
namespace services {

// Creates the readout when the setting asks for it; once per process.
void InstallFpsCounter();

}  // namespace services
