#include "backend/web/web_backend.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <string>
#include <utility>
#include <vector>

#include "backend/sdl/sdl_backend.h"
#include "backend/web/web_page.h"
#include "engine/engine.h"
#include "engine/frame_steps.h"
#include "platform/automation.h"
#include "platform/log.h"

namespace eng::web {
namespace {

// Everything but the pacing and the page's own events is the window's.
class WebBackend final : public Backend {
 public:
  explicit WebBackend(std::unique_ptr<Backend> window) : window_(std::move(window)) {}

  bool IsHeadless() const override { return false; }
  Vec2 WindowSize() const override { return window_->WindowSize(); }
  double Now() override { return window_->Now(); }
  void PollEvents(std::vector<DeviceEvent>& out) override {
    window_->PollEvents(out);
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
  }
  void Present(const DrawList& list) override { window_->Present(list); }
  // The browser cannot be held up: the next animation frame is the wait (RunInBrowser).
  void WaitFor(double /*seconds*/) override {}
  void SleepFor(double /*seconds*/) override {}
  int64_t DrawnFrames() const override { return window_->DrawnFrames(); }
  bool Settling() const override { return window_->Settling(); }
  bool Capture(const std::string& pngPath) override { return window_->Capture(pngPath); }
  float ClipLength(const std::string& clipPath) override { return window_->ClipLength(clipPath); }
  void PlayOnChannel(int channel, const std::string& clipPath, float volume, bool loop) override {
    window_->PlayOnChannel(channel, clipPath, volume, loop);
  }
  void PauseChannel(int channel, bool paused) override { window_->PauseChannel(channel, paused); }
  void StopChannel(int channel) override { window_->StopChannel(channel); }
  void SetChannelVolume(int channel, float volume) override { window_->SetChannelVolume(channel, volume); }
  float TextWidthEm(const std::string& utf8, bool bold) override { return window_->TextWidthEm(utf8, bold); }
  void OpenURL(const std::string& url) override { page::OpenInNewTab(url); }

  void Queue(DeviceEvent::Type type) { queued_.push_back({type, {}, {}}); }
  bool EventsWaiting() {
    return !queued_.empty() || SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
  }

 private:
  std::unique_ptr<Backend> window_;
  std::vector<DeviceEvent> queued_;
};

struct Loop {
  std::unique_ptr<Backend> owner;
  WebBackend* backend = nullptr;
  double nextDue = 0;  // backend time the next frame is due, unless an event comes first
  bool firstFrameTold = false;
  bool closed = false;
};
Loop& L() {
  static Loop loop;
  return loop;
}

void Close() {
  Loop& l = L();
  if (l.closed) return;
  l.closed = true;
  emscripten_cancel_main_loop();
  engine::Finish();
  page::TellClosed();
}

void RunFrame() {
  Loop& l = L();
  if (l.closed) return;
  const double start = l.backend->Now();
  engine::Frame();
  page::TellFrameTook(l.backend->Now() - start);
  if (!l.firstFrameTold && l.backend->DrawnFrames() > 0) {
    l.firstFrameTold = true;
    page::TellFirstFrame();
  }
  if (engine::Quitting()) {
    Close();
    return;
  }
  l.nextDue = start + engine::IdleSeconds();  // infinity: until the next event
}

// Every animation frame: a frame when one is due or input has arrived, else nothing, so a still
// screen costs the page next to nothing (the desktop's sleep).
void Tick() {
  Loop& l = L();
  if (l.closed) return;
  if (l.backend->Now() < l.nextDue && !l.backend->EventsWaiting()) return;
  RunFrame();
}

}  // namespace

std::unique_ptr<Backend> CreateWebBackend(Vec2 windowSize) {
  // SDL's software renderer on the page's 2D canvas: the frame is drawn by our own renderer
  // (only what changed, see DrawListRenderer::DrawChanges), with no GPU needed.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The raster disk cache would fill the page's storage quota with pictures it can make again.
  auto window = sdl::CreateSdlBackend(windowSize, {.diskCache = false});
  if (!window) return nullptr;
  return std::make_unique<WebBackend>(std::move(window));
}

void RunInBrowser(std::unique_ptr<Backend> backend) {
  Loop& l = L();
  l.backend = static_cast<WebBackend*>(backend.get());
  l.owner = std::move(backend);
  page::ListenToVisibility();
  // 0 frames a second: the browser's animation frames; no simulated endless loop, so main
  // returns and the page goes on.
  emscripten_set_main_loop(Tick, 0, 0);
  // The first frame is drawn now, not at the next animation frame (up to a refresh later).
  RunFrame();
}

}  // namespace eng::web

// The page went out of sight (another tab, the phone's home screen, closing) or came back.
// The frame runs now: a hidden page gets no animation frames, and a closing one no later chance
// to save.
extern "C" EMSCRIPTEN_KEEPALIVE void tessera_page_hidden(int hidden) {
  using namespace eng::web;
  Loop& l = L();
  if (!l.backend || l.closed) return;
  l.backend->Queue(hidden ? eng::DeviceEvent::Type::Background : eng::DeviceEvent::Type::Foreground);
  RunFrame();
}

// The game's state as `dump` writes it, for the page's tests and anyone debugging in the
// browser's console (Module.tesseraState()).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_state() {
  static std::string text;
  text = eng::automation::Dump().Dump();
  return text.c_str();
}

// Automation lines from the page (docs/automation.md), for the browser tests and benchmarks:
// Module.tesseraScript(text). They are played from the next frame on.
extern "C" EMSCRIPTEN_KEEPALIVE void tessera_script(const char* text) {
  using namespace eng::web;
  Loop& l = L();
  if (!l.backend || l.closed || !text) return;
  eng::script::Feed(text);
  l.nextDue = 0;
}
