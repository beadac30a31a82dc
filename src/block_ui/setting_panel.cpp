/*
 * Builds the settings panel as a hidden popup in one of two layouts and stores its pictures in the
 * Setting component. Both layouts make the four switch buttons, whose icon pairs are added at the
 * end by shared code. Taps go through OnInstance to the live Setting, which then swaps the
 * pictures through these references.
 */
#include "block_ui/setting_panel.h"

#include <string>

#include "block_ui/panel_art.h"
#include "block_ui/setting.h"
#include "block_ui/ui_kit.h"

namespace block_ui {

namespace {

// A switch's two pictures on its button: its own "on" icon and the "off" icon over it.
void AddSwitchIcons(eng::SceneObject* button, const std::string& offIcon, eng::ObjRef& onRef, eng::ObjRef& offRef) {
  // The icon is found by name, the button's own name plus "Icon". If it is missing both references
  // stay empty, and Setting skips empty ones.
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
    // On a button 1.0 high with an icon, the word goes from x 0.3 to -0.15, clearing the right
    // end.
    word->SetLocalPosition({-h * 0.15f, p.y, p.z});
  }
  // Evaluated from left to right in float, so 68 / 120 is never an integer division giving 0.
  // Height 1.0 makes a toggle of 0.72 x 0.408.
  const eng::Vec2 size{h * 0.72f, h * 0.72f * 68 / 120};
  // The toggle's right edge stays 0.2 heights inside the button: at 4.6 x 1.0 its centre is 2.3 -
  // 0.2 - 0.36 = 1.74.
  return MakePicture(button, button->name + "Toggle", "toggle_on", size,
                     {w * 0.5f - h * 0.2f - size.x * 0.5f, h * 0.04f, -0.02f}, 1);
}

}  // namespace

