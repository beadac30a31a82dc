#include "backend/render/turned_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng::sdl {

void BlitTurned(SDL_Surface* target, const SDL_Rect& clip, const TurnedSprite& s) {
  const SDL_Surface* art = s.art;
  if (!target || !art || target->format->BytesPerPixel != 4 || art->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  if (!(s.w > 0) || !(s.h > 0) || art->w <= 0 || art->h <= 0) return;
  const float rad = s.degrees * static_cast<float>(M_PI) / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);

  // The turned box's bounds, clipped.
  const float ex = (std::fabs(cs) * s.w + std::fabs(sn) * s.h) / 2,
              ey = (std::fabs(sn) * s.w + std::fabs(cs) * s.h) / 2;
  SDL_Rect full{0, 0, target->w, target->h}, area;
  if (SDL_IntersectRect(&clip, &full, &area) != SDL_TRUE) return;
  // Each row's walk is set up at the sprite's own left edge, whatever the clip: a draw clipped
  // to part of the sprite samples exactly as the whole one there (a window redraws only what
  // changed).
  const int left = static_cast<int>(std::floor(s.cx - ex));
  const int x0 = std::max(area.x, left);
  const int x1 = std::min(area.x + area.w, static_cast<int>(std::ceil(s.cx + ex)));
  const int y0 = std::max(area.y, static_cast<int>(std::floor(s.cy - ey)));
  const int y1 = std::min(area.y + area.h, static_cast<int>(std::ceil(s.cy + ey)));
  if (x0 >= x1 || y0 >= y1) return;

  // Texel coordinates (16.16 fixed point, texel centres at .5) of a target pixel centre:
  // un-turn the offset from the centre, then scale the box onto the raster.
  const float kx = static_cast<float>(art->w) / s.w, ky = static_cast<float>(art->h) / s.h;
  const float dux = cs * kx * (s.mirrorX ? -1 : 1), dvx = sn * ky * (s.mirrorY ? -1 : 1);
  constexpr float kOne = 65536.0f;
  const int32_t stepU = static_cast<int32_t>(std::lround(dux * kOne)),
                stepV = static_cast<int32_t>(std::lround(dvx * kOne));
  const int32_t maxU = art->w << 16, maxV = art->h << 16;

  const SDL_PixelFormat* f = target->format;
  const int rs = f->Rshift, gs = f->Gshift, bs = f->Bshift;
  const uint32_t amask = f->Amask;
  const int tr = s.tint.r + (s.tint.r >> 7), tg = s.tint.g + (s.tint.g >> 7), tb = s.tint.b + (s.tint.b >> 7);
  const int ta = s.tint.a + (s.tint.a >> 7);  // 0 … 256
  const auto* src = static_cast<const uint8_t*>(art->pixels);
  const int pitch = art->pitch;
  // A texel, or transparent outside the raster, so the edges fade as they would by filtering.
  auto texel = [&](int x, int y) -> uint32_t {
    if (x < 0 || y < 0 || x >= art->w || y >= art->h) return 0;
    return reinterpret_cast<const uint32_t*>(src + y * pitch)[x];
  };

  for (int y = y0; y < y1; ++y) {
    const float oy = static_cast<float>(y) + 0.5f - s.cy, ox = static_cast<float>(left) + 0.5f - s.cx;
    const float u0 = (s.mirrorX ? -1 : 1) * (ox * cs - oy * sn) * kx + art->w / 2.0f - 0.5f;
    const float v0 = (s.mirrorY ? -1 : 1) * (ox * sn + oy * cs) * ky + art->h / 2.0f - 0.5f;
    const int64_t skip = x0 - left;  // whole steps to the first pixel drawn
    int32_t u = static_cast<int32_t>(std::lround(u0 * kOne) + skip * stepU),
            v = static_cast<int32_t>(std::lround(v0 * kOne) + skip * stepV);
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
    for (int x = x0; x < x1; ++x, u += stepU, v += stepV) {
      // Outside the raster by a whole texel: nothing to draw.
      if (u <= -65536 || v <= -65536 || u >= maxU || v >= maxV) continue;
      const int ix = u >> 16, iy = v >> 16;  // arithmetic shift: floor
      const uint32_t fx = (static_cast<uint32_t>(u) >> 8) & 0xFF, fy = (static_cast<uint32_t>(v) >> 8) & 0xFF;
      const uint32_t p00 = texel(ix, iy), p10 = texel(ix + 1, iy), p01 = texel(ix, iy + 1), p11 = texel(ix + 1, iy + 1);
      if ((p00 | p10 | p01 | p11) >> 24 == 0) continue;
      const uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy,
                     w11 = fx * fy;  // sum 65536
      // Premultiplied filtering: a transparent texel's colour does not bleed into the edge.
      uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
      auto add = [&](uint32_t p, uint32_t wgt) {
        const uint32_t a = (p >> 24) * wgt;  // ≤ 255 · 65536
        sa += a;
        sr += ((p >> 16) & 0xFF) * (a >> 8);
        sg += ((p >> 8) & 0xFF) * (a >> 8);
        sb += (p & 0xFF) * (a >> 8);
      };
      add(p00, w00);
      add(p10, w10);
      add(p01, w01);
      add(p11, w11);
      // sa: alpha · 65536; sr…: colour · alpha · 256. Tint, then blend over the target.
      const uint32_t alpha = ((sa >> 16) * ta) >> 8;  // 0 … 255
      if (alpha == 0) continue;
      const uint32_t pr = ((sr >> 16) * tr) >> 8, pg = ((sg >> 16) * tg) >> 8,
                     pb = ((sb >> 16) * tb) >> 8;  // premultiplied
      const uint32_t prm = (pr * ta) >> 8, pgm = (pg * ta) >> 8, pbm = (pb * ta) >> 8;
      const uint32_t d = row[x], keep = 255 - alpha;
      const uint32_t dr = (d >> rs) & 0xFF, dg = (d >> gs) & 0xFF, db = (d >> bs) & 0xFF;
      const uint32_t r = std::min<uint32_t>(255, prm + (dr * keep + 127) / 255);
      const uint32_t g = std::min<uint32_t>(255, pgm + (dg * keep + 127) / 255);
      const uint32_t b = std::min<uint32_t>(255, pbm + (db * keep + 127) / 255);
      uint32_t out = (r << rs) | (g << gs) | (b << bs);
      if (amask) {
        const uint32_t da = (d & amask) >> f->Ashift;
        out |= (std::min<uint32_t>(255, alpha + (da * keep + 127) / 255) << f->Ashift) & amask;
      }
      row[x] = out;
    }
  }
}

void BlitStraight(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* art, const SDL_Rect& box,
                  SDL_Color tint) {
  if (box.w <= 0 || box.h <= 0) return;
  SDL_Rect inside;
  if (SDL_IntersectRect(&clip, &box, &inside) != SDL_TRUE) return;
  // Not turned: the affine walk with no turn. A raster of the box's size lands texel for texel
  // (every sample falls on a texel centre).
  BlitTurned(target, inside,
             {art, box.x + box.w / 2.0f, box.y + box.h / 2.0f, static_cast<float>(box.w), static_cast<float>(box.h), 0,
              false, false, tint});
}

}  // namespace eng::sdl
