#pragma once
// The settings panel. In the game scene it is the pause panel (resume, restart, home, sound,
// music, shapes, motion, leaderboard, rate, privacy); the menu uses the same component for its
// settings panel (sound, music, shapes, motion, leaderboard, rate, privacy, quit). Which buttons a panel offers is
// decided where the panel is built (setting_panel.h).
#include "platform/scene.h"

namespace block_ui {

class Setting : public eng::Component {
 public:
  static inline Setting* instance = nullptr;

  explicit Setting(bool inGameScene = false) : inGame(inGameScene) {}

  eng::ObjRef frame;        // the panel
  eng::ObjRef blackImage;   // dimming image behind it
  eng::ObjRef sprSoundOff;  // shown while the sound is off
  eng::ObjRef sprMusicOff;  // shown while the music is off
  eng::ObjRef sprSoundOn;   // the "on" pictures, hidden while their "off" picture shows
  eng::ObjRef sprMusicOn;
  eng::ObjRef sprSoundToggle;  // optional on/off toggle pictures on a switch button
  eng::ObjRef sprMusicToggle;
  // The accessibility switches, drawn the same way: SHAPES (a shape on every jewel colour) and
  // MOTION (screen shake and the passing light; off = reduced motion).
  eng::ObjRef sprShapesOn, sprShapesOff, sprShapesToggle;
  eng::ObjRef sprMotionOn, sprMotionOff, sprMotionToggle;
  const bool inGame;  // the game scene's pause panel

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  void SetActive(bool isActive);
  void ResumeButton();
  void ReSetButton();
  void HomeButton();
  void SoundButton();
  void MusicButton();
  void ShapesButton();
  void MotionButton();
  void RankButton();
  void RateButton();
  void Policy();
  void ExitButton();

  bool IsOpen() const;

 private:
  void ShowSwitches();
};

}  // namespace block_ui
