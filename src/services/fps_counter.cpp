/*
 * Creates a text object whose component counts frames and rewrites the text after each interval.
 */
#include "services/fps_counter.h"

#include <cmath>
#include <string>

#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "services/service_settings.h"

namespace services {

namespace {

constexpr float kRefreshSeconds = 0.5f;

class FpsCounter : public eng::Component {
 public:
  void OnFrame() override {
    ++frames_;
    // Unscaled time keeps the reading right when the game's time is slowed or stopped.
    elapsed_ += eng::time::UnscaledDeltaTime();
    if (elapsed_ < kRefreshSeconds) return;
    // At least 0.5 seconds have passed here, so the divisor is never zero; 30 frames in 0.5
    // seconds give 60.
    const int fps = static_cast<int>(std::lround(frames_ / elapsed_));
    if (eng::Text* t = object().text()) t->text = std::to_string(fps) + " fps";
    frames_ = 0;
    elapsed_ = 0;
  }

 private:
  int frames_ = 0;
  float elapsed_ = 0;
};

}  // namespace

void InstallFpsCounter() {
  static eng::ObjRef counter;
  // With the setting off nothing is remembered, so a later call can still create the readout.
  if (counter || !ShowFps()) return;
  eng::SceneObject* o = eng::CreateObject("FpsCounter");
  // In front of everything, adverts included, clear of the safe-area notch at the very top.
  o->SetLocalPosition({-eng::camera::kViewWidth / 2 + 0.15f, eng::camera::kViewHeight / 2 - 0.35f, -990.0f});
  o->layer = eng::layers::UI;
  eng::Text& t = o->AddText("-- fps", 0.26f);
  t.align = eng::Align::Left;
  t.color = eng::Color::Rgb255(255, 255, 160);
  o->AddComponent<FpsCounter>();
  o->KeepAcrossScenes();
  counter = o;
}

}  // namespace services
