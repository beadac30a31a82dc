// The JSON documents the server answers with: the leaderboard the game reads, and errors.
// Written straight into one string, without building a document tree first.
#pragma once

#include <string>
#include <string_view>

#include "board_view.hpp"

namespace score_server {

// {"around_player": [...], "avt", "current_position", "pre_player": [...], "score"}, each
// player as {"avt", "current_position", "player_name", "rank", "score"}. Avatars are not
// kept, so every "avt" is 0.
std::string leaderboard_json(const BoardView& view);

// {"error": code, "message": message} plus "param" when a parameter was at fault.
std::string error_json(std::string_view code, std::string_view message, std::string_view param = {});

}  // namespace score_server
