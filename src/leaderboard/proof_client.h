#pragma once
// The game's side of proved scores (the score server's GET /seed and POST /verify): a stock of
// one server seed per mode, taken when a game starts and fetched again for the next, and the
// proof of each mode's best game, sent once the game is final and sent again later while the
// server cannot be reached. Seeds and pending proofs live in the typed store, so a kill loses
// neither. A game with no server seed (offline) is played from a local seed and never proved.
#include <cstdint>
#include <optional>
#include <string>

#include "block/hooks.h"
#include "rules/mode_table.h"

namespace leaderboard::proofs {

// Typed-store keys: the stocked seed of a mode, and the proof state of a best game's record.
std::string SeedKey(rules::Mode mode);
// Takes the mode's stocked seed (when it has not expired) and asks the server for the next.
std::optional<block::ServerSeed> TakeSeed(rules::Mode mode);
// Asks the server for a seed of `mode` unless one is stocked or a request is running.
void FetchSeed(rules::Mode mode);
// Sends every best game's record that has a server seed and has not been answered yet. An
// answer of 200 or a refusal (4xx) settles it; no answer leaves it for the next call.
void SendPending();

// Requests in flight (tests).
int InFlight();

}  // namespace leaderboard::proofs
