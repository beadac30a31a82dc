#include "leaderboard/leader_board.h"

#include <algorithm>
#include <score_server/player_name.hpp>

#include "block/data.h"
#include "block/hooks.h"
#include "block/panel_keys.h"
#include "block_ui/panel_pulse.h"
#include "block_ui/ui_sound.h"
#include "leaderboard/data_server.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/singleton.h"
#include "platform/time.h"

namespace leaderboard {

namespace {

namespace names = score_server::names;

constexpr int kMinNameLength = 3;
constexpr eng::Color kOkDisabled = eng::Color::Rgb255(128, 128, 128, 255);
constexpr float kSpinnerStep = 1.0f / 12.0f;  // the spinner turns in 30 degree steps
constexpr float kCaretBlink = 0.5f;

// The first `limit` characters of a UTF-8 text.
std::string Utf8Prefix(const std::string& s, size_t limit) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == limit) return s.substr(0, i);
  return s;
}

void SetShown(eng::SceneObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

}  // namespace

void LeaderBoard::OnCreate() { RegisterInstance(this, instance); }

void LeaderBoard::OnDestroyed() {
  if (inputField && inputField->focused) inputField->Blur();
  UnregisterInstance(this, instance);
}

bool LeaderBoard::IsRenaming() const { return inputField && inputField->object().ActiveSelf(); }

LeaderBoard::TitleImage LeaderBoard::TitleFor(rules::Mode mode) {
  // The title words are drawn at 236 picture units to the world unit.
  constexpr float kPxPerUnit = 236.0f;
  const rules::TitleArt& t = rules::Row(mode).boardTitle;
  return {std::string(t.picture), {t.width / kPxPerUnit, 224.0f / kPxPerUnit}};
}

void LeaderBoard::Show() {
  eng::service::Ads().InterstitialOccasion();
  SetShown(imageShadow.get(), true);
  SetShown(loadingObject.get(), true);
  spinnerClock_ = 0;
  // A new request from the open panel (after a rename) stays over the panel it was opened from.
  open_ = true;
  TakeBackKey(block::Data::POPUP_LEADERBOARD);
}

// The panel has the back key in one of its three states at a time, in front of the panel it
// was opened from; closed, it gives the key back to that one.
void LeaderBoard::TakeBackKey(int id) {
  GiveBackKey();
  auto& h = block::Hooks();
  switch (id) {
    case block::Data::POPUP_LEADERBOARD: block::OpenPanel(id, [&h] { h.leaderboardHide(); }); break;
    case block::Data::POPUP_LEADERBOARD_NOTICE: block::OpenPanel(id, [&h] { h.leaderboardNotiHide(); }); break;
    default: block::OpenPanel(id, [&h] { h.leaderboardRenameHide(); }); break;
  }
}

void LeaderBoard::GiveBackKey() {
  for (int id :
       {block::Data::POPUP_LEADERBOARD, block::Data::POPUP_LEADERBOARD_NOTICE, block::Data::POPUP_LEADERBOARD_RENAME})
    block::ClosePanel(id);
}

void LeaderBoard::SetData(const std::vector<LeaderBoardData::Player>& list, int scorePlayer, int playerPos,
                          int /*playerIDAvatar: avatars are not shown*/, bool playerVerified) {
  if (title && title->sprite()) {
    const TitleImage t = TitleFor(block::Data::idTypeGame);
    title->sprite()->image = t.image;
    title->sprite()->size = t.size;
  }
  block_ui::PulseOpen(Frame.get());
  SetShown(loadingObject.get(), false);
  SetShown(noti.get(), false);
  if (hiScores.empty()) return;

  HiScore* own = hiScores.back();
  own->object().SetActive(true);
  own->setStt(playerPos);
  SetRowName(own, eng::prefs::Engine().GetString(block::Data::KEY_NAME_PLAYER, block::Data::namePlayer));
  own->setScore(scorePlayer);
  own->SetVerified(playerVerified);

  const size_t count = std::min(list.size(), hiScores.size() - 1);
  for (size_t i = 0; i < count; ++i) {
    hiScores[i]->object().SetActive(true);
    SetRowName(hiScores[i], list[i].player_name);
    hiScores[i]->setScore(list[i].score);
    hiScores[i]->SetVerified(list[i].verified);
  }
  // The player's own place, when it is among the listed ones.
  for (size_t i = 0; i + 1 < hiScores.size(); ++i)
    hiScores[i]->SetHighlighted(i < count && static_cast<int>(i) + 1 == playerPos);
}

void LeaderBoard::Hide() {
  open_ = false;
  block_ui::PulseClose(Frame.get(), lifetime.Bind([this] {
    block_ui::PlaySound("dialog", 0.6f);
    SetShown(imageShadow.get(), false);
    SetShown(Frame.get(), false);
    SetShown(loadingObject.get(), false);
    SetShown(noti.get(), false);
    CloseRenameField();
    GiveBackKey();
  }));
}

