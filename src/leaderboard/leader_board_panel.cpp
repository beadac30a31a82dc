#include "leaderboard/leader_board_panel.h"

#include <string>

#include "block_ui/panel_art.h"
#include "block_ui/ui_kit.h"
#include "leaderboard/leader_board.h"
#include "platform/ui.h"

namespace leaderboard {

namespace {

using block_ui::MakeLabel;
using block_ui::MakeNode;
using block_ui::MakePicture;
namespace palette = block_ui::palette;

// In front of every other panel of the block game (the pause panel sits at -5.5).
constexpr float kBackdropZ = -6.0f;
constexpr float kFrameZ = -6.5f;
constexpr float kLoadingZ = -6.8f;
constexpr float kNoticeZ = -7.0f;

constexpr eng::Vec2 kFrameSize{6.6f, 10.2f};
constexpr float kHeaderY = kFrameSize.y * 0.386f;  // centre of panel_bg's header band
constexpr float kFirstRowY = 2.6f;
constexpr float kRowStep = 0.56f;
constexpr float kPlayerRowY = -3.2f;
constexpr float kBottomY = -4.35f;
constexpr float kRowText = 0.34f;
constexpr float kZ = -0.03f;  // contents just in front of the frame

// A bar behind a row's texts.
void Bar(eng::SceneObject* row, const std::string& image, eng::Vec2 size, eng::Color tint = eng::Color::White()) {
  eng::SceneObject* s = MakeNode(row, row->name + "Bar", {0, 0, 0.01f});
  s->AddSprite(image, size).tint = tint;
}

// Medal tints of the first three places (the medal art is grey, coloured by its tint).
constexpr eng::Color kMedals[] = {eng::Color::Rgb255(255, 204, 72), eng::Color::Rgb255(214, 224, 240),
                                  eng::Color::Rgb255(226, 140, 82)};

// A place of the list: its bar and its number (a medal for the first three) stay on the frame
// when the list is shorter, so the panel keeps its shape; the row above it holds the name and
// score and shows once it is filled.
void MakeListSlot(eng::SceneObject* frame, int i, float y) {
  eng::SceneObject* slot = MakeNode(frame, "slot" + std::to_string(i), {0, y, kZ + 0.005f});
  const float alpha = i % 2 == 0 ? 0.2f : 0.1f;
  Bar(slot, "leaderboard_row", {kFrameSize.x - 0.7f, kRowStep * 0.88f}, eng::Color(0.62f, 0.66f, 1.0f, alpha));
  const eng::Vec3 place{-2.6f, 0, -0.01f};
  if (i < 3) {
    MakePicture(slot, slot->name + "Medal", "leaderboard_medal", {0.46f, 0.46f}, {place.x, place.y, -0.005f})
        ->sprite()
        ->tint = kMedals[i];
    MakeLabel(slot, slot->name + "Place", std::to_string(i + 1), 0.26f, place, palette::kOutline);
  } else {
    MakeLabel(slot, slot->name + "Place", std::to_string(i + 1), kRowText, place, palette::kTextDim);
  }
}

// The mark of a proved score; the row places it before its score when it shows.
eng::SceneObject* VerifiedMark(eng::SceneObject* row, const std::string& rowName, float size) {
  eng::SceneObject* mark = MakePicture(row, rowName + "Verified", "verified_mark", {size, size}, {0, 0, -0.012f});
  mark->SetActive(false);
  return mark;
}

HiScore* MakeListRow(eng::SceneObject* frame, int i) {
  const float y = kFirstRowY - kRowStep * static_cast<float>(i);
  // Places are part of the panel's art: the list comes from the server in rank order.
  MakeListSlot(frame, i, y);
  const std::string name = "row" + std::to_string(i);
  eng::SceneObject* row = MakeNode(frame, name, {0, y, kZ});
  auto* hs = row->AddComponent<HiScore>();
  hs->txtName = MakeLabel(row, name + "Name", "", kRowText, {-2.2f, 0, -0.01f}, palette::kText, eng::Align::Left);
  hs->txtScore = MakeLabel(row, name + "Score", "", kRowText, {2.75f, 0, -0.01f}, palette::kText, eng::Align::Right);
  hs->txtName->text()->bold = false;
  hs->nameRoom = {kRowText};  // up to the score's left edge
  // The player's own place in the list looks like the player's row below.
  hs->highlight = MakeNode(row, name + "Own", {0, 0, 0.005f});
  hs->highlight->AddSprite("leaderboard_row_player", {kFrameSize.x - 0.7f, kRowStep * 0.92f});
  hs->highlight->SetActive(false);
  hs->scoreColour = palette::kText;
  hs->ownScoreColour = palette::kGold;
  hs->mark = VerifiedMark(row, name, 0.3f);
  row->SetActive(false);
  return hs;
}

HiScore* MakePlayerRow(eng::SceneObject* frame) {
  eng::SceneObject* row = MakeNode(frame, "rowPlayer", {0, kPlayerRowY, kZ});
  Bar(row, "leaderboard_row_player", {kFrameSize.x - 0.45f, 0.88f});
  auto* hs = row->AddComponent<HiScore>();
  const float size = 0.4f;
  hs->txtStt = MakeLabel(row, "rowPlayerStt", "", size, {-2.8f, 0, -0.01f}, palette::kGold, eng::Align::Left);
  hs->txtName = MakeLabel(row, "rowPlayerName", "", size, {-1.55f, 0, -0.01f}, palette::kText, eng::Align::Left);
  hs->txtScore = MakeLabel(row, "rowPlayerScore", "", size, {2.8f, 0, -0.01f}, palette::kGold, eng::Align::Right);
  hs->sttRoom = {size, 1.55f - 0.12f};  // up to the name's left edge
  hs->nameRoom = {size};
  hs->mark = VerifiedMark(row, "rowPlayer", 0.36f);
  row->SetActive(false);
  return hs;
}

// The buttons reach the panel through its instance: it lives as long as its scene.
auto Call(void (LeaderBoard::*op)()) {
  return [op] {
    if (LeaderBoard::instance) (LeaderBoard::instance->*op)();
  };
}

void BuildRenameField(LeaderBoard* lb, eng::SceneObject* frame) {
  lb->renameButton = block_ui::MakeWideButton(frame, "renameButton", "button_blue", "", "RENAME", {0, kBottomY, kZ},
                                              [] {
                                                if (LeaderBoard::instance) LeaderBoard::instance->SetActiveRename(true);
                                              },
                                              {3.2f, 0.95f});

  const eng::Vec2 boxSize{3.7f, 0.82f};
  eng::SceneObject* box = MakeNode(frame, "inputField", {-1.05f, kBottomY, kZ});
  box->AddSprite("leaderboard_field", boxSize);
  box->layer = eng::layers::UI;
  box->AddCollider(boxSize);
  lb->inputField = box->AddComponent<eng::InputField>();
  lb->inputField->characterLimit = lb->nameLimit;
  lb->inputField->onValueChanged = [](const std::string&) {
    if (LeaderBoard::instance) LeaderBoard::instance->ChangeValueInput();
  };
  lb->inputText = MakeLabel(box, "inputFieldText", "", 0.38f, {-boxSize.x * 0.5f + 0.18f, 0, -0.01f}, palette::kText,
                            eng::Align::Left);
  lb->inputText->text()->bold = false;
  box->SetActive(false);

  widgets::ButtonLook ok;
  ok.image = "button_green";
  ok.size = {1.3f, 0.85f};
  ok.label = "OK";
  ok.labelSize = 0.34f;
  lb->okRename = block_ui::MakeButton(frame, "okRename", ok, {1.45f, kBottomY, kZ}, Call(&LeaderBoard::OKRename));
  lb->imgOkRename = lb->okRename;
  lb->okRename->SetActive(false);

  lb->cancelRename = block_ui::MakeRoundButton(frame, "cancelRename", "icon_close", {2.68f, kBottomY, kZ},
                                               [] {
                                                 if (LeaderBoard::instance)
                                                   LeaderBoard::instance->SetActiveRename(false);
                                               },
                                               {0.8f, 0.8f});
  lb->cancelRename->SetActive(false);
}

void BuildNotice(LeaderBoard* lb, eng::SceneObject* root) {
  const eng::Vec2 size{5.8f, 4.8f};
  eng::SceneObject* noti = block_ui::MakePanelFrame(root, "noti", {0, 0.3f, kNoticeZ}, "RANKING", size);
  MakeLabel(noti, "notiText1", "Could not reach the", 0.36f, {0, 0.55f, kZ});
  MakeLabel(noti, "notiText2", "leaderboard right now.", 0.36f, {0, 0.0f, kZ});
  MakeLabel(noti, "notiText3", "Please try again later.", 0.3f, {0, -0.55f, kZ}, palette::kTextDim);
  block_ui::MakeWideButton(noti, "buttonCloseNoti", "button_green", "", "OK", {0, -1.55f, kZ},
                           [] {
                             if (LeaderBoard::instance) LeaderBoard::instance->SetActiveNoti(false);
                           },
                           {2.4f, 0.95f});
  lb->noti = noti;
}

}  // namespace

LeaderBoard* BuildLeaderBoard(eng::SceneObject* parent) {
  eng::SceneObject* root = MakeNode(parent, "LeaderBoard", {0, 0, 0});
  auto* lb = root->AddComponent<LeaderBoard>();
  if (LeaderBoard::instance != lb) return LeaderBoard::instance;  // the scene has one already

  lb->imageShadow = block_ui::MakeBackdrop(root, "imageShadow", kBackdropZ, 0.66f);
  lb->imageShadow->SetActive(false);

  eng::SceneObject* frame = block_ui::MakePanelFrame(root, "Frame", {0, 0, kFrameZ}, "", kFrameSize);
  lb->Frame = frame;
  const LeaderBoard::TitleImage first = LeaderBoard::TitleFor(rules::Mode::Classic);
  lb->title = MakePicture(frame, "title", first.image, first.size, {0, kHeaderY, kZ}, 1);
  block_ui::MakeRoundButton(frame, "buttonClose", "icon_close",
                            {kFrameSize.x * 0.5f - 0.5f, kFrameSize.y * 0.5f - 0.5f, kZ}, Call(&LeaderBoard::Hide),
                            {0.9f, 0.9f});

  for (int i = 0; i < kLeaderBoardListRows; ++i) lb->hiScores.push_back(MakeListRow(frame, i));
  lb->hiScores.push_back(MakePlayerRow(frame));
  BuildRenameField(lb, frame);

  // The indicator sits on a plate of its own: it shows over whatever screen the panel opened on.
  eng::SceneObject* loading = MakeNode(root, "loadingObject", {0, 0.3f, kLoadingZ});
  MakePicture(loading, "loadingPlate", "leaderboard_plate", {2.7f, 2.7f}, {0, 0, 0.01f});
  lb->spinner = MakePicture(loading, "loadingSpinner", "loading_spinner", {1.25f, 1.25f}, {0, 0.3f, 0}, 3);
  MakeLabel(loading, "loadingText", "LOADING", 0.34f, {0, -0.78f, -0.01f}, palette::kTextDim);
  loading->SetActive(false);
  lb->loadingObject = loading;

  BuildNotice(lb, root);
  return lb;
}

}  // namespace leaderboard
