/*
 * Reads the panel's live objects into one JSON object without changing them; with no panel the
 * same members come out, the flags false and rows, player and title empty.
 */
#include "leaderboard/leaderboard_dump.h"

#include "leaderboard/leader_board.h"

namespace leaderboard {

namespace {
bool Shown(const eng::SceneObject* o) { return o && o->ActiveInHierarchy(); }
}  // namespace

eng::Json DumpState() {
  eng::Json out = eng::Json::MakeObject();
  const LeaderBoard* lb = LeaderBoard::instance;
  out.Set("open", lb && lb->IsOpen());
  out.Set("loading", lb && Shown(lb->loadingObject.get()));
  out.Set("notice", lb && Shown(lb->noti.get()));
  // The frame must show too, so a rename state under a hidden frame reads as false.
  out.Set("renaming", lb && lb->IsRenaming() && Shown(lb->Frame.get()));
  eng::Json rows = eng::Json::MakeArray();
  eng::Json player = eng::Json::MakeObject();
  if (lb && !lb->hiScores.empty()) {
    // A row's own switch can stay on under a hidden frame, so the frame is tested as well.
    const bool frame = Shown(lb->Frame.get());
    // Stops before the last entry, the player's own row: 11 entries give list rows 0 to 9.
    for (size_t i = 0; i + 1 < lb->hiScores.size(); ++i) {
      const HiScore* row = lb->hiScores[i];
      if (!frame || !row->object().ActiveSelf()) continue;
      eng::Json r = eng::Json::MakeObject();
      r.Set("name", row->Name());
      r.Set("shownName", row->ShownName());
      r.Set("score", row->Score());
      r.Set("own", row->Highlighted());
      r.Set("verified", row->Verified());
      rows.Push(std::move(r));
    }
    const HiScore* own = lb->hiScores.back();
    if (frame && own->object().ActiveSelf()) {
      player.Set("rank", own->Stt());
      player.Set("name", own->Name());
      player.Set("shownName", own->ShownName());
      player.Set("score", own->Score());
      player.Set("verified", own->Verified());
    }
  }
  out.Set("rows", std::move(rows));
  out.Set("player", std::move(player));
  // Reported whether or not the frame shows, unlike the rows.
  out.Set("title", lb && lb->title && lb->title->sprite() ? lb->title->sprite()->image : std::string());
  return out;
}

}  // namespace leaderboard
