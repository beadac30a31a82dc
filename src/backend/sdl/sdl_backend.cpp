#include "backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <thread>

#include "backend/render/png_file.h"
#include "backend/render/renderer.h"
#include "backend/render/text_measure.h"
#include "backend/sdl/sdl_audio.h"
#include "backend/sdl/sdl_events.h"
#include "platform/app.h"
#include "platform/log.h"

namespace eng::sdl {
namespace {

// Without a display there is no point in GPU paths: with SDL 2.26 the software render hint
// alone still loads Mesa (about 100 MB and a dozen threads), unless the window framebuffer is
// told not to be accelerated either.
void PreferCpuWithoutDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0)) return;
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

// How often WaitFor looks at the event queue, by video driver. The desktop drivers block on
// their event source until something arrives (0: SDL_WaitEventTimeout does the waiting); the
// others have none, and SDL would poll them every millisecond.
struct DriverWait {
  const char* driver;
  int pollMs;
};
constexpr DriverWait kDriverWaits[] = {
    {"x11", 0},   {"wayland", 0}, {"windows", 0},
    {"cocoa", 0}, {"dummy", 50},  {"offscreen", 50},  // no person at the keyboard: only quit requests arrive
};
constexpr int kOtherDriversPollMs = 10;  // framebuffer consoles and the like: input still counts

