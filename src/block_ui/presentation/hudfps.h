#pragma once
// The frames-per-second overlay: a small window (screen pixels, top-left origin) showing the
// mean frame rate of the last half second, green at 30 and above, red above 10, yellow below.
// It can be dragged anywhere on the screen. Kept across scene changes; made only when the
// deployment setting "show_fps" is true (off by default).
#include <string>

#include "platform/math.h"
#include "platform/scene.h"

namespace block_ui {

class HUDFPS : public eng::Component {
 public:
  static inline HUDFPS* instance = nullptr;
  static inline const std::string SETTING = "show_fps";

  eng::Rect startRect{10, 10, 75, 50};  // x, y, width, height in window pixels
  bool updateColor = true;
  bool allowDrag = true;
  float frequency = 0.5f;  // seconds between updates
  int nbDecimal = 1;       // decimals shown, clamped to 0 ... 10

  eng::ObjRef window;  // backdrop sprite
  eng::ObjRef label;   // the text

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

  const std::string& Text() const { return text_; }
  eng::Color Colour() const { return colour_; }
  eng::Rect Rect() const { return rect_; }

  // The text and colour for a mean frame rate.
  static std::string Format(float fps, int decimals);
  static eng::Color ColourFor(float fps);

  // Makes the overlay when the setting asks for it and there is none yet.
  static void EnsureIfEnabled();

 private:
  void Publish();
  void Place();
  void Drag();

  eng::Rect rect_{};
  float accum_ = 0;
  int frames_ = 0;
  float untilUpdate_ = 0;
  std::string text_;
  eng::Color colour_ = eng::Color::White();
  bool dragging_ = false;
  eng::Vec2 grab_{};
};

}  // namespace block_ui
