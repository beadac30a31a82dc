// The JSON documents the server answers with: the leaderboard the game reads, and errors.
#pragma once

#include <string>

#include "board_view.hpp"

namespace score_server {

// {"score", "current_position", "avt", "pre_player": [...], "around_player": [...]}, each
// player as {"player_name", "score", "avt", "rank", "current_position"}. Avatars are not
// kept, so every "avt" is 0.
std::string leaderboard_json(const BoardView& view);

// {"error": code, "message": message} plus "param" when a parameter was at fault.
std::string error_json(const std::string& code, const std::string& message,
                       const std::string& param = {});

}  // namespace score_server
