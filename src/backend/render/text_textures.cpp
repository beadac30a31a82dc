/*
 * Turns strings into textures for one SDL renderer and keeps both the results and the fonts they
 * were made with. Get builds a key from what shapes the picture and asks the cache; on a miss,
 * Font finds or opens the font and the new texture is inserted. Returned textures stay owned by
 * the cache, so a later Get or NextFrame may destroy them. The renderer must outlive this object.
 */
#include "backend/render/text_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/log.h"

namespace eng::sdl {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr size_t kMaxOpenFonts = 24;

std::string FontPath(bool bold) { return std::string(kFontDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"); }

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer) : renderer_(renderer) {
  // TTF_Init counts its callers, so every owner starts and stops it once.
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) log::Error(std::string("text unavailable: ") + TTF_GetError());
}

TextTextures::~TextTextures() {
  cache_.Clear();
  // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& f : fonts_) TTF_CloseFont(f.font);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

int TextTextures::SizeBucket(float px) {
  int need = std::clamp(static_cast<int>(std::lround(px)), 1, kMaxPixels);
  // 65 becomes 72, and 70.2 rounds to 70 and becomes 72 as well, so large text growing smoothly
  // shares a few rasters.
  return need <= 64 ? need : std::min(kMaxPixels, (need + 7) / 8 * 8);
}

// Eight percent of the size, at least one pixel: 40 gives 3, 4 gives 1.
int TextTextures::OutlineWidth(int px) { return std::max(1, static_cast<int>(std::lround(px * 0.08))); }

TTF_Font* TextTextures::Font(int px, bool bold, int outlinePx) {
  // The outline is a setting of the opened font, so each width needs a font of its own.
  std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(outlinePx);
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
    if (it->key == key) {
      fonts_.splice(fonts_.begin(), fonts_, it);
      return fonts_.front().font;
    }
  }
  if (!ttfStarted_) return nullptr;
  std::string path = FontPath(bold);
  TTF_Font* font = TTF_OpenFont(path.c_str(), px);
  if (!font) {
    // Logged once per path, though opening is tried again on the next call.
    if (failedFonts_.insert(path).second) log::Error("font missing: " + path + " (" + TTF_GetError() + ")");
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
  fonts_.push_front({key, font});
  // The new font is at the front, so the one closed is never the one returned.
  if (fonts_.size() > kMaxOpenFonts) {
    TTF_CloseFont(fonts_.back().font);
    fonts_.pop_back();
  }
  return font;
}

SDL_Texture* TextTextures::Get(const std::string& text, int px, bool bold, int outlinePx, int align, SDL_Color ink) {
  if (text.empty() || px <= 0) return nullptr;
  bool multiline = text.find('\n') != std::string::npos;
  char inkHex[8];
  std::snprintf(inkHex, sizeof inkHex, "%02x%02x%02x", ink.r, ink.g, ink.b);
  // A bold 24 px "OK" in white without outline gives "24b0-ffffff|OK". Alignment counts for
  // multi-line text only, so single lines are not cached once per alignment.
  std::string key = std::to_string(px) + (bold ? 'b' : 'r') + std::to_string(outlinePx) +
                    (multiline ? static_cast<char>('0' + std::clamp(align, 0, 2)) : '-') + inkHex + '|' + text;
  if (SDL_Texture* hit = cache_.Find(key)) return hit;
  // Find gives nullptr for a remembered failure too; this tells it from an absent key and avoids
  // rendering it again.
  if (cache_.Contains(key)) return nullptr;
  TTF_Font* font = Font(px, bold, outlinePx);
  if (!font) return nullptr;
  const SDL_Color white{ink.r, ink.g, ink.b, 255};  // alpha is the draw's, colour the text's own
  SDL_Surface* surface = nullptr;
  if (multiline) {
    static constexpr int kWrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    // Alignment stays set on the shared font, so it is set anew before each wrapped rendering.
    TTF_SetFontWrappedAlign(font, kWrapAlign[std::clamp(align, 0, 2)]);
    surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);  // 0: break at '\n' only
  } else {
    surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  // Must be read before the surface is freed.
  size_t bytes = surface ? static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4 : 0;
  if (surface) SDL_FreeSurface(surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  cache_.Insert(key, texture, bytes);  // a failure is remembered too (nullptr)
  return texture;
}

}  // namespace eng::sdl
