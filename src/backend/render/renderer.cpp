#include "backend/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "backend/render/art_textures.h"
#include "backend/render/changed_area.h"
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
  SDL_Rect whole;  // the output
  SDL_Rect view;   // output pixels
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

DrawListRenderer::Frame DrawListRenderer::FrameOf(const DrawList& list) const {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  Frame frame;
  if (list.windowSize.x > 0 && list.windowSize.y > 0) {
    frame.sx = static_cast<float>(outW) / list.windowSize.x;
    frame.sy = static_cast<float>(outH) / list.windowSize.y;
  }
  frame.whole = {0, 0, outW, outH};
  const Rect& v = list.viewport;
  if (v.w > 0 && v.h > 0) {
    SDL_Rect view = PixelRect(v.x * frame.sx, v.y * frame.sy, v.w * frame.sx, v.h * frame.sy);
    if (!Intersect(view, frame.whole, frame.view)) frame.view = frame.whole;
  } else {
    frame.view = frame.whole;
  }
  return frame;
}

void DrawListRenderer::Draw(const DrawList& list) {
  const Frame frame = FrameOf(list);
  PrepareArt(frame, list);
  boxes_.clear();
  DrawWhole(frame, list);
  hasLast_ = false;  // whoever asked for this draw may show it anywhere
}

SDL_Rect DrawListRenderer::DrawChanges(const DrawList& list) {
  const Frame frame = FrameOf(list);
  PrepareArt(frame, list);
  boxes_.clear();
  for (size_t k = 0; k < list.items.size(); ++k) {
    boxes_.push_back(BoxOf(frame, list.items[k]));
    boxes_.back().standIn = itemStandIns_[k] != 0;
  }
  std::optional<SDL_Rect> area;
  if (hasLast_ && lastWhole_.w == frame.whole.w && lastWhole_.h == frame.whole.h)
    area = ChangedArea(last_, lastBoxes_, list, boxes_, frame.view);
  if (!area) {
    DrawWhole(frame, list);
    area = frame.whole;
  } else if (area->w > 0 && area->h > 0) {
    DrawItems(frame, list, &*area);
  }
  last_ = list;
  std::swap(lastBoxes_, boxes_);
  lastWhole_ = frame.whole;
  hasLast_ = true;
  return *area;
}

void DrawListRenderer::DrawWhole(const Frame& frame, const DrawList& list) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Color bars = ToSdl(kBars);
  SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
  SDL_RenderClear(renderer_);
  DrawBarsBackdrop(frame, list, frame.whole);
  DrawItems(frame, list, nullptr);
}

