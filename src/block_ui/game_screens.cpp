/*
 * Builds the object trees of the game scene's screens in code. Each builder here makes a root
 * node, adds the screen's component to it, then creates the pictures, labels and buttons and
 * stores in the component references to the parts it will drive. The popups keep their contents
 * under a frame node, so positions are relative to the frame and showing or hiding it takes them
 * along. The width limits for growing numbers come from the same constants that place their
 * neighbours, so moving a part moves the limit with it.
 */
#include "block_ui/game_screens.h"

#include <algorithm>
#include <string>

#include "block_ui/automation_fields.h"
#include "block_ui/game_over.h"
#include "block_ui/game_play_ui.h"
#include "block_ui/high_score.h"
#include "block_ui/high_score_deco.h"
#include "block_ui/panel_art.h"
#include "block_ui/save_me.h"
#include "block_ui/setting_panel.h"
#include "block_ui/tip_controller.h"
#include "block_ui/ui_kit.h"
#include "platform/skeleton.h"

namespace block_ui {

namespace {

constexpr float kIn = -0.03f;  // contents sit just in front of their frame

void BuildHud(eng::SceneObject* parent, int hitLayer) {
  eng::SceneObject* hud = MakeNode(parent, "GamePlayUI", {0, 0, depth::kHud});
  auto* ui = hud->AddComponent<GamePlayUI>();
  // The best on its gold-rimmed plate, top left; the running score large in the middle.
  constexpr float kPlateX = -2.35f, kPlateWidth = 2.2f, kBestX = -2.77f, kBestSize = 0.4f, kScoreSize = 0.9f;
  constexpr float kPauseX = 2.85f, kPauseSize = 0.95f;
  constexpr float kRim = 0.15f, kGap = 0.1f;  // the plate's gold rim; air beside the score
  MakePicture(hud, "BestPlate", "best_plate", {kPlateWidth, 0.66f}, {kPlateX, 5.76f, 0.01f});
  // Smaller z is nearer, so the star at 0 draws over the plate at 0.01. Its right edge is at -3.1
  // + 0.25 = -2.85, just short of the number's left edge at -2.77.
  MakePicture(hud, "BestStar", "star", {0.5f, 0.5f}, {-3.1f, 5.78f, 0});
  ui->txtBest = MakeLabel(hud, "txtBest", "0", kBestSize, {kBestX, 5.76f, 0}, palette::kGold, eng::Align::Left);
  ui->txtScore = MakeLabel(hud, "txtScore", "0", kScoreSize, {0, 5.3f, 0});
  // The plate ends at -2.35 + 1.1 = -1.25 and the pause button begins at 2.85 - 0.475 = 2.375. The
  // plate is the nearer to the centre, so the score may be 2 * (1.25 - 0.1) = 2.3 wide.
  const float plateRight = kPlateX + kPlateWidth / 2, pauseLeft = kPauseX - kPauseSize / 2;
  // Left-aligned, so the room runs from the number's left edge to the inside of the rim: -1.25 -
  // 0.15 + 2.77 = 1.37.
  ui->bestRoom = {kBestSize, plateRight - kRim - kBestX};
  // Centred, so as wide as twice the room on its nearer side.
  ui->scoreRoom = {kScoreSize, 2 * (std::min(-plateRight, pauseLeft) - kGap)};

  // The controller presses this button itself (its touch handling hit-tests `hitLayer` and
  // looks for the tag), so it carries no listener; the Button makes it tappable by name.
  widgets::ButtonLook look;
  look.image = "button_round";
  look.size = {kPauseSize, kPauseSize};
  look.icon = "icon_pause";
  look.iconSize = {0.55f, 0.55f};
  look.iconOffset = {0, 0.03f};
  eng::SceneObject* button = MakeButton(hud, kSettingButtonName, look, {kPauseX, 5.72f, 0}, nullptr, false);
  // The tag has to stay the shared constant: the controller recognises the button by it, and with
  // no listener here a mismatch would leave touches on it without effect.
  button->tag = kSettingButtonName;
  button->layer = hitLayer;
}

void BuildTip(eng::SceneObject* parent) {
  eng::SceneObject* root = MakeNode(parent, "TipController", {0, 0, 0});
  auto* tip = root->AddComponent<TipController>();
  auto [shadow, frame] = MakePopupParts(root, "TipShadow", 0.62f, "TipFrame", 0.3f, "HOW TO PLAY", kTallPanel);
  tip->frame = frame;
  tip->blackImage = shadow;
  tip->icon = MakePicture(frame, "TipIcon", "clock_icon", {1.6f, 1.6f}, {0, 1.6f, kIn});
  tip->title = MakeLabel(frame, "TipTitle", "", 0.48f, {0, 0.5f, kIn}, palette::kGold);
  // Lines are pushed from top to bottom, so txt[k] is the k-th line down, at y -0.12, -0.58, -1.04
  // and -1.5. They start empty, like the title, because the text depends on the mode.
  for (int k = 0; k < 4; ++k)
    tip->txt.push_back(MakeLabel(frame, "TipLine" + std::to_string(k), "", 0.33f, {0, -0.12f - 0.46f * k, kIn}));
  // Goes through the static instance at the time of the press, so a press with no live controller
  // does nothing.
  MakeWideButton(frame, "CloseButton", "button_green", "", "GOT IT!", {0, -2.78f, kIn}, [] {
    if (TipController::instance) TipController::instance->SetActive(false);
  });
}

void BuildSaveMe(eng::SceneObject* parent) {
  eng::SceneObject* root = MakeNode(parent, "SaveMe", {0, 0, 0});
  auto* saveMe = root->AddComponent<SaveMe>();
  auto [shadow, frame] = MakePopupParts(root, "SaveMeShadow", 0.62f, "SaveMeFrame", 0.3f, "CONTINUE?", kTallPanel);
  saveMe->Frame = frame;
  saveMe->imageShadow = shadow;
  MakePicture(frame, "SaveMeGlow", "star", {1.95f, 1.95f}, {0, 1.45f, kIn});
  // The extra -0.01 puts the icon in front of the glow star, which lies almost exactly behind it.
  MakePicture(frame, "SaveMeIcon", "icon_ad", {1.05f, 1.05f}, {0, 1.43f, kIn - 0.01f}, 1);
  const char* lines[] = {"Watch a short video", "to clear a 5 × 5 square", "and keep playing!"};
  // The bound of 3 must match the number of strings in `lines`; the rows fall at y 0.15, -0.31 and
  // -0.77.
  for (int k = 0; k < 3; ++k)
    MakeLabel(frame, "SaveMeLine" + std::to_string(k), lines[k], 0.34f, {0, 0.15f - 0.46f * k, kIn});
  MakeWideButton(frame, "ButtonOK", "button_green", "icon_ad", "REVIVE", {0, -1.85f, kIn},
                 OnInstance(&SaveMe::ButtonOK));
  MakeWideButton(frame, "ButtonNoThank", "button_blue", "", "NO, THANKS", {0, -3.05f, kIn},
                 OnInstance(&SaveMe::ButtonNoThank), {2.9f, 0.9f});
}

void BuildGameOver(eng::SceneObject* parent) {
  eng::SceneObject* root = MakeNode(parent, "GameOver", {0, 0, 0});
  auto* over = root->AddComponent<GameOver>();
  auto [shade, frame] = MakePopupParts(root, "GameOverShade", 0.35f, "GameOverFrame", 0.2f, "GAME OVER");
  over->frame = frame;
  over->backdrop = shade;
  // The mode's tile and title sit just under the header band (the panel lays them out for
  // the mode when it opens).
  over->icon = MakePicture(frame, "GameOverIcon", "mode_classic", {0.9f, 0.9f}, {-1.6f, 1.55f, kIn});
  over->title = MakePicture(frame, "GameOverTitle", "title_classic", {2.9f, 0.82f}, {0.5f, 1.55f, kIn});
  MakeLabel(frame, "GameOverScoreCaption", "SCORE", 0.34f, {0, 0.78f, kIn}, palette::kTextDim);
  constexpr float kScoreSize = 1.0f, kBestX = 0.2f, kBestSize = 0.45f;
  over->txtScore = MakeLabel(frame, "GameOverScore", "0", kScoreSize, {0, 0.12f, kIn});
  MakePicture(frame, "GameOverBestStar", "star", {0.46f, 0.46f}, {-1.45f, -0.66f, kIn});
  MakeLabel(frame, "GameOverBestCaption", "BEST", 0.4f, {-1.12f, -0.67f, kIn}, palette::kGold, eng::Align::Left);
  over->txtHighScore = MakeLabel(frame, "GameOverBest", "0", kBestSize, {kBestX, -0.67f, kIn}, palette::kGold,
                                 eng::Align::Left);
  // Inside the panel's rim (its picture's border is 18 of 400 units a side), with some air.
  constexpr float kInnerHalf = kPanelSize.x / 2 * (1 - 2 * 18.0f / 400) - 0.2f;
  // The score is centred on the panel, so it gets the inner half on both sides; the best starts at
  // x 0.2 and only has what is left to its right. A border of 18 in 400 on each side leaves 0.91
  // of the width: a panel 6 wide would give an inner half of 3 * 0.91 - 0.2 = 2.53, so 5.06 for
  // the score and 2.33 for the best.
  over->scoreRoom = {kScoreSize, 2 * kInnerHalf};
  over->bestRoom = {kBestSize, kInnerHalf - kBestX};

  eng::SceneObject* x2 = MakeWideButton(frame, "x2Button", "button_orange", "icon_x2", "0", {0, -1.66f, kIn},
                                        OnInstance(&GameOver::On2XClick), {3.9f, 1.15f});
  constexpr float kBadgeX = 1.55f, kBadgeSize = 0.5f;
  MakePicture(x2, "x2AdBadge", "icon_ad", {kBadgeSize, kBadgeSize}, {kBadgeX, 0.28f, -0.03f}, 2);
  over->x2Button = x2;
  // The label is looked up by a name that begins with the button's own, so the two strings have to
  // be changed together. If nothing is found, the block below is skipped and x2Room keeps its
  // default.
  over->x2TextScore = x2->FindChild("x2ButtonLabel");
  // The doubled score is centred between the X2 mark and the advert badge; the badge is nearer.
  if (const eng::SceneObject* label = over->x2TextScore.get(); label && label->text()) {
    // Label and badge are both placed relative to the button, so their x values can be subtracted
    // directly. The badge's left edge is at 1.55 - 0.25 = 1.3; with 0.05 of air, a label at x 0.3
    // would get a half of 0.95 and a room of 1.9.
    const float half = kBadgeX - kBadgeSize / 2 - label->LocalPosition().x - 0.05f;
    over->x2Room = {label->text()->size, 2 * half};
  }

  // One row for three buttons: the round ones reach inwards to 2.05 - 0.49 = 1.56 and the middle
  // one outwards to 1.375, which leaves about 0.19 between them.
  const float y = -2.8f;
  MakeRoundButton(frame, "HomeButton", "icon_home", {-2.05f, y, kIn}, OnInstance(&GameOver::HomeButton),
                  {0.98f, 0.98f});
  MakeWideButton(frame, "ReSetButton", "button_green", "icon_restart", "REPLAY", {0, y, kIn},
                 OnInstance(&GameOver::ReSetButton), {2.75f, 1.05f});
  MakeRoundButton(frame, "RateButton", "icon_rate", {2.05f, y, kIn}, OnInstance(&GameOver::RateButton), {0.98f, 0.98f});
}

void BuildHighScore(eng::SceneObject* parent) {
  eng::SceneObject* root = MakeNode(parent, "HighScore", {0, 0, 0});
  auto* high = root->AddComponent<HighScore>();
  eng::SceneObject* shadow = MakeBackdrop(root, "HighScoreShadow", depth::kTopBackdrop, 0.93f);
  // Backdrop and frame are made separately here, at the top depths, because this panel opens over
  // the game-over panel. Both are switched off by hand so that it starts closed.
  shadow->SetActive(false);
  eng::SceneObject* frame = MakeNode(root, "HighScoreFrame", {0, 0.4f, depth::kTopPanel});
  frame->SetActive(false);
  high->frame = frame;
  high->blackImage = shadow;

  // A ring of stars around the score, played when the panel opens.
  RegisterHighScoreRing();
  eng::SceneObject* ring = MakeNode(frame, "HighScoreRing", {0, 0.2f, 0.02f});
  // The player refers to the skeleton by name, so the registration above has to come first.
  ring->AddComponent<eng::SkeletonPlayer>(kHighScoreRing);
  high->decoration = ring;
  MakePicture(frame, "HighScoreCrown", "high_score_deco", {2.4f, 2.0f}, {0, 3.35f, 0});
  constexpr float kBannerWidth = 5.4f, kHighSize = 1.35f;
  // The height keeps the picture's 640 by 240 proportions: 5.4 * 240 / 640 = 2.025. Multiplying
  // first keeps the sum in floats; 240 / 640 on its own would be an integer 0.
  high->txt = MakePicture(frame, "HighScoreCaption", "new_best_banner", {kBannerWidth, kBannerWidth * 240 / 640},
                          {0, 1.75f, -0.02f}, 1);
  high->txtScore = MakeLabel(frame, "HighScoreScore", "0", kHighSize, {0, 0.05f, -0.02f}, palette::kGold);
  high->scoreRoom = {kHighSize, kBannerWidth};  // as wide as the banner above it
  high->buttonClose = MakeWideButton(frame, "buttonClose", "button_green", "", "GREAT!", {0, -2.6f, -0.02f},
                                     OnInstance(&HighScore::CloseButton), {3.2f, 1.2f});
  // Scale 0 is the closed state of these three parts: opening grows them to 1 and closing puts
  // them back to 0.
  for (const eng::ObjRef& part : {high->buttonClose, high->txt, high->txtScore}) part->SetLocalScale(0.0f);
}

}  // namespace

void BuildGameScreens(eng::SceneObject* parent, int hitLayer) {
  RegisterBlockUiAutomation();
  eng::SceneObject* root = MakeNode(parent, "Screens", {0, 0, 0});
  BuildHud(root, hitLayer);
  BuildSettingPanel(root, SettingPanelKind::Pause);
  BuildTip(root);
  BuildSaveMe(root);
  BuildGameOver(root);
  BuildHighScore(root);
}

}  // namespace block_ui
