#include "backend/render/text_measure.h"

#include <SDL_ttf.h>

#include "platform/log.h"

namespace eng::sdl {
namespace {

// Measured at a large size so that hinting and rounding stay well under a percent.
constexpr int kReferencePx = 128;

TTF_Font* OpenOnce(bool bold) {
  // Opened once for the process: layout asks often, and the fonts are small.
  static bool started = TTF_Init() == 0;
  static TTF_Font* fonts[2] = {nullptr, nullptr};
  static bool tried[2] = {false, false};
  const int k = bold ? 1 : 0;
  if (!started || tried[k]) return fonts[k];
  tried[k] = true;
  const char* path = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                          : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  fonts[k] = TTF_OpenFont(path, kReferencePx);
  if (!fonts[k]) log::Error(std::string("font missing for text layout: ") + path);
  if (fonts[k]) TTF_SetFontHinting(fonts[k], TTF_HINTING_LIGHT);
  return fonts[k];
}

}  // namespace

float TextWidthEm(const std::string& utf8, bool bold) {
  if (utf8.empty()) return 0.0f;
  TTF_Font* font = OpenOnce(bold);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return -1.0f;
  return static_cast<float>(w) / static_cast<float>(kReferencePx);
}

}  // namespace eng::sdl
