#pragma once
// Registers what the block game's two reward types grant with the adverts service: a watched
// revive advert revives, a missed one declines the offer, a watched "x2" advert doubles the
// score. Header-only: the screens and the controller sit above the services, so the program
// (which links both) compiles this.
#include "block/manager.h"
#include "block_ui/save_me.h"
#include "platform/services.h"

namespace app {

inline void InstallBlockRewardGrants() {
  eng::service::AdService& ads = eng::service::Ads();
  // A reward that arrives after its panel or game has gone grants nothing.
  ads.SetRewardGrant("saveme", [] {
    if (block_ui::SaveMe::instance) block_ui::SaveMe::instance->CompleteMethod(true);
  });
  // A revive advert closed before its reward (or one that could not show) leads on as
  // declining the offer does.
  ads.SetRewardMissed("saveme", [] {
    if (block_ui::SaveMe::instance) block_ui::SaveMe::instance->CompleteMethod(false);
  });
  ads.SetRewardGrant("x2", [] {
    if (block::Manager::instance) block::Manager::instance->Postx2Reward();
  });
}

}  // namespace app
