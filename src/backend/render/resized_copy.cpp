/*
 * Scales an ARGB8888 surface by blending, for each output pixel, the four source texels around its
 * mapped centre. Taps works out source positions and weights once for the columns and once for the
 * rows, and ResizedCopy combines the two in its pixel loop. Colours are summed weighted by alpha
 * and divided by the summed alpha at the end, so the result has straight alpha again.
 */
#include "backend/render/resized_copy.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::sdl {
namespace {

// For each target column (row): the two source columns it falls between and the weight of the second.
struct Tap {
  int a, b;
  float t;
};

std::vector<Tap> Taps(int from, int to) {
  std::vector<Tap> taps(static_cast<size_t>(to));
  const float step = static_cast<float>(from) / static_cast<float>(to);
  for (int i = 0; i < to; ++i) {
    // Pixel centres are mapped, hence the two halves. From 4 to 2 the step is 2, so target 0 lands
    // on 0.5 and target 1 on 2.5, each an even mix of two texels. From 2 to 4, target 0 gives
    // -0.25 and is clamped to 0.
    const float s = std::clamp((static_cast<float>(i) + 0.5f) * step - 0.5f, 0.0f, static_cast<float>(from - 1));
    const int a = static_cast<int>(s);
    // On the last texel b equals a, so no read goes past the edge.
    taps[static_cast<size_t>(i)] = {a, std::min(a + 1, from - 1), s - static_cast<float>(a)};
  }
  return taps;
}

}  // namespace

SDL_Surface* ResizedCopy(const SDL_Surface* art, int w, int h) {
  if (!art || art->w <= 0 || art->h <= 0 || w <= 0 || h <= 0 || art->format->format != SDL_PIXELFORMAT_ARGB8888)
    return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  const std::vector<Tap> xs = Taps(art->w, w), ys = Taps(art->h, h);
  auto texel = [art](int x, int y) {
    // The pitch counts bytes, so a quarter of it is the row length in pixels.
    return static_cast<const Uint32*>(
        art->pixels)[static_cast<size_t>(y) * (static_cast<size_t>(art->pitch) / 4) + static_cast<size_t>(x)];
  };
  for (int y = 0; y < h; ++y) {
    const Tap& ty = ys[static_cast<size_t>(y)];
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<size_t>(y) * out->pitch);
    for (int x = 0; x < w; ++x) {
      const Tap& tx = xs[static_cast<size_t>(x)];
      float acc[4] = {0, 0, 0, 0};  // premultiplied r, g, b and alpha
      const Uint32 texels[4] = {texel(tx.a, ty.a), texel(tx.b, ty.a), texel(tx.a, ty.b), texel(tx.b, ty.b)};
      const float weights[4] = {(1 - tx.t) * (1 - ty.t), tx.t * (1 - ty.t), (1 - tx.t) * ty.t, tx.t * ty.t};
      for (int k = 0; k < 4; ++k) {
        const Uint32 p = texels[k];
        const float a = static_cast<float>(p >> 24) * weights[k];
        acc[0] += static_cast<float>((p >> 16) & 0xff) * a;
        acc[1] += static_cast<float>((p >> 8) & 0xff) * a;
        acc[2] += static_cast<float>(p & 0xff) * a;
        acc[3] += a;
      }
      // With no alpha there is nothing to divide by below.
      if (acc[3] <= 0.0f) {
        row[x] = 0;
        continue;
      }
      auto ch = [&](float v) { return static_cast<Uint32>(std::clamp(std::lround(v / acc[3]), 0L, 255L)); };
      const Uint32 alpha = static_cast<Uint32>(std::clamp(std::lround(acc[3]), 0L, 255L));
      row[x] = (alpha << 24) | (ch(acc[0]) << 16) | (ch(acc[1]) << 8) | ch(acc[2]);
    }
  }
  return out;
}

}  // namespace eng::sdl
