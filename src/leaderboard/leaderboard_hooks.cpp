/*
 * Fills the hook tables with callbacks that look up their target when they run, so the panel need
 * not exist at installation.
 */
#include "leaderboard/leaderboard_hooks.h"

#include "block/hooks.h"
#include "block_ui/ui_hooks.h"
#include "leaderboard/data_server.h"
#include "leaderboard/leader_board.h"
#include "leaderboard/leaderboard_dump.h"
#include "leaderboard/proof_client.h"
#include "platform/automation.h"

namespace leaderboard {

namespace {
// The instance is read on every call, since a reference kept from installation would dangle after
// the panel's scene ends; with no panel the call does nothing.
template <class Fn>
auto OnPanel(Fn fn) {
  return [fn] {
    if (LeaderBoard::instance) fn(*LeaderBoard::instance);
  };
}
}  // namespace

void InstallLeaderboardHooks() {
  block_ui::UiHooksInstance().leaderboardRequest = [](int idAction) { DataServer::Get()->Request(idAction); };
  block::BlockHooks& h = block::Hooks();
  h.leaderboardHide = OnPanel([](LeaderBoard& lb) { lb.Hide(); });
  h.leaderboardNotiHide = OnPanel([](LeaderBoard& lb) { lb.SetActiveNoti(false); });
  h.leaderboardRenameHide = OnPanel([](LeaderBoard& lb) { lb.SetActiveRename(false); });
  // Uses up the mode's stocked seed, so it is to be called once per game.
  h.takeServerSeed = [](rules::Mode mode) { return proofs::TakeSeed(mode); };
  h.sendProofs = [] { proofs::SendPending(); };
  eng::automation::RegisterDumpField("leaderboard", [] { return leaderboard::DumpState(); });
}

}  // namespace leaderboard
