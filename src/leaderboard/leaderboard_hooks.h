#pragma once
// Connects the leaderboard to the block game: the rank buttons (pause panel and menu) call
// DataServer.Request, the back key reaches the panel's operations for its back-key states 3 / 4 / 5,
// and `dump` gains the `leaderboard` field. Call once at start-up, after the hooks exist
// (and again after a test resets them). Main thread only.

namespace leaderboard {

void InstallLeaderboardHooks();

}  // namespace leaderboard
