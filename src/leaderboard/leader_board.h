#pragma once
// The leaderboard panel: a loading indicator while the request runs, then a frame with the
// mode's title, the leading players, the player's own rank, name and score in a row of its
// own and a rename field; a notice replaces everything when the request fails. Takes part in
// the back key as one panel (block/panel_keys.h) in one of three states: 3 open, 4 notice,
// 5 renaming.
//
// Lives with its scene; one per scene (a second copy destroys itself). Built by
// BuildLeaderBoard (leader_board_panel.h), on demand by DataServer when a scene has none.
#include <string>
#include <vector>

#include "leaderboard/hi_score.h"
#include "leaderboard/leader_board_data.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "rules/mode_table.h"

namespace leaderboard {

class LeaderBoard : public eng::Component {
 public:
  static inline LeaderBoard* instance = nullptr;

  // --- parts, set by the builder
  std::vector<HiScore*> hiScores;  // rows under the panel's frame (its children); the last is the player's
  eng::ObjRef Frame;
  eng::ObjRef noti;
  eng::ObjRef loadingObject;
  eng::ObjRef spinner;  // the turning part of the loading indicator
  eng::ObjRef renameButton;
  eng::ObjRef imageShadow;
  eng::ObjRef okRename;
  eng::ObjRef cancelRename;               // the field's own close control (beside the back key)
  eng::InputField* inputField = nullptr;  // on a child of the panel's frame, set by the builder
  eng::ObjRef inputText;                  // the label that draws the field's text
  eng::ObjRef imgOkRename;
  int nameLimit = 14;  // characters a name may have (the field's limit)
  // Title images of the modes, each with its natural size in world units.
  struct TitleImage {
    std::string image;
    eng::Vec2 size;
  };
  eng::ObjRef title;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

  void Show();
  // `playerVerified`: the player's own best is proved (its row gets the mark, as proved rows
  // of the list do).
  void SetData(const std::vector<LeaderBoardData::Player>& list, int scorePlayer, int playerPos, int playerIDAvatar,
               bool playerVerified = false);
  void Hide();
  void SetActiveNoti(bool isActive);
  void SetActiveRename(bool isActive);
  void ChangeValueInput();
  void OKRename();

  // The panel is up: from Show until it is closed (Hide, or closing the notice). Answers
  // that arrive after that are not shown.
  bool IsOpen() const { return open_; }
  bool IsRenaming() const;
  // The title image SetData shows for a mode (its row's leaderboard title).
  static TitleImage TitleFor(rules::Mode mode);

 private:
  void TakeBackKey(int id);  // in front, in state `id`
  void GiveBackKey();        // to the panel it was opened from
  void CloseRenameField();
  void RefreshConfirm();  // the 3-character rule on the confirm button
  void UpdateInputLabel();

  bool open_ = false;
  // The field opens with the current name selected: the first typed text replaces it.
  bool nameSelected_ = false;
  float spinnerClock_ = 0;
  float caretClock_ = 0;
};

}  // namespace leaderboard
