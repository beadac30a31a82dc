#include "backend/render/software_render.h"

#include <SDL_image.h>

#include <cmath>
#include <memory>
#include <mutex>

#include "backend/render/software_canvas.h"
#include "platform/log.h"

namespace eng::sdl {
namespace {

constexpr int kMaxSide = 8192;

// One canvas is kept between screenshots so the rasterised art is reused; it is remade when the
// window size changes. It is never destroyed: SDL may already be shut down at exit.
std::mutex gMutex;
SoftwareCanvas* gCanvas = nullptr;

}  // namespace

bool RenderToPng(const DrawList& list, const std::string& path) {
  int w = static_cast<int>(std::lround(list.windowSize.x));
  int h = static_cast<int>(std::lround(list.windowSize.y));
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    log::Error("screenshot failed: bad window size " + std::to_string(w) + "x" + std::to_string(h));
    return false;
  }
  std::lock_guard lock(gMutex);
  static const bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  (void)pngReady;  // IMG_SavePNG works without it on most builds; the init only loads libpng early
  if (!gCanvas || gCanvas->Width() != w || gCanvas->Height() != h) {
    delete gCanvas;
    gCanvas = new SoftwareCanvas(w, h);
  }
  if (!gCanvas->Ok()) return false;
  gCanvas->Draw(list);
  return gCanvas->SavePng(path);
}

}  // namespace eng::sdl
