#pragma once
// A sliding on/off switch (the settings popups' rows). The handle slides across its track
// with an ease-out, its colour and the on/off labels following it. A drag decides by where it
// is let go (right of the centre: on, at or left of it: off); a tap that does not move flips
// the switch, as a player expects of a switch.
#include <string>

#include "framework/event.h"
#include "framework/ui_component.h"
#include "platform/math.h"

namespace quorvel {

class ToggleSlider : public UIComponent {
 public:
  bool defaultIsOn = true;
  eng::ObjRef handle;
  eng::ObjRef handleSlideArea;  // its sprite's width is the slide width
  float handleAnimSpeed = 0.18f;
  bool handleFollowsMouse = true;
  eng::ObjRef handleColorGraphic;
  eng::Color handleOnColor = eng::Color::White();
  eng::Color handleOffColor = eng::Color::White();
  eng::ObjRef onText, offText;

  bool IsOn = false;
  Event<bool> OnValueChanged;

  void SetToggle(bool on, bool animate);
  void Toggle() { SetToggle(!IsOn, true); }
  // Pointer events, x in world units.
  void OnPress(float worldX);
  void OnDrag(float worldX);
  void OnRelease(float worldX);
  void Repaint() { Paint(); }  // after the colours changed

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  float Width() const;
  float ToArea(float worldX) const;  // clamped to ± width / 2
  void Decide(float areaX);
  // Moves the handle to the on or off end (sliding when `animate`), raising nothing.
  void SlideTo(bool on, bool animate = true);
  void Paint();
  void MoveHandle(float x);

  bool set_ = false;  // set from code before its first frame: the default is not applied
  bool pressed_ = false;
  bool dragged_ = false;
  float pressX_ = 0;
  bool sliding_ = false;
  float slideFrom_ = 0, slideTo_ = 0, slideTime_ = 0;
};

}  // namespace quorvel