Setting* BuildSettingPanel(eng::SceneObject* parent, SettingPanelKind kind) {
  const bool pause = kind == SettingPanelKind::Pause;
  eng::SceneObject* root = MakeNode(parent, "Setting", {0, 0, 0});
  // The flag becomes inGame, which makes the component listen for the resume hook and stop the
  // clock in timed games.
  auto* setting = root->AddComponent<Setting>(pause);

  auto [shadow, frame] = MakePopupParts(root, "SettingShadow", 0.62f, "SettingFrame", 0.2f,
                                        pause ? "PAUSED" : "SETTINGS", kTallPanel);
  setting->frame = frame;
  setting->blackImage = shadow;

  const float z = -0.03f;
  eng::SceneObject* sound = nullptr;
  eng::SceneObject* music = nullptr;
  eng::SceneObject* shapes = nullptr;
  eng::SceneObject* motion = nullptr;
  if (pause) {
    // The height of 1.15 equals the spacing of the three rows (1.85, 0.7, -0.45), so a taller
    // button would overlap its neighbour.
    const eng::Vec2 wide{kWideButton.x, 1.15f};
    MakeWideButton(frame, "ResumeButton", "button_green", "icon_play", "RESUME", {0, 1.85f, z},
                   OnInstance(&Setting::ResumeButton), wide);
    MakeWideButton(frame, "ReSetButton", "button_orange", "icon_restart", "RESTART", {0, 0.7f, z},
                   OnInstance(&Setting::ReSetButton), wide);
    MakeWideButton(frame, "HomeButton", "button_blue", "icon_home", "HOME", {0, -0.45f, z},
                   OnInstance(&Setting::HomeButton), wide);
    // The switches in one row, the pages below them, with air between them and the frame.
    const float y1 = -1.82f, y2 = -3.02f, step = 1.22f;
    // At a step of 1.22 the buttons stand 0.24 apart, and the outer ones end at 1.83 + 0.49 =
    // 2.32, within the frame's half width of 2.95.
    const eng::Vec2 round{0.98f, 0.98f};
    sound = MakeRoundButton(frame, "SoundButton", "icon_sound_on", {-1.5f * step, y1, z},
                            OnInstance(&Setting::SoundButton), round);
    music = MakeRoundButton(frame, "MusicButton", "icon_music_on", {-0.5f * step, y1, z},
                            OnInstance(&Setting::MusicButton), round);
    shapes = MakeRoundButton(frame, "ShapesButton", "icon_shapes_on", {0.5f * step, y1, z},
                             OnInstance(&Setting::ShapesButton), round);
    motion = MakeRoundButton(frame, "MotionButton", "icon_motion_on", {1.5f * step, y1, z},
                             OnInstance(&Setting::MotionButton), round);
    MakeRoundButton(frame, "RankButton", "icon_rank", {-step, y2, z}, OnInstance(&Setting::RankButton), round);
    MakeRoundButton(frame, "RateButton", "icon_rate", {0, y2, z}, OnInstance(&Setting::RateButton), round);
    MakeRoundButton(frame, "Policy", "icon_privacy", {step, y2, z}, OnInstance(&Setting::Policy), round);
  } else {
    // Closing shares the resume action, which also clears the pause flag and popup id. The offset
    // of 0.45 is half the button's size, so its corner meets the frame's corner.
    MakeRoundButton(frame, "ResumeButton", "icon_close", {kTallPanel.x * 0.5f - 0.45f, kTallPanel.y * 0.5f - 0.45f, z},
                    OnInstance(&Setting::ResumeButton), {0.9f, 0.9f});
    // Wider than the other panels' buttons: each switch carries its toggle as well.
    const eng::Vec2 wide{4.6f, 1.0f};
    // The rows fall at 1.85, 0.75, -0.35 and -1.45, leaving 0.1 between buttons 1.0 high.
    const float top = 1.85f, gap = 1.1f;
    sound = MakeWideButton(frame, "SoundButton", "button_blue", "icon_sound_on", "SOUND", {0, top, z},
                           OnInstance(&Setting::SoundButton), wide);
    music = MakeWideButton(frame, "MusicButton", "button_blue", "icon_music_on", "MUSIC", {0, top - gap, z},
                           OnInstance(&Setting::MusicButton), wide);
    shapes = MakeWideButton(frame, "ShapesButton", "button_blue", "icon_shapes_on", "SHAPES", {0, top - 2 * gap, z},
                            OnInstance(&Setting::ShapesButton), wide);
    motion = MakeWideButton(frame, "MotionButton", "button_blue", "icon_motion_on", "MOTION", {0, top - 3 * gap, z},
                            OnInstance(&Setting::MotionButton), wide);
    // Only this layout has toggles; in the pause panel these references stay empty and the icons
    // alone show the state.
    setting->sprSoundToggle = AddToggle(sound);
    setting->sprMusicToggle = AddToggle(music);
    setting->sprShapesToggle = AddToggle(shapes);
    setting->sprMotionToggle = AddToggle(motion);
    const float y = -2.95f, step = 1.3f;
    MakeRoundButton(frame, "RankButton", "icon_rank", {-1.5f * step, y, z}, OnInstance(&Setting::RankButton));
    MakeRoundButton(frame, "RateButton", "icon_rate", {-0.5f * step, y, z}, OnInstance(&Setting::RateButton));
    MakeRoundButton(frame, "Policy", "icon_privacy", {0.5f * step, y, z}, OnInstance(&Setting::Policy));
    MakeRoundButton(frame, "ExitButton", "icon_exit", {1.5f * step, y, z}, OnInstance(&Setting::ExitButton));
  }
  // This needs all four buttons, so it follows both branches. Which picture of a pair shows is
  // settled by ShowSwitches, on the first frame and before each opening.
  AddSwitchIcons(sound, "icon_sound_off", setting->sprSoundOn, setting->sprSoundOff);
  AddSwitchIcons(music, "icon_music_off", setting->sprMusicOn, setting->sprMusicOff);
  AddSwitchIcons(shapes, "icon_shapes_off", setting->sprShapesOn, setting->sprShapesOff);
  AddSwitchIcons(motion, "icon_motion_off", setting->sprMotionOn, setting->sprMotionOff);
  return setting;
}

}  // namespace block_ui