void LeaderBoard::SetActiveNoti(bool isActive) {
  if (isActive) {
    // The notice replaces everything: a frame left from an earlier answer goes too.
    SetShown(Frame.get(), false);
    CloseRenameField();
    SetShown(imageShadow.get(), true);
    block_ui::PulseOpen(noti.get());
    TakeBackKey(block::Data::POPUP_LEADERBOARD_NOTICE);
    return;
  }
  open_ = false;
  block_ui::PulseClose(noti.get(), lifetime.Bind([this] { SetShown(imageShadow.get(), false); }));
  GiveBackKey();
}

void LeaderBoard::SetActiveRename(bool isActive) {
  if (!inputField) return;
  inputField->text = block::Data::namePlayer;
  nameSelected_ = isActive;
  inputField->characterLimit = isActive ? 0 : nameLimit;
  SetShown(&inputField->object(), isActive);
  SetShown(okRename.get(), isActive);
  SetShown(cancelRename.get(), isActive);
  SetShown(renameButton.get(), !isActive);
  if (isActive) {
    inputField->Focus();
    caretClock_ = 0;
  } else if (inputField->focused) {
    inputField->Blur();
  }
  RefreshConfirm();
  TakeBackKey(isActive ? block::Data::POPUP_LEADERBOARD_RENAME : block::Data::POPUP_LEADERBOARD);
}

void LeaderBoard::CloseRenameField() {
  if (!inputField) return;
  nameSelected_ = false;
  inputField->characterLimit = nameLimit;
  if (inputField->focused) inputField->Blur();
  SetShown(&inputField->object(), false);
  SetShown(okRename.get(), false);
  SetShown(cancelRename.get(), false);
  SetShown(renameButton.get(), true);
}

void LeaderBoard::ChangeValueInput() {
  if (!inputField) return;
  // The name opened selected: the first text typed replaces it (backspace just edits it).
  // While selected the field takes any length, so the replacing text is cut here instead.
  if (nameSelected_) {
    nameSelected_ = false;
    inputField->characterLimit = nameLimit;
    const std::string& before = block::Data::namePlayer;
    if (inputField->text.size() > before.size() && inputField->text.compare(0, before.size(), before) == 0)
      inputField->text = inputField->text.substr(before.size());
    if (nameLimit > 0) inputField->text = Utf8Prefix(inputField->text, static_cast<size_t>(nameLimit));
  }
  RefreshConfirm();
}

void LeaderBoard::RefreshConfirm() {
  // The server's own rule on names (no blank name, no direction or invisible characters),
  // so the box never confirms a name the board would refuse.
  const std::string& name = inputField->text;
  const bool ok = names::utf8_length(name).value_or(0) >= kMinNameLength &&
                  names::name_fault(name) == names::NameFault::none;
  if (okRename)
    if (auto* button = okRename->GetComponent<eng::Button>()) button->interactable = ok;
  if (imgOkRename && imgOkRename->sprite()) imgOkRename->sprite()->tint = ok ? eng::Color::White() : kOkDisabled;
  UpdateInputLabel();
}

void LeaderBoard::OKRename() {
  if (!inputField) return;
  block::Data::namePlayer = inputField->text;
  auto& store = eng::prefs::Engine();
  store.SetString(block::Data::KEY_NAME_PLAYER, inputField->text);
  store.Save();
  SetActiveRename(false);
  DataServer::Get()->Request(2);
}

void LeaderBoard::UpdateInputLabel() {
  if (!inputText || !inputText->text() || !inputField) return;
  const bool caret = inputField->focused && static_cast<int>(caretClock_ / kCaretBlink) % 2 == 0;
  inputText->text()->text = inputField->text + (caret && !nameSelected_ ? "|" : "");
  // A selected name is drawn in the selection colour, so the player sees typing replaces it.
  inputText->text()->color = nameSelected_ ? eng::Color::Rgb255(255, 214, 92) : eng::Color::White();
}

void LeaderBoard::OnFrame() {
  const float dt = eng::time::UnscaledDeltaTime();
  if (loadingObject && loadingObject->ActiveInHierarchy()) {
    spinnerClock_ += dt;
    const int step = static_cast<int>(spinnerClock_ / kSpinnerStep) % 12;
    if (spinner) spinner->SetLocalRotation(-30.0f * static_cast<float>(step));
    eng::app::RequestFrame();
  }
  if (IsRenaming()) {
    // Enter confirms as OK does, and only when OK would (a keyboard's way to end typing).
    if (eng::input::KeyPressed("enter") && okRename) {
      const auto* button = okRename->GetComponent<eng::Button>();
      if (button && button->interactable) {
        OKRename();
        return;
      }
    }
    caretClock_ += dt;
    UpdateInputLabel();
    eng::app::RequestFrame();
  }
}

}  // namespace leaderboard
