#pragma once
// The random stream of the block game in progress: every draw that decides the game (deals,
// bombs, rockets, extra-time markers, the hard layout, the revive's square) comes from it, seeded
// by the game's seed when the game starts; effects keep drawing from the engine's source. One
// game is played at a time, so the stream is the module's.
#include <cstdint>

#include "rules/random.h"

namespace block::game_random {

rules::Stream& Game();
// Starts the stream of a new game.
void Seed(uint64_t seed);
// Goes on with a resumed game: its seed, and its stream where the record's replay left it.
void Resume(uint64_t seed, const rules::Stream& at);
uint64_t GameSeed();
// A seed for a game started on this device (drawn from the engine's source, so a run with
// --seed is repeatable).
uint64_t LocalSeed();

}  // namespace block::game_random
