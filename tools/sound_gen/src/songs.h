// The two music loops the game plays.
#pragma once

#include <vector>

#include "music.h"

namespace soundgen {

// Background music of the menu and the game, and the music of the revive offer.
const std::vector<Song>& songTable();

}  // namespace soundgen
