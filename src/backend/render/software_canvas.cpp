/*
 * Keeps a surface, a software renderer that draws into it and a DrawListRenderer on top, created
 * in that order and released in reverse. Both draw calls pass the list to the drawer and then
 * flush. If the renderer cannot be created the drawer stays null, and drawing does nothing.
 */
#include "backend/render/software_canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include "backend/render/png_file.h"
#include "backend/render/renderer.h"
#include "platform/log.h"

namespace eng::sdl {

SoftwareCanvas::SoftwareCanvas(int width, int height) : width_(width), height_(height) {
  // ABGR8888 is R, G, B, A in memory order on little-endian machines: the PNG's own layout.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // A failed surface ends up here too, since renderer_ is then still null.
  if (!renderer_) {
    log::Error(std::string("software renderer unavailable: ") + SDL_GetError());
    return;
  }
  drawer_ = std::make_unique<DrawListRenderer>(renderer_);
  drawer_->SetSoftwareTarget(surface_);
}

SoftwareCanvas::~SoftwareCanvas() {
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::Draw(const DrawList& list) {
  if (!drawer_) return;
  drawer_->Draw(list);
  // SDL queues its render commands, so without the flush SavePng could read the surface before
  // they have run.
  SDL_RenderFlush(renderer_);
}

SDL_Rect SoftwareCanvas::DrawChanges(const DrawList& list) {
  if (!drawer_) return SDL_Rect{0, 0, 0, 0};
  const SDL_Rect area = drawer_->DrawChanges(list);
  SDL_RenderFlush(renderer_);
  return area;
}

bool SoftwareCanvas::SavePng(const std::string& path) const {
  if (!surface_) return false;
  std::string why;
  if (!WritePng(surface_, path, &why)) {
    log::Error("screenshot failed: " + path + " (" + why + ")");
    return false;
  }
  return true;
}

}  // namespace eng::sdl
