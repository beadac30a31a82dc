#include "answer_json.hpp"

#include <nlohmann/json.hpp>

namespace score_server {
namespace {

nlohmann::json player_json(const RankedEntry& e) {
  return {{"player_name", e.name}, {"score", e.score}, {"avt", 0}, {"rank", e.rank},
          {"current_position", e.rank}};
}

nlohmann::json players_json(const std::vector<RankedEntry>& list) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& e : list) out.push_back(player_json(e));
  return out;
}

// Names were checked on the way in; replacing bad bytes still keeps a row that was edited
// into the database by hand from turning a whole answer into an error.
std::string dump(const nlohmann::json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string leaderboard_json(const BoardView& view) {
  return dump({{"score", view.best},
               {"current_position", view.position},
               {"avt", 0},
               {"pre_player", players_json(view.top)},
               {"around_player", players_json(view.around)}});
}

std::string error_json(const std::string& code, const std::string& message,
                       const std::string& param) {
  nlohmann::json j = {{"error", code}, {"message", message}};
  if (!param.empty()) j["param"] = param;
  return dump(j);
}

}  // namespace score_server
