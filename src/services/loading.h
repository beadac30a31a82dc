#pragma once
// The start-up scene's timer: after loadingDelay seconds it moves on to the main menu (build
// index 1). The remote ad configuration's answer may move on earlier; whichever comes first
// wins and the menu is loaded once.
#include "platform/scene.h"

class Loading : public eng::Component {
 public:
  float loadingDelay = 2.0f;

  void OnCreate() override;
  void OnFirstFrame() override;
  void StartGame();  // loads the menu in the background
};

namespace services {

// Moves on from the start-up scene to the menu, once: only while the start-up scene (build
// index 0) is active and no earlier call has already asked for the menu.
void LeaveStartupScene(bool async);
// Whether the menu has been asked for since the last start-up scene was built.
bool LeftStartupScene();

}  // namespace services
