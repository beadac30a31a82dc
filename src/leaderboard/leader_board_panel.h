#pragma once
// Builds the leaderboard panel (backdrop, frame with title and rows, rename field, loading
// indicator, notice) under `parent` (a root of the current scene when null), all closed, and
// returns its component. Buttons are named for automation: buttonClose, renameButton,
// okRename, cancelRename, buttonCloseNoti; the field is inputField.

namespace eng {
class SceneObject;
}

namespace leaderboard {

class LeaderBoard;

inline constexpr int kLeaderBoardListRows = 10;  // leading players shown (plus the player's row)

LeaderBoard* BuildLeaderBoard(eng::SceneObject* parent);

}  // namespace leaderboard
