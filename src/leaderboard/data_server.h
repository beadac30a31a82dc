#pragma once
// The leaderboard's server component: sends the score request and, when the answer comes,
// raises the mode's best score to the server's (never lowers it) and hands the list to the
// panel. One per process; it survives scene loads and holds no other state than the request
// in flight.
#include <string>

#include "platform/scene.h"

namespace leaderboard {

class DataServer : public eng::Component {
 public:
  static inline DataServer* instance = nullptr;
  // The process's DataServer, made on first use (kept across scenes).
  static DataServer* Get();

  void OnCreate() override;
  void OnDestroyed() override;

  // idAction 2 (the only one the game uses): opens the panel (making it in the current scene
  // when the scene has none) and asks the server.
  void Request(int idAction);
  // A 2xx answer's body; a body that is not a leaderboard document counts as a failure.
  void RequestSuccess(const std::string& text, int idAction);

 private:
  void RequestFailed(int idAction, const std::string& why);
  long pending_ = 0;  // request in flight, 0 none
};

}  // namespace leaderboard
