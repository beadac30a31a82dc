#pragma once
// Cell status codes, as stored in the saved game and shown by `dump`.

namespace block {

namespace cell_status {
constexpr int Empty = 0;
constexpr int Jewel = 1;
constexpr int Star = 2;
constexpr int Bomb = 3;
constexpr int Rocket = 4;
constexpr int AddTime = 5;
constexpr int Obstacle = 100;

// A cell that carries a board item (bomb, rocket, extra-time marker).
constexpr bool IsBoardItem(int status) { return status == Bomb || status == Rocket || status == AddTime; }
}  // namespace cell_status

}  // namespace block
