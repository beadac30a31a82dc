// The score server's answer: any body is a leaderboard document or a failed request.
#include "fuzz_support.h"
#include "leaderboard/leader_board_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto answer = leaderboard::LeaderBoardData::Parse(fuzz::Text(data, size));
  if (!answer) return 0;
  for (const auto& p : answer->pre_player) (void)p.player_name.size();
  return 0;
}
