#include "leaderboard/leader_board_data.h"

#include <algorithm>
#include <limits>

#include "platform/json.h"

namespace leaderboard {

namespace {

// Scores are kept in 32-bit integers by the game; a wider number from the server is clamped
// rather than wrapped, so it can never turn into a negative best score.
int ReadInt(const eng::Json& obj, const char* key) {
  const eng::Json* v = obj.Get(key);
  if (!v || !v->IsNumber()) return 0;
  const int64_t n = v->AsInt(0);
  return static_cast<int>(std::clamp<int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string ReadString(const eng::Json& obj, const char* key) {
  const eng::Json* v = obj.Get(key);
  return v ? v->AsString("") : std::string();
}

std::vector<LeaderBoardData::Player> ReadPlayers(const eng::Json& obj, const char* key) {
  std::vector<LeaderBoardData::Player> out;
  const eng::Json* list = obj.Get(key);
  if (!list) return out;
  for (const eng::Json& p : list->AsArray()) {
    if (!p.IsObject()) continue;  // a stray value in the list is not a player
    out.emplace_back(ReadString(p, "player_name"), ReadInt(p, "score"), ReadInt(p, "avt"), ReadInt(p, "rank"),
                     ReadInt(p, "current_position"));
    const eng::Json* verified = p.Get("verified");
    out.back().verified = verified && verified->IsBool() && verified->AsBool();
  }
  return out;
}

}  // namespace

bool LeaderBoardData::PlayerVerified() const {
  for (const Player& p : around_player)
    if (p.rank == current_position) return p.verified;
  return false;
}

std::optional<LeaderBoardData> LeaderBoardData::Parse(const std::string& text) {
  std::optional<eng::Json> doc = eng::Json::Parse(text);
  if (!doc || !doc->IsObject()) return std::nullopt;
  LeaderBoardData data;
  data.score = ReadInt(*doc, "score");
  data.current_position = ReadInt(*doc, "current_position");
  data.avt = ReadInt(*doc, "avt");
  data.pre_player = ReadPlayers(*doc, "pre_player");
  data.around_player = ReadPlayers(*doc, "around_player");
  return data;
}

}  // namespace leaderboard
