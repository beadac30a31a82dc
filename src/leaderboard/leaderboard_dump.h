#pragma once
// The `leaderboard` field of `dump`: whether the panel is open, loading, showing its notice
// or renaming; the rows shown (name, score); the player's own row (rank, name, score); the
// title image.
#include "platform/json.h"

namespace leaderboard {
eng::Json DumpState();
}
