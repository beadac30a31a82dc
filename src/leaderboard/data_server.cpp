#include "leaderboard/data_server.h"

#include "block/data.h"
#include "block/manager.h"
#include "leaderboard/leader_board.h"
#include "leaderboard/leader_board_data.h"
#include "leaderboard/leader_board_panel.h"
#include "leaderboard/score_request.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/singleton.h"

namespace leaderboard {

namespace {
constexpr int kActionLeaderBoard = 2;

LeaderBoard* PanelOfScene() {
  if (!LeaderBoard::instance) BuildLeaderBoard(nullptr);
  return LeaderBoard::instance;
}

// The panel shows an answer only while it is still up.
LeaderBoard* OpenPanel() {
  LeaderBoard* lb = LeaderBoard::instance;
  return lb && lb->IsOpen() ? lb : nullptr;
}
// What went wrong, in the transport's words when it has some (an answer cut off for its size
// came with a status of 200, which alone would read as a success).
std::string FailureText(const eng::http::Response& r) {
  const std::string status = r.status ? "HTTP " + std::to_string(r.status) : "";
  if (r.error.empty()) return status.empty() ? "no answer" : status;
  return status.empty() ? r.error : r.error + " (" + status + ")";
}
}  // namespace

DataServer* DataServer::Get() {
  if (!instance) {
    eng::SceneObject* obj = eng::CreateObject("DataServer");
    obj->KeepAcrossScenes();
    obj->AddComponent<DataServer>();
  }
  return instance;
}

void DataServer::OnCreate() {
  if (!RegisterInstance(this, instance)) return;
  object().KeepAcrossScenes();
}

void DataServer::OnDestroyed() {
  if (pending_) eng::http::Cancel(pending_);
  pending_ = 0;
  UnregisterInstance(this, instance);
}

void DataServer::Request(int idAction) {
  if (idAction == kActionLeaderBoard)
    if (LeaderBoard* lb = PanelOfScene()) lb->Show();
  // The mode's keys are known once a mode has been chosen; before that (the menu of a fresh
  // start) the leaderboard is the current mode's, classic by default.
  if (block::Data::KEY_BEST_SCORE.empty() || block::Data::NAME_GAME.empty()) block::Data::Init();
  // Only the newest request is answered: an older one still running would paint over it.
  if (pending_) eng::http::Cancel(pending_);
  const std::string url = leaderboard::BuildUrl(leaderboard::ServerUrl(), leaderboard::CurrentQuery());
  pending_ = eng::http::Get(
      url,
      [this, idAction](const eng::http::Response& r) {
        pending_ = 0;
        if (r.ok) {
          RequestSuccess(r.body, idAction);
        } else {
          RequestFailed(idAction, FailureText(r));
        }
      },
      &object(), leaderboard::RequestOptions());
}

void DataServer::RequestSuccess(const std::string& text, int idAction) {
  std::optional<LeaderBoardData> data = LeaderBoardData::Parse(text);
  if (!data) {
    RequestFailed(idAction, "the answer is not a leaderboard document");
    return;
  }
  auto& typed = eng::prefs::Typed();
  if (!block::Data::KEY_BEST_SCORE.empty() && typed.GetInt(block::Data::KEY_BEST_SCORE, 0) < data->score) {
    // The running game may already be past the stored best; it only ever goes up.
    if (block::Manager* m = block::Manager::instance; m && m->bestScore < data->score)
      m->SynchronizedBestScore(data->score);
    typed.SetInt(block::Data::KEY_BEST_SCORE, data->score);
    typed.Flush();
  }
  if (idAction == kActionLeaderBoard)
    if (LeaderBoard* lb = OpenPanel())
      lb->SetData(data->pre_player, data->score, data->current_position, data->avt, data->PlayerVerified());
}

void DataServer::RequestFailed(int idAction, const std::string& why) {
  eng::log::Warning("[DataServer] leaderboard request failed: " + why);
  if (idAction != kActionLeaderBoard) return;
  if (LeaderBoard* lb = OpenPanel()) {
    if (lb->loadingObject) lb->loadingObject->SetActive(false);
    lb->SetActiveNoti(true);
  }
}

}  // namespace leaderboard
