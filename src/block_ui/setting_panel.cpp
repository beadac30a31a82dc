#include "block_ui/setting_panel.h"

#include <string>

#include "block_ui/panel_art.h"
#include "block_ui/setting.h"
#include "block_ui/ui_kit.h"

namespace block_ui {

namespace {

// A switch's two pictures on its button: its own "on" icon and the "off" icon over it.
void AddSwitchIcons(eng::SceneObject* button, const std::string& offIcon, eng::ObjRef& onRef, eng::ObjRef& offRef) {
  eng::SceneObject* icon = button->FindChild(button->name + "Icon");
  if (!icon || !icon->sprite()) return;
  onRef = icon;
  offRef = MakePicture(button, button->name + "Off", offIcon, icon->sprite()->size, icon->LocalPosition(), 1);
}

// A wide switch shows its state as a toggle at its right end; its name moves left for it.
eng::SceneObject* AddToggle(eng::SceneObject* button) {
  const float h = button->sprite()->size.y, w = button->sprite()->size.x;
  if (eng::SceneObject* word = button->FindChild(button->name + "Label")) {
    eng::Vec3 p = word->LocalPosition();
    word->SetLocalPosition({-h * 0.15f, p.y, p.z});
  }
  const eng::Vec2 size{h * 0.72f, h * 0.72f * 68 / 120};
  return MakePicture(button, button->name + "Toggle", "toggle_on", size, {w * 0.5f - h * 0.2f - size.x * 0.5f, h * 0.04f, -0.02f}, 1);
}

}  // namespace

Setting* BuildSettingPanel(eng::SceneObject* parent, SettingPanelKind kind) {
  const bool pause = kind == SettingPanelKind::Pause;
  eng::SceneObject* root = MakeNode(parent, "Setting", {0, 0, 0});
  auto* setting = root->AddComponent<Setting>(pause);

  auto [shadow, frame] = MakePopupParts(root, "SettingShadow", 0.62f, "SettingFrame", 0.2f, pause ? "PAUSED" : "SETTINGS");
  setting->frame = frame;
  setting->blackImage = shadow;

  const float z = -0.03f;
  eng::SceneObject* sound = nullptr;
  eng::SceneObject* music = nullptr;
  if (pause) {
    MakeWideButton(frame, "ResumeButton", "button_green", "icon_play", "RESUME", {0, 1.55f, z}, OnInstance(&Setting::ResumeButton));
    MakeWideButton(frame, "ReSetButton", "button_orange", "icon_restart", "RESTART", {0, 0.1f, z}, OnInstance(&Setting::ReSetButton));
    MakeWideButton(frame, "HomeButton", "button_blue", "icon_home", "HOME", {0, -1.35f, z}, OnInstance(&Setting::HomeButton));
    // Five round buttons in one row, with air between them and the frame.
    const float y = -2.72f, step = 1.03f;
    const eng::Vec2 round{0.9f, 0.9f};
    sound = MakeRoundButton(frame, "SoundButton", "icon_sound_on", {-2 * step, y, z}, OnInstance(&Setting::SoundButton), round);
    music = MakeRoundButton(frame, "MusicButton", "icon_music_on", {-step, y, z}, OnInstance(&Setting::MusicButton), round);
    MakeRoundButton(frame, "RankButton", "icon_rank", {0, y, z}, OnInstance(&Setting::RankButton), round);
    MakeRoundButton(frame, "RateButton", "icon_rate", {step, y, z}, OnInstance(&Setting::RateButton), round);
    MakeRoundButton(frame, "Policy", "icon_privacy", {2 * step, y, z}, OnInstance(&Setting::Policy), round);
  } else {
    MakeRoundButton(frame, "ResumeButton", "icon_close", {kPanelSize.x * 0.5f - 0.45f, kPanelSize.y * 0.5f - 0.45f, z},
                    OnInstance(&Setting::ResumeButton), {0.9f, 0.9f});
    // Wider than the other panels' buttons: each switch carries its toggle as well.
    const eng::Vec2 wide{4.6f, 1.3f};
    sound = MakeWideButton(frame, "SoundButton", "button_blue", "icon_sound_on", "SOUND", {0, 1.55f, z}, OnInstance(&Setting::SoundButton), wide);
    music = MakeWideButton(frame, "MusicButton", "button_blue", "icon_music_on", "MUSIC", {0, 0.1f, z}, OnInstance(&Setting::MusicButton), wide);
    setting->sprSoundToggle = AddToggle(sound);
    setting->sprMusicToggle = AddToggle(music);
    MakeWideButton(frame, "RankButton", "button_green", "icon_rank", "RANKING", {0, -1.35f, z}, OnInstance(&Setting::RankButton), wide);
    const float y = -2.75f;
    MakeRoundButton(frame, "RateButton", "icon_rate", {-1.4f, y, z}, OnInstance(&Setting::RateButton));
    MakeRoundButton(frame, "Policy", "icon_privacy", {0, y, z}, OnInstance(&Setting::Policy));
    MakeRoundButton(frame, "ExitButton", "icon_exit", {1.4f, y, z}, OnInstance(&Setting::ExitButton));
  }
  AddSwitchIcons(sound, "icon_sound_off", setting->sprSoundOn, setting->sprSoundOff);
  AddSwitchIcons(music, "icon_music_off", setting->sprMusicOn, setting->sprMusicOff);
  return setting;
}

}  // namespace block_ui
