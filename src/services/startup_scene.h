#pragma once
// The start-up scene (build index 0): the splash with the start-up timer `Loading`, the ad
// manager and the services that live for the rest of the process.
namespace services {

void BuildStartupScene();

}  // namespace services
