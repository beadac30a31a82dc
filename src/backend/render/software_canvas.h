#pragma once
// A picture in memory: an RGBA surface with SDL's software renderer on it, drawing DrawLists
// without any window or GPU (and without SDL's video subsystem). Screenshots of the headless
// backend and the render benchmark use it.
#include <memory>
#include <string>

#include "engine/backend.h"

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Renderer;

namespace eng::sdl {

class DrawListRenderer;

class SoftwareCanvas {
 public:
  SoftwareCanvas(int width, int height);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Draws the list over the whole canvas (scaled when its windowSize differs).
  void Draw(const DrawList& list);
  // Draws the list over the canvas's previous DrawChanges frame, only where they differ, as
  // the software window does; returns the area drawn.
  SDL_Rect DrawChanges(const DrawList& list);
  bool SavePng(const std::string& path) const;
  SDL_Surface* Surface() const { return surface_; }
  const DrawListRenderer& Drawer() const { return *drawer_; }
  DrawListRenderer& Drawer() { return *drawer_; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<DrawListRenderer> drawer_;
};

}  // namespace eng::sdl
