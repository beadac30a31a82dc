#include "app/boot.h"

#include "app/block_ad_hooks.h"
#include "app/desktop_clipboard.h"
#include "app/framework_hooks.h"
#include "app/scene_list.h"
#include "app/ui_service_hooks.h"
#include "block/data.h"
#include "leaderboard/leaderboard_hooks.h"
#include "platform/scenes.h"
#include "services/automation.h"

namespace app {

void Boot() {
  RegisterScenes();
  services::InstallAutomation();
  services::InstallBlockAdHooks();
  services::InstallUiServiceHooks();
  services::InstallDesktopClipboard();
  leaderboard::InstallLeaderboardHooks();
  InstallFrameworkServices();
}

void LoadFirstScene(std::optional<rules::Mode> mode) {
  if (!mode) {
    eng::scenes::Load(0);
    return;
  }
  block::Data::InitStatic();
  block::Data::idTypeGame = *mode;
  block::Data::Init();
  eng::scenes::Load("Game");
}

}  // namespace app
