#pragma once
// Draws the engine's DrawList onto any SDL_Renderer: the window's (accelerated or software) or
// a software renderer on a surface for screenshots. The list is already sorted back to front;
// items are drawn in order, inside the letterboxed viewport and, when an item has clip
// rectangles, once per rectangle. Owns the art and text caches of its renderer.
#include <memory>
#include <string>
#include <vector>

#include "backend/render/art_textures.h"
#include "backend/render/changed_area.h"
#include "engine/backend.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Surface;

namespace eng::sdl {

class TextTextures;

class DrawListRenderer {
 public:
  explicit DrawListRenderer(SDL_Renderer* renderer);
  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  // Clears the whole output (letterbox bars dark, the viewport in list.clear) and draws every
  // item. When the output is not list.windowSize pixels, everything is scaled to fit it.
  // Does not present.
  void Draw(const DrawList& list);
  // Draws `list` over the frame this call drew last, redrawing only the area where the two
  // differ (the same pixels a whole draw would give), and returns that area: empty when the
  // frames are equal, the whole output when everything was drawn (the first time, after a
  // Draw, a Forget or a resize, or when most of the view changed). The software window hands
  // only that area to the display.
  SDL_Rect DrawChanges(const DrawList& list);
  // The output no longer holds the last frame (a new window surface): the next DrawChanges
  // draws everything.
  void Forget() { hasLast_ = false; }
  // The frame drawn last shows stand-ins for pictures in the middle of an animation: drawn
  // once more, even from the same list, it shows each at its own size.
  bool ShowsStandIns() const { return showsStandIns_; }

  SDL_Renderer* Renderer() const { return renderer_; }
  const ArtTextures& Art() const { return *art_; }
  const TextTextures& Texts() const { return *text_; }

  // Keeps rasterised art in this folder between launches ("" turns it off).
  void UseDiskCache(const std::string& folder);

  // The surface a software renderer draws into. Given one, turned and mirrored sprites are
  // drawn straight into it by our own blitter (SDL's rotating copy costs about 15 times a
  // straight copy per pixel there); without, or on a GPU, SDL turns them.
  void SetSoftwareTarget(SDL_Surface* target);
  // Tests and benchmarks compare the two ways on the same target.
  void UseOwnBlitter(bool on) { ownBlitter_ = on; }
  bool OwnBlitter() const { return ownBlitter_ && target_; }

  // The colour of the bars around the 9:16 view.
  static constexpr Color kBars = Color::Rgb255(8, 8, 12);

 private:
  struct Frame;
  struct TextBox {
    SDL_Texture* fill = nullptr;
    SDL_Texture* ring = nullptr;  // the outline, when the item has one
    int bucket = 0;
    SDL_FRect box{0, 0, 0, 0};  // the fill, output pixels
    float ringW = 0, ringH = 0;
  };
  Frame FrameOf(const DrawList& list) const;
  void DrawWhole(const Frame& frame, const DrawList& list);
  void DrawItems(const Frame& frame, const DrawList& list, const SDL_Rect* area);
  ItemBox BoxOf(const Frame& frame, const eng::DrawItem& item);
  bool TouchesArea(size_t k, const SDL_Rect& area) const;
  TextBox TextBoxOf(const Frame& frame, const eng::DrawItem& item);
  static ArtTextures::Want WantOf(const Frame& frame, const eng::DrawItem& item);
  void PrepareArt(const Frame& frame, const DrawList& list);
  void DrawItem(const Frame& frame, const eng::DrawItem& item);
  void DrawSprite(const Frame& frame, const eng::DrawItem& item);
  // The bars around a letterboxed view show the scene's backdrop, extended over the whole
  // window and dimmed, instead of plain black.
  void DrawBarsBackdrop(const Frame& frame, const DrawList& list, const SDL_Rect& whole);
  void DrawText(const Frame& frame, const eng::DrawItem& item);

  void DrawRect(const Frame& frame, const eng::DrawItem& item);

  SDL_Renderer* renderer_;
  std::unique_ptr<ArtTextures> art_;
  std::unique_ptr<TextTextures> text_;
  std::vector<ArtTextures::Want> wants_;  // the frame's sprites, kept to spare allocations
  std::vector<size_t> wantItems_;         // the item of each want
  std::vector<char> wantStandIns_;        // whether each want is drawn from a stand-in
  std::vector<char> itemStandIns_;        // the same for every item of the frame
  bool showsStandIns_ = false;
  SDL_Surface* target_ = nullptr;
  bool ownBlitter_ = true;
  struct Clip {
    int x = 0, y = 0, w = 0, h = 0;
  } clip_;  // the clip rectangle set for the item being drawn (an SDL_Rect)
  // What DrawChanges drew last, and where each item of it could draw.
  DrawList last_;
  std::vector<ItemBox> lastBoxes_, boxes_;
  SDL_Rect lastWhole_{0, 0, 0, 0};
  bool hasLast_ = false;
};

}  // namespace eng::sdl