int PollIntervalMs() {
  const char* driver = SDL_GetCurrentVideoDriver();
  for (const DriverWait& d : kDriverWaits)
    if (driver && std::strcmp(driver, d.driver) == 0) return d.pollMs;
  return kOtherDriversPollMs;
}

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(SdlOptions options) : options_(options) {}
  ~SdlBackend() override {
    audio_.reset();
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool Open(Vec2 size) {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back key arrives as AC_BACK
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      log::Error(std::string("cannot start video: ") + SDL_GetError());
      return false;
    }
    PreferCpuWithoutDisplay();
    pollMs_ = PollIntervalMs();
    IMG_Init(IMG_INIT_PNG);
    int w = std::max(1, static_cast<int>(std::lround(size.x)));
    int h = std::max(1, static_cast<int>(std::lround(size.y)));
    window_ = SDL_CreateWindow("Tessera", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      log::Error(std::string("cannot open window: ") + SDL_GetError());
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      log::Error(std::string("cannot create renderer: ") + SDL_GetError());
      return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) log::Info(std::string("renderer: ") + info.name);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    drawer_ = std::make_unique<DrawListRenderer>(renderer_);
    audio_ = std::make_unique<SdlAudio>();
    RefreshGeometry();
    start_ = SDL_GetPerformanceCounter();
    return true;
  }

  bool IsHeadless() const override { return false; }
  Vec2 WindowSize() const override { return pixels_; }

  double Now() override {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }

  void PollEvents(std::vector<DeviceEvent>& out) override {
    SDL_Event e;
    bool exposed = false;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          RefreshGeometry();
          stale_ = true;  // a new window surface, or a back buffer of another size
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
      }
      events_.Translate(e, out);
    }
    // The engine redraws only when something moves; a window uncovered on a still screen is
    // repainted here from the last frame.
    if (exposed && presented_) {
      stale_ = true;
      Present(last_);
    }
  }

  void Present(const DrawList& list) override {
    // A frame equal to the one on screen is neither drawn nor presented: while only a slow
    // decoration moves, most frames change nothing. A resized or uncovered window, or one that
    // shows stand-ins, is drawn whatever the list.
    if (presented_ && !stale_ && !Settling() && list == last_) return;
    if (&list != &last_) last_ = list;
    presented_ = true;
    ++drawn_;
    if (software_) {
      // SDL's software renderer draws straight into the window surface, which keeps the
      // last frame: only what changed is drawn again and handed to the display.
      ReadyDrawer();
      if (stale_) drawer_->Forget();
      const SDL_Rect area = drawer_->DrawChanges(list);
      SDL_RenderFlush(renderer_);
      if (area.w > 0 && area.h > 0) SDL_UpdateWindowSurfaceRects(window_, &area, 1);
    } else {
      DrawFrame(list);
      SDL_RenderPresent(renderer_);
    }
    stale_ = false;
  }

  int64_t DrawnFrames() const override { return drawn_; }
  bool Settling() const override { return drawer_ && drawer_->ShowsStandIns(); }

  void WaitFor(double seconds) override {
    if (!(seconds > 0)) return;
    const double deadline = Now() + std::min(seconds, 3600.0);
    if (pollMs_ == 0) {
      // A null event leaves the event in the queue for PollEvents.
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil((deadline - Now()) * 1000.0)));
      return;
    }
    // SDL's own wait would look at the queue every millisecond here: a thousand wake-ups a
    // second on a still screen. Look less often instead.
    for (double left = deadline - Now(); left > 0; left = deadline - Now()) {
      SDL_PumpEvents();
      if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
      SDL_Delay(static_cast<Uint32>(std::clamp(std::ceil(left * 1000.0), 1.0, static_cast<double>(pollMs_))));
    }
  }

  void SleepFor(double seconds) override {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 1.0)));
  }

  bool Capture(const std::string& pngPath) override {
    if (!presented_) {
      log::Error("screenshot failed: nothing presented yet");
      return false;
    }
    // The back buffer is undefined after a present, so the last frame is drawn again (not
    // presented: the next frame replaces it) and read back.
    DrawFrame(last_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    std::string why = "cannot read the frame back";
    bool ok = shot &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) == 0 &&
              WritePng(shot, pngPath, &why);
    if (!ok) log::Error("screenshot failed: " + pngPath + " (" + why + ")");
    if (shot) SDL_FreeSurface(shot);
    return ok;
  }

  float ClipLength(const std::string& clipPath) override { return audio_->ClipLength(clipPath); }
  void PlayOnChannel(int channel, const std::string& clipPath, float volume, bool loop) override {
    audio_->Play(channel, clipPath, volume, loop);
  }
  void PauseChannel(int channel, bool paused) override { audio_->Pause(channel, paused); }
  void StopChannel(int channel) override { audio_->Stop(channel); }
  void SetChannelVolume(int channel, float volume) override { audio_->SetVolume(channel, volume); }

  float TextWidthEm(const std::string& utf8, bool bold) override { return sdl::TextWidthEm(utf8, bold); }
  void OpenURL(const std::string& url) override {
    if (SDL_OpenURL(url.c_str()) != 0) log::Warning("cannot open " + url + ": " + SDL_GetError());
  }

 private:
  void RefreshGeometry() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    if (pw <= 0 || ph <= 0) pw = ww, ph = wh;
    pixels_ = {static_cast<float>(pw), static_cast<float>(ph)};
    events_.SetGeometry({static_cast<float>(ww), static_cast<float>(wh)}, pixels_);
  }

  SDL_Window* window_ = nullptr;
  // SDL's software renderer draws into the window's surface, which a resize replaces: the
  // drawer's own blitter is pointed at the current one before each frame.
  void DrawFrame(const DrawList& list) {
    ReadyDrawer();
    drawer_->Draw(list);
  }

  // Before any drawing: the art's disk cache, and the current window surface for our blitter.
  void ReadyDrawer() {
    UseDiskCacheOnce();
    if (software_) drawer_->SetSoftwareTarget(SDL_GetWindowSurface(window_));
  }

  // Rasterised art is kept in the cache folder between launches. The data folder is known once
  // the engine has started, after the window opened.
  void UseDiskCacheOnce() {
    if (diskCacheSet_ || !options_.diskCache || app::DataPath().empty()) return;
    drawer_->UseDiskCache(app::CachePath() + "/art");
    diskCacheSet_ = true;
  }

  SdlOptions options_;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  bool diskCacheSet_ = false;
  std::unique_ptr<DrawListRenderer> drawer_;
  std::unique_ptr<SdlAudio> audio_;
  EventTranslator events_;
  Vec2 pixels_;
  Uint64 start_ = 0;
  DrawList last_;
  bool presented_ = false;
  bool stale_ = false;  // what is on screen may no longer be last_ (resized, uncovered)
  int64_t drawn_ = 0;
  int pollMs_ = 0;
};

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(Vec2 windowSize, SdlOptions options) {
  auto backend = std::make_unique<SdlBackend>(options);
  if (!backend->Open(windowSize)) return nullptr;
  return backend;
}

}  // namespace eng::sdl
