#include "backend/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "backend/render/art_textures.h"
#include "backend/render/text_textures.h"
#include "backend/render/turned_blit.h"

namespace eng::sdl {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Whole-pixel rectangle with edges rounded, so rectangles that touch stay touching.
SDL_Rect PixelRect(float x, float y, float w, float h) {
  int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
  int x1 = static_cast<int>(std::lround(x + w)), y1 = static_cast<int>(std::lround(y + h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE && out.w > 0 && out.h > 0;
}

void Tint(SDL_Texture* texture, Color c) {
  SDL_Color t = ToSdl(c);
  SDL_SetTextureColorMod(texture, t.r, t.g, t.b);
  SDL_SetTextureAlphaMod(texture, t.a);
}

}  // namespace

// The output geometry of one Draw call: list pixels → output pixels.
struct DrawListRenderer::Frame {
  float sx = 1, sy = 1;
  SDL_Rect view;  // output pixels
  Vec2 Map(Vec2 p) const { return {p.x * sx, p.y * sy}; }
};

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      art_(std::make_unique<ArtTextures>(renderer)),
      text_(std::make_unique<TextTextures>(renderer)) {}

void DrawListRenderer::UseDiskCache(const std::string& folder) { art_->UseDiskCache(folder); }

void DrawListRenderer::SetSoftwareTarget(SDL_Surface* target) {
  target_ = target;
  art_->KeepPixels(target != nullptr);
}

DrawListRenderer::~DrawListRenderer() = default;

void DrawListRenderer::Draw(const DrawList& list) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  Frame frame;
  if (list.windowSize.x > 0 && list.windowSize.y > 0) {
    frame.sx = static_cast<float>(outW) / list.windowSize.x;
    frame.sy = static_cast<float>(outH) / list.windowSize.y;
  }
  SDL_Rect whole{0, 0, outW, outH};
  const Rect& v = list.viewport;
  if (v.w > 0 && v.h > 0) {
    SDL_Rect view = PixelRect(v.x * frame.sx, v.y * frame.sy, v.w * frame.sx, v.h * frame.sy);
    if (!Intersect(view, whole, frame.view)) frame.view = whole;
  } else {
    frame.view = whole;
  }

  PrepareArt(frame, list);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Color bars = ToSdl(kBars);
  SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
  SDL_RenderClear(renderer_);
  DrawBarsBackdrop(frame, list, whole);
  SDL_Color clear = ToSdl(list.clear);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);  // the view is opaque
  SDL_RenderFillRect(renderer_, &frame.view);