// The view in list.clear (it is opaque), then the items; with an area, everything only inside
// it (it lies inside the view, so the bars around the view are left as they are).
void DrawListRenderer::DrawItems(const Frame& frame, const DrawList& list, const SDL_Rect* area) {
  SDL_Rect view = frame.view;
  if (area && !Intersect(*area, frame.view, view)) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Color clear = ToSdl(list.clear);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderFillRect(renderer_, &view);

  for (size_t k = 0; k < list.items.size(); ++k) {
    const eng::DrawItem& item = list.items[k];
    if (item.color.a <= 0.0f && item.outline.a <= 0.0f) continue;
    // Outside the area an item has nothing to draw (its box is this frame's, from DrawChanges).
    if (area && !TouchesArea(k, *area)) continue;
    if (item.clips.empty()) {
      SDL_RenderSetClipRect(renderer_, &view);
      clip_ = {view.x, view.y, view.w, view.h};
      DrawItem(frame, item);
      continue;
    }
    for (const Rect& c : item.clips) {
      SDL_Rect clip;
      if (!Intersect(PixelRect(c.x * frame.sx, c.y * frame.sy, c.w * frame.sx, c.h * frame.sy), view, clip)) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
      clip_ = {clip.x, clip.y, clip.w, clip.h};
      DrawItem(frame, item);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool DrawListRenderer::TouchesArea(size_t k, const SDL_Rect& area) const {
  if (k >= boxes_.size()) return true;
  const SDL_Rect& b = boxes_[k].box;
  return b.w > 0 && b.h > 0 && SDL_HasIntersection(&b, &area) == SDL_TRUE;
}

// Where an item can draw, in output pixels, with a pixel to spare on every side, inside its
// clips and the view; and whether a part of it, drawn inside a smaller clip, is that part of
// the whole: sprites drawn by our own blitter or copied at their raster's own size and plain
// rectangles are; scaled copies by SDL (text from its size buckets, sprites on a renderer
// without our blitter) and what SDL turns are not (SDL works out a clipped scaled copy's
// source anew, a texel off at times).
ItemBox DrawListRenderer::BoxOf(const Frame& frame, const eng::DrawItem& item) {
  ItemBox out;
  if (item.color.a <= 0.0f && item.outline.a <= 0.0f) return out;
  auto around = [](float x0, float y0, float x1, float y1) {
    const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
    const int r = static_cast<int>(std::ceil(x1)) + 1, b = static_cast<int>(std::ceil(y1)) + 1;
    return SDL_Rect{l, t, r - l, b - t};
  };
  const Vec2 c = frame.Map(item.center);
  const bool turned = item.rotation != 0.0f;
  switch (item.kind) {
    case eng::DrawItem::Kind::Sprite:
    case eng::DrawItem::Kind::Rect: {
      const float w = std::fabs(item.size.x * frame.sx), h = std::fabs(item.size.y * frame.sy);
      const bool mirrored = item.size.x < 0 || item.size.y < 0;
      if (turned || (mirrored && item.kind == eng::DrawItem::Kind::Sprite)) {
        const float r = 0.5f * std::hypot(w, h) + 1.0f;
        out.box = around(c.x - r, c.y - r, c.x + r, c.y + r);
      } else {
        out.box = around(c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2);
      }
      // Sprites: our blitter (turned, mirrored or scaled) or a copy at the raster's own size.
      out.partExact = item.kind == eng::DrawItem::Kind::Rect ? !turned : OwnBlitter();
      break;
    }
    case eng::DrawItem::Kind::Text: {
      const TextBox t = TextBoxOf(frame, item);
      if (!t.fill) return out;
      // The outline ring is larger than the fill, centred on it; a turned line turns about its anchor.
      const float w = std::max(t.box.w, t.ringW), h = std::max(t.box.h, t.ringH);
      const float cx = t.box.x + t.box.w / 2, cy = t.box.y + t.box.h / 2;
      if (turned) {
        const float r = std::hypot(std::fabs(cx - c.x) + w / 2, std::fabs(cy - c.y) + h / 2) + 1.0f;
        out.box = around(c.x - r, c.y - r, c.x + r, c.y + r);
      } else {
        out.box = around(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
      }
      out.partExact = false;
      break;
    }
  }
  // Only inside the view and its clips.
  SDL_Rect limit = frame.view;
  if (!item.clips.empty()) {
    SDL_Rect clips{0, 0, 0, 0};
    for (const Rect& k : item.clips) {
      SDL_Rect r = PixelRect(k.x * frame.sx, k.y * frame.sy, k.w * frame.sx, k.h * frame.sy);
      if (r.w <= 0 || r.h <= 0) continue;
      if (clips.w <= 0) clips = r;
      else SDL_UnionRect(&clips, &r, &clips);
    }
    if (!Intersect(clips, frame.view, limit)) return ItemBox{};
  }
  SDL_Rect inside;
  if (!Intersect(out.box, limit, inside)) return ItemBox{};
  // A part-exact item keeps only what it can touch; one that must be drawn whole keeps its
  // whole box, so that a redraw that takes it takes all of it.
  if (out.partExact) out.box = inside;
  return out;
}

ArtTextures::Want DrawListRenderer::WantOf(const Frame& frame, const eng::DrawItem& item) {
  // A negative size is a mirrored sprite (negative scale on the object).
  return {&item.image, std::fabs(item.size.x * frame.sx), std::fabs(item.size.y * frame.sy),
          std::fabs(item.rasterSize.x * frame.sx), std::fabs(item.rasterSize.y * frame.sy)};
}

// Every picture the frame is missing is made before drawing starts, several at once.
void DrawListRenderer::PrepareArt(const Frame& frame, const DrawList& list) {
  const double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;  // the caches' idle clock
  art_->NextFrame(now);
  text_->NextFrame(now);
  wants_.clear();
  wantItems_.clear();
  for (size_t k = 0; k < list.items.size(); ++k) {
    const eng::DrawItem& item = list.items[k];
    if (item.kind != eng::DrawItem::Kind::Sprite || !(item.color.a > 0.0f)) continue;
    wants_.push_back(WantOf(frame, item));
    wantItems_.push_back(k);
  }
  art_->Prepare(wants_, &wantStandIns_);
  itemStandIns_.assign(list.items.size(), 0);
  showsStandIns_ = false;
  for (size_t i = 0; i < wants_.size(); ++i) {
    itemStandIns_[wantItems_[i]] = wantStandIns_[i];
    showsStandIns_ = showsStandIns_ || wantStandIns_[i];
  }
}

void DrawListRenderer::DrawBarsBackdrop(const Frame& frame, const DrawList& list, const SDL_Rect& whole) {
  const SDL_Rect& view = frame.view;
  if (view.w <= 0 || view.h <= 0 || (view.w >= whole.w && view.h >= whole.h)) return;
  // The backmost picture that covers the view is the scene's backdrop; later pictures that
  // cover it and ask to fill the bars (a popup's veil) follow it there.
  bool backdrop = false;
  for (const auto& item : list.items) {
    if (item.kind != eng::DrawItem::Kind::Sprite || item.image.empty() || item.color.a <= 0.0f) continue;
    const float w = std::fabs(item.size.x * frame.sx), h = std::fabs(item.size.y * frame.sy);
    const bool covers = w >= view.w * 0.98f && h >= view.h * 0.98f;
    if (!backdrop && !covers) return;  // the first picture is not a backdrop
    if (backdrop && !(covers && item.fillsBars)) continue;
    SDL_Texture* texture = art_->Get(WantOf(frame, item)).texture;
    if (!texture) return;
    // Scaled about the view's centre until it covers the window; a backdrop that does not ask
    // to fill the bars as it is is dimmed there, so the view leads.
    const float s = std::max(static_cast<float>(whole.w) / w, static_cast<float>(whole.h) / h);
    const float cx = view.x + view.w * 0.5f, cy = view.y + view.h * 0.5f;
    SDL_FRect dst{cx - w * s / 2, cy - h * s / 2, w * s, h * s};
    SDL_RenderSetClipRect(renderer_, &whole);
    if (item.fillsBars) Tint(texture, item.color);
    else Tint(texture, eng::Color(item.color.r * 0.45f, item.color.g * 0.45f, item.color.b * 0.5f, 1.0f));
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    SDL_RenderSetClipRect(renderer_, nullptr);
    backdrop = true;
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
  const SDL_Color tint = ToSdl(item.color);
  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
  // SDL draws a sprite in its own colour with a plain blend; in another one it multiplies the
  // colour in pixel by pixel, several times slower: the software path keeps a tinted copy.
  SDL_Texture* tinted = !white && OwnBlitter() ? art_->Tinted(raster, tint) : nullptr;
  if (tinted) {
    texture = tinted;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, tint.a);
  } else {
    Tint(texture, item.color);
  }
  const bool opaque = SDL_GetTextureUserData(texture) == ArtTextures::OpaqueMark() && ToSdl(item.color).a == 255;
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  Vec2 c = frame.Map(item.center);
  SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
  int rw = 0, rh = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &rw, &rh);
  // A raster made for this size (to the pixel) is drawn at its own size, placed to the nearest
  // pixel: a copy texel for texel, not a stretch by a fraction of a pixel that blurs it.
  const bool own = std::fabs(static_cast<float>(rw) - w) < 1.0f && std::fabs(static_cast<float>(rh) - h) < 1.0f;
  if (own && item.rotation == 0.0f) {
    dst = {std::round(c.x - rw / 2.0f), std::round(c.y - rh / 2.0f), static_cast<float>(rw), static_cast<float>(rh)};
  }
  int flip = (item.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (item.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  // A copy at the raster's own size SDL makes quickly; a scaled one its software renderer
  // stretches into a temporary surface at every draw, then blends: our blitter does both at once.
  if (item.rotation == 0.0f && flip == 0 && OwnBlitter() && raster.pixels && !own) {
    SDL_RenderFlush(renderer_);  // what is queued lies under this sprite
    // Whole pixels as SDL's software copy takes them.
    const SDL_Rect box{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                       static_cast<int>(dst.h)};
    BlitStraight(target_, SDL_Rect{clip_.x, clip_.y, clip_.w, clip_.h}, raster.pixels, box, ToSdl(item.color));
  } else if (item.rotation == 0.0f && flip == 0) {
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

DrawListRenderer::TextBox DrawListRenderer::TextBoxOf(const Frame& frame, const eng::DrawItem& item) {
  TextBox t;
  const float px = std::fabs(item.size.y * frame.sy);
  if (item.text.empty() || px < 1.0f) return t;
  t.bucket = TextTextures::SizeBucket(px);
  const float scaleY = px / static_cast<float>(t.bucket);
  const float scaleX = scaleY * (frame.sy > 0 ? frame.sx / frame.sy : 1.0f);
  const Vec2 anchor = frame.Map(item.center);
  const int align = std::clamp(item.align, 0, 2);
  // The fill decides the placement; the outline ring is centred on it.
  t.fill = text_->Get(item.text, t.bucket, item.bold, 0, align, ToSdl(item.color));
  if (!t.fill) return t;
  int tw = 0, th = 0;
  SDL_QueryTexture(t.fill, nullptr, nullptr, &tw, &th);
  const float w = tw * scaleX, h = th * scaleY;
  const float left = align == 0 ? anchor.x : align == 1 ? anchor.x - w / 2 : anchor.x - w;
  t.box = {left, anchor.y - h / 2, w, h};
  if (item.outline.a > 0.0f) {
    t.ring = text_->Get(item.text, t.bucket, item.bold, TextTextures::OutlineWidth(t.bucket), align,
                        ToSdl(item.outline));
    if (t.ring) {
      int ow = 0, oh = 0;
      SDL_QueryTexture(t.ring, nullptr, nullptr, &ow, &oh);
      t.ringW = ow * scaleX;
      t.ringH = oh * scaleY;
    }
  }
  return t;
}

void DrawListRenderer::DrawText(const Frame& frame, const eng::DrawItem& item) {
  const TextBox t = TextBoxOf(frame, item);
  if (!t.fill) return;
  const Vec2 anchor = frame.Map(item.center);
  const SDL_FRect box = t.box;
  const float w = box.w, h = box.h;

  auto draw = [&](SDL_Texture* texture, const SDL_FRect& dst) {
    if (item.rotation == 0.0f) {
      SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    } else {
      SDL_FPoint pivot{anchor.x - dst.x, anchor.y - dst.y};  // turn about the anchor point
      SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -item.rotation, &pivot, SDL_FLIP_NONE);
    }
  };
  // The colour is in the texture already; only the alpha is the draw's.
  auto fade = [](SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, ToSdl(c).a);
  };
  if (t.ring) {
    fade(t.ring, item.outline);
    draw(t.ring, SDL_FRect{box.x + (w - t.ringW) / 2, box.y + (h - t.ringH) / 2, t.ringW, t.ringH});
  }
  if (item.color.a > 0.0f) {
    fade(t.fill, item.color);
    draw(t.fill, box);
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
