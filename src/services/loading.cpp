/*
 * Leaves the start-up scene once, whether the loading delay or the ad configuration's answer comes
 * first.
 */
#include "services/loading.h"

#include "platform/app.h"
#include "platform/routine.h"
#include "platform/scenes.h"

namespace services {

namespace {
bool leaving = false;
}

void LeaveStartupScene(bool async) {
  // Scene 0 is the start-up scene; later calls do nothing, so scene 1 is not loaded twice.
  if (leaving || eng::scenes::ActiveIndex() != 0) return;
  leaving = true;
  if (async) eng::scenes::LoadAsync(1);
  else eng::scenes::Load(1);
}

bool LeftStartupScene() { return leaving; }

}  // namespace services

void Loading::OnCreate() { services::leaving = false; }

void Loading::OnFirstFrame() {
  eng::WaitThen(&object(), loadingDelay, [this] { StartGame(); });
  eng::app::SetScreenSleep(false);
}

void Loading::StartGame() { services::LeaveStartupScene(true); }