  for (const auto& item : list.items) {
    if (item.color.a <= 0.0f && item.outline.a <= 0.0f) continue;
    if (item.clips.empty()) {
      SDL_RenderSetClipRect(renderer_, &frame.view);
      clip_ = {frame.view.x, frame.view.y, frame.view.w, frame.view.h};
      DrawItem(frame, item);
      continue;
    }
    for (const Rect& c : item.clips) {
      SDL_Rect clip;
      if (!Intersect(PixelRect(c.x * frame.sx, c.y * frame.sy, c.w * frame.sx, c.h * frame.sy), frame.view, clip))
        continue;
      SDL_RenderSetClipRect(renderer_, &clip);
      clip_ = {clip.x, clip.y, clip.w, clip.h};
      DrawItem(frame, item);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

ArtTextures::Want DrawListRenderer::WantOf(const Frame& frame, const eng::DrawItem& item) {
  // A negative size is a mirrored sprite (negative scale on the object).
  return {&item.image, std::fabs(item.size.x * frame.sx), std::fabs(item.size.y * frame.sy),
          std::fabs(item.rasterSize.x * frame.sx), std::fabs(item.rasterSize.y * frame.sy)};
}

// Every picture the frame is missing is made before drawing starts, several at once.
void DrawListRenderer::PrepareArt(const Frame& frame, const DrawList& list) {
  art_->NextFrame();
  wants_.clear();
  for (const auto& item : list.items) {
    if (item.kind == eng::DrawItem::Kind::Sprite && item.color.a > 0.0f) wants_.push_back(WantOf(frame, item));
  }
  art_->Prepare(wants_);
}

void DrawListRenderer::DrawBarsBackdrop(const Frame& frame, const DrawList& list, const SDL_Rect& whole) {
  const SDL_Rect& view = frame.view;
  if (view.w <= 0 || view.h <= 0 || (view.w >= whole.w && view.h >= whole.h)) return;
  // The backmost picture that covers the view is the scene's backdrop.
  for (const auto& item : list.items) {
    if (item.kind != eng::DrawItem::Kind::Sprite || item.image.empty() || item.color.a <= 0.0f) continue;
    const float w = std::fabs(item.size.x * frame.sx), h = std::fabs(item.size.y * frame.sy);
    if (w < view.w * 0.98f || h < view.h * 0.98f) return;  // the first picture is not a backdrop
    SDL_Texture* texture = art_->Get(WantOf(frame, item)).texture;
    if (!texture) return;
    // Scaled about the view's centre until it covers the window; dimmed so the view leads.
    const float s = std::max(static_cast<float>(whole.w) / w, static_cast<float>(whole.h) / h);
    const float cx = view.x + view.w * 0.5f, cy = view.y + view.h * 0.5f;
    SDL_FRect dst{cx - w * s / 2, cy - h * s / 2, w * s, h * s};
    SDL_RenderSetClipRect(renderer_, &whole);
    Tint(texture, eng::Color(item.color.r * 0.45f, item.color.g * 0.45f, item.color.b * 0.5f, 1.0f));
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
}

void DrawListRenderer::DrawItem(const Frame& frame, const eng::DrawItem& item) {
  switch (item.kind) {
    case eng::DrawItem::Kind::Sprite: DrawSprite(frame, item); break;
    case eng::DrawItem::Kind::Text: DrawText(frame, item); break;
    case eng::DrawItem::Kind::Rect: DrawRect(frame, item); break;
  }
}

void DrawListRenderer::DrawSprite(const Frame& frame, const eng::DrawItem& item) {
  if (item.color.a <= 0.0f) return;
  const ArtTextures::Want want = WantOf(frame, item);
  const float w = want.w, h = want.h;
  if (w < 0.5f || h < 0.5f) return;
  const ArtTextures::Raster raster = art_->Get(want);
  SDL_Texture* texture = raster.texture;
  if (!texture) return;
  Tint(texture, item.color);
  Vec2 c = frame.Map(item.center);
  SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
  int flip = (item.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (item.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  if (item.rotation == 0.0f && flip == 0) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  } else if (OwnBlitter()) {
    if (const SDL_Surface* pixels = raster.pixels) {
      SDL_RenderFlush(renderer_);  // what is queued lies under this sprite
      const SDL_Rect clip{clip_.x, clip_.y, clip_.w, clip_.h};
      BlitTurned(target_, clip,
                 {pixels, c.x, c.y, w, h, item.rotation, item.size.x < 0, item.size.y < 0, ToSdl(item.color)});
    }
  } else {
    // SDL turns clockwise; our angles are counter-clockwise on screen.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -item.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
}

void DrawListRenderer::DrawText(const Frame& frame, const eng::DrawItem& item) {
  float px = std::fabs(item.size.y * frame.sy);
  if (item.text.empty() || px < 1.0f) return;
  int bucket = TextTextures::SizeBucket(px);
  float scaleY = px / static_cast<float>(bucket);
  float scaleX = scaleY * (frame.sy > 0 ? frame.sx / frame.sy : 1.0f);
  Vec2 anchor = frame.Map(item.center);
  int align = std::clamp(item.align, 0, 2);

  // The fill decides the placement; the outline ring is centred on it.
  SDL_Texture* fill = text_->Get(item.text, bucket, item.bold, 0, align);
  if (!fill) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(fill, nullptr, nullptr, &tw, &th);
  float w = tw * scaleX, h = th * scaleY;
  float left = align == 0 ? anchor.x : align == 1 ? anchor.x - w / 2 : anchor.x - w;
  SDL_FRect box{left, anchor.y - h / 2, w, h};

  auto draw = [&](SDL_Texture* texture, const SDL_FRect& dst) {
    if (item.rotation == 0.0f) {
      SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    } else {
      SDL_FPoint pivot{anchor.x - dst.x, anchor.y - dst.y};  // turn about the anchor point
      SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -item.rotation, &pivot, SDL_FLIP_NONE);
    }
  };
  if (item.outline.a > 0.0f) {
    if (SDL_Texture* ring = text_->Get(item.text, bucket, item.bold, TextTextures::OutlineWidth(bucket), align)) {
      int ow = 0, oh = 0;
      SDL_QueryTexture(ring, nullptr, nullptr, &ow, &oh);
      float rw = ow * scaleX, rh = oh * scaleY;
      Tint(ring, item.outline);
      draw(ring, SDL_FRect{box.x + (w - rw) / 2, box.y + (h - rh) / 2, rw, rh});
    }
  }
  if (item.color.a > 0.0f) {
    Tint(fill, item.color);
    draw(fill, box);
  }
}

void DrawListRenderer::DrawRect(const Frame& frame, const eng::DrawItem& item) {
  if (item.color.a <= 0.0f) return;
  SDL_Color c = ToSdl(item.color);
  Vec2 center = frame.Map(item.center);
  float w = std::fabs(item.size.x * frame.sx), h = std::fabs(item.size.y * frame.sy);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (item.rotation == 0.0f) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r{center.x - w / 2, center.y - h / 2, w, h};
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  // A turned rectangle is two triangles.
  float rad = item.rotation * static_cast<float>(M_PI) / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  SDL_Vertex v[4];
  const float corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  for (int i = 0; i < 4; ++i) {
    // Counter-clockwise on screen, where y grows downwards.
    float x = corners[i][0], y = corners[i][1];
    v[i].position = {center.x + x * cs + y * sn, center.y - x * sn + y * cs};
    v[i].color = c;
    v[i].tex_coord = {0, 0};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

}  // namespace eng::sdl
