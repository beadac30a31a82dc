#pragma once
// Text as textures: DejaVu Sans (bold or regular) through SDL2_ttf, white, so the renderer
// tints it with the item's colour. Fonts are opened per pixel size and kept in a small LRU;
// rendered strings live in an LRU texture cache.
#include <SDL_pixels.h>

#include <list>
#include <string>
#include <unordered_set>

#include "backend/render/texture_cache.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

class TextTextures {
 public:
  explicit TextTextures(SDL_Renderer* renderer);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // The string at font size px (in `ink`'s colour on transparent; its alpha is left to the
  // draw, since SDL's software blit that multiplies colour in is several times slower than a
  // plain blend and text keeps its colour frame after frame); with outlinePx > 0, only the outline
  // ring of that width around the glyphs. Lines split at '\n' are aligned as `align` says
  // (0 left, 1 centre, 2 right). nullptr when there is nothing to draw or no font.
  SDL_Texture* Get(const std::string& text, int px, bool bold, int outlinePx, int align,
                   SDL_Color ink = SDL_Color{255, 255, 255, 255});

  // Font sizes rendered: whole pixels up to 64, then steps of 8; capped at kMaxPixels.
  static int SizeBucket(float px);
  // The outline ring width for a font size.
  static int OutlineWidth(int px);
  static constexpr int kMaxPixels = 512;

  const TextureCache& Cache() const { return cache_; }
  // One drawn frame has passed (the renderer calls it once a frame).
  void NextFrame(double now) { cache_.EndFrame(now); }

 private:
  TTF_Font* Font(int px, bool bold, int outlinePx);

  struct OpenFont {
    std::string key;
    TTF_Font* font;
  };
  SDL_Renderer* renderer_;
  bool ttfStarted_ = false;
  std::list<OpenFont> fonts_;  // most recently used first
  std::unordered_set<std::string> failedFonts_;
  TextureCache cache_{32u << 20, 1024, 2u << 20};  // as the art's: what is drawn, 2 MiB kept idle
};

}  // namespace eng::sdl
