/*
 * Wires services, scenes and hooks together, then loads either the start-up scene or the block
 * game in a given mode.
 */
#include "app/boot.h"

#include "app/block_reward_grants.h"
#include "app/desktop_clipboard.h"
#include "app/scene_list.h"
#include "block/data.h"
#include "leaderboard/leaderboard_hooks.h"
#include "platform/scenes.h"
#include "services/automation.h"
#include "services/provider.h"

namespace app {

void Boot() {
  services::ProvideServices();  // first: the rest of the wiring may use them
  RegisterScenes();
  services::InstallAutomation();
  InstallBlockRewardGrants();
  services::InstallDesktopClipboard();
  leaderboard::InstallLeaderboardHooks();
}

void LoadFirstScene(std::optional<rules::Mode> mode) {
  // Index 0 is "Startup" in the scene list, so RegisterScenes must have run before this.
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
