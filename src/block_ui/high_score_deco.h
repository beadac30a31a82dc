#pragma once
// The celebration around the new best: a ring of gold stars that pop in one after another
// while the ring turns once, played as the skeleton "high_score_ring", animation "animation".
namespace block_ui {
inline constexpr const char* kHighScoreRing = "high_score_ring";
void RegisterHighScoreRing();  // once per process; later calls do nothing
}  // namespace block_ui
