#include "leaderboard/leader_board_panel.h"

#include <string>

#include "block_ui/panel_art.h"
#include "block_ui/ui_kit.h"
#include "leaderboard/leader_board.h"
#include "platform/ui.h"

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

// Title art is 224 px high; drawn about 0.95 world units high at its own proportions.
LeaderBoard::TitleImage Title(const char* image, float widthPx) {
  constexpr float kPxPerUnit = 236.0f;
  return {image, {widthPx / kPxPerUnit, 224.0f / kPxPerUnit}};
}

// A faint stripe behind a row (a full-screen picture tinted, as the backdrops are).
void Stripe(eng::SceneObject* row, eng::Vec2 size, eng::Color tint) {
  eng::SceneObject* s = MakeNode(row, row->name + "Stripe", {0, 0, 0.01f});
  s->AddSprite("menu_bg", size).tint = tint;
}

HiScore* MakeListRow(eng::SceneObject* frame, int i) {
  const std::string name = "row" + std::to_string(i);
  eng::SceneObject* row = MakeNode(frame, name, {0, kFirstRowY - kRowStep * static_cast<float>(i), kZ});
  if (i % 2 == 0) Stripe(row, {kFrameSize.x - 0.7f, kRowStep * 0.92f}, eng::Color(0.05f, 0.04f, 0.2f, 0.35f));
  // Places are part of the panel's art: the list comes from the server in rank order.
  const eng::Color placeColor = i < 3 ? palette::kGold : palette::kTextDim;
  MakeLabel(row, name + "Place", std::to_string(i + 1), kRowText, {-2.6f, 0, -0.01f}, placeColor);
  auto* hs = row->AddComponent<HiScore>();
  hs->txtName = MakeLabel(row, name + "Name", "", kRowText, {-2.2f, 0, -0.01f}, palette::kText, eng::Align::Left);
  hs->txtScore = MakeLabel(row, name + "Score", "", kRowText, {2.75f, 0, -0.01f}, palette::kText, eng::Align::Right);
  hs->txtName->text()->bold = false;
  row->SetActive(false);
  return hs;
}

HiScore* MakePlayerRow(eng::SceneObject* frame) {
  eng::SceneObject* row = MakeNode(frame, "rowPlayer", {0, kPlayerRowY, kZ});
  Stripe(row, {kFrameSize.x - 0.5f, 0.78f}, eng::Color(0.98f, 0.72f, 0.2f, 0.28f));
  auto* hs = row->AddComponent<HiScore>();
  const float size = 0.4f;
  hs->txtStt = MakeLabel(row, "rowPlayerStt", "", size, {-2.35f, 0, -0.01f}, palette::kGold);
  hs->txtName = MakeLabel(row, "rowPlayerName", "", size, {-1.65f, 0, -0.01f}, palette::kGold, eng::Align::Left);
  hs->txtScore = MakeLabel(row, "rowPlayerScore", "", size, {2.8f, 0, -0.01f}, palette::kGold, eng::Align::Right);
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
  box->AddSprite("menu_bg", boxSize).tint = eng::Color(0.03f, 0.02f, 0.16f, 0.92f);
  box->layer = eng::layers::UI;
  box->AddCollider(boxSize);
  eng::SceneObject* edge = MakeNode(box, "inputFieldEdge", {0, 0, 0.005f});
  edge->AddSprite("menu_bg", {boxSize.x + 0.08f, boxSize.y + 0.08f}).tint = palette::kGold;
  lb->inputField = box->AddComponent<eng::InputField>();
  lb->inputField->characterLimit = lb->nameLimit;
  lb->inputField->onValueChanged = [](const std::string&) {
    if (LeaderBoard::instance) LeaderBoard::instance->ChangeValueInput();
  };
  lb->inputText = MakeLabel(box, "inputFieldText", "", 0.38f, {-boxSize.x * 0.5f + 0.18f, 0, -0.01f}, palette::kText,
                            eng::Align::Left);
  lb->inputText->text()->bold = false;
  box->SetActive(false);

  block_ui::ButtonLook ok;
  ok.image = "button_green";
  ok.size = {1.3f, 0.85f};
  ok.label = "OK";
  ok.labelSize = 0.34f;
  lb->okRename = block_ui::MakeButton(frame, "okRename", ok, {1.45f, kBottomY, kZ}, Call(&LeaderBoard::OKRename));
  lb->imgOkRename = lb->okRename;
  lb->okRename->SetActive(false);

  lb->cancelRename = block_ui::MakeRoundButton(frame, "cancelRename", "icon_close", {2.68f, kBottomY, kZ},
                                               [] {
                                                 if (LeaderBoard::instance) LeaderBoard::instance->SetActiveRename(false);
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
  lb->title88 = Title("title_classic", 714);
  lb->title1010 = Title("title_easy", 478);
  lb->titleBomb = Title("title_bomb", 514);
  lb->titleTime = Title("title_timed", 532);
  lb->title = MakePicture(frame, "title", lb->title88.image, lb->title88.size, {0, kHeaderY, kZ}, 1);
  block_ui::MakeRoundButton(frame, "buttonClose", "icon_close", {kFrameSize.x * 0.5f - 0.5f, kFrameSize.y * 0.5f - 0.5f, kZ},
                            Call(&LeaderBoard::Hide), {0.9f, 0.9f});

  for (int i = 0; i < kLeaderBoardListRows; ++i) lb->hiScores.push_back(MakeListRow(frame, i));
  lb->hiScores.push_back(MakePlayerRow(frame));
  BuildRenameField(lb, frame);

  eng::SceneObject* loading = MakeNode(root, "loadingObject", {0, 0.3f, kLoadingZ});
  lb->spinner = MakePicture(loading, "loadingSpinner", "loading_spinner", {1.4f, 1.4f}, {0, 0, 0}, 3);
  MakeLabel(loading, "loadingText", "LOADING", 0.4f, {0, -1.15f, -0.01f}, palette::kTextDim);
  loading->SetActive(false);
  lb->loadingObject = loading;

  BuildNotice(lb, root);
  return lb;
}
