// The draw-list renderer through the software path: what the headless backend's screenshots
// and the window both show.
#include "backend/render/software_render.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "backend/render/art_textures.h"
#include "backend/render/renderer.h"
#include "backend/render/software_canvas.h"
#include "backend/render/texture_cache.h"
#include "platform/log.h"
#include "support/draw_list_fixture.h"
#include "support/png_probe.h"

namespace eng::sdl::testing {
namespace {

// Builds small draw lists by hand, renders them and checks the pixels that come out. Most tests go
// through a PNG written to a temporary path and read back, which also covers the file output. The
// blitter tests draw into a canvas in memory instead and read the surface bytes, because they need
// exact rows or a switch on the renderer. Tests that depend on art files skip themselves when the
// art is absent. The last tests turn from pixels to the cache behind them: how raster sizes are
// rounded, when a raster is reused and which texture is evicted.
const Color kClear = Color::Rgb255(20, 40, 90);
const Color kRed = Color::Rgb255(255, 0, 0);

bool Near(Rgba p, Color c, int tolerance = 2) {
  auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance &&
         std::abs(p.b - ch(c.b)) <= tolerance;
}

// Renders a list to PNG and opens the result.
struct Rendered {
  // Members are initialised in the order they are declared, so path, ok and png must stay in that
  // order: the picture has to be written before the probe opens it.
  explicit Rendered(const DrawList& list, const std::string& name)
      : path(TempPng(name)), ok(RenderToPng(list, path)), png(path) {}
  std::string path;
  bool ok;
  PngProbe png;
};

// Leftmost and rightmost columns holding anything but the clear colour.
std::pair<int, int> PaintedColumns(const PngProbe& png) {
  // Starting from the wrong ends means a blank picture gives {width, -1}, which fails the range
  // checks of the caller. The tolerance of 8 leaves out pixels that only faintly differ from the
  // background.
  int lo = png.Width(), hi = -1;
  for (int y = 0; y < png.Height(); ++y)
    for (int x = 0; x < png.Width(); ++x)
      if (!Near(png.At(x, y), kClear, 8)) lo = std::min(lo, x), hi = std::max(hi, x);
  return {lo, hi};
}

TEST(SoftwareRender, WritesANonBlankPictureOfTheWindowSize) {
  DrawList list = EmptyList({90, 160}, kClear);
  if (HaveArt("jewel_0")) {
    list.items.push_back(SpriteItem("jewel_0", {45, 80}, {60, 60}));
  } else {
    // Without the art a plain rectangle keeps the centre probe meaningful. It adds just one flat
    // colour, so the count of more than 10 colours then rests on the text's blended edges.
    list.items.push_back(RectItem({45, 80}, {60, 60}, kRed));
  }
  list.items.push_back(TextItem("42", {45, 140}, 20));
  Rendered r(list, "nonblank");
  ASSERT_TRUE(r.ok);
  ASSERT_TRUE(r.png.Ok());
  EXPECT_EQ(r.png.Width(), 90);
  EXPECT_EQ(r.png.Height(), 160);
  EXPECT_GT(r.png.Colours(), 10u);
  EXPECT_FALSE(Near(r.png.At(45, 80), kClear, 8));
  EXPECT_TRUE(Near(r.png.At(2, 2), kClear));
}

TEST(SoftwareRender, RefusesUnusableSizes) {
  // Refusals are expected here, so the log is quiet for the loop. The checks inside are EXPECT and
  // not ASSERT, which would return early and leave the log quiet for later tests.
  log::SetQuiet(true);
  for (Vec2 size : {Vec2{0, 160}, Vec2{-5, 5}, Vec2{100000, 10}}) {
    std::string path = TempPng("bad_size");
    EXPECT_FALSE(RenderToPng(EmptyList(size), path)) << size.x << "x" << size.y;
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  log::SetQuiet(false);
}

TEST(SoftwareRender, LetterboxBarsAreDarkAndNothingSpillsIntoThem) {
  DrawList list = EmptyList({200, 200}, kClear);
  list.viewport = {50, 0, 100, 200};
  list.items.push_back(RectItem({100, 50}, {200, 20}, kRed));  // wider than the view
  Rendered r(list, "letterbox");
  ASSERT_TRUE(r.png.Ok());
  // The view covers columns 50 to 149, so x = 10 and x = 190 lie on the bars. Row 50 is level with
  // the red rectangle and row 150 is not, which tells a spill from a bar that is wrong everywhere.
  EXPECT_TRUE(Near(r.png.At(10, 150), DrawListRenderer::kBars));
  EXPECT_TRUE(Near(r.png.At(10, 50), DrawListRenderer::kBars));
  EXPECT_TRUE(Near(r.png.At(100, 150), kClear));
  EXPECT_TRUE(Near(r.png.At(100, 50), kRed));
  EXPECT_TRUE(Near(r.png.At(190, 50), DrawListRenderer::kBars));
}

TEST(SoftwareRender, OrderClipsTintRotation) {
  DrawList list = EmptyList({200, 200}, Color::Black());
  list.items.push_back(RectItem({30, 30}, {40, 40}, kRed));
  list.items.push_back(RectItem({40, 40}, {20, 20}, Color(0, 0, 1)));  // later is in front
  // The green rectangle covers the whole canvas, so wherever it is missing the clips removed it.
  auto clipped = RectItem({100, 100}, {200, 200}, Color(0, 1, 0));
  // An item shows in the union of its clips. These two do not overlap, so intersecting them would
  // leave nothing to draw.
  clipped.clips = {Rect{100, 0, 20, 20}, Rect{160, 0, 20, 20}};
  list.items.push_back(clipped);
  // Half-transparent white over black gives about 128 in each channel; its probe allows 3 levels
  // for rounding in the blend.
  list.items.push_back(RectItem({150, 150}, {20, 20}, Color(1, 1, 1, 0.5f)));
  auto turned = RectItem({60, 150}, {80, 6}, Color::White());
  // Unturned, the bar would span x 20 to 100 and y 147 to 153. After the quarter turn it spans x
  // 57 to 63 and y 110 to 190, so (60,120) is lit and (90,150) is not.
  turned.rotation = 90;
  list.items.push_back(turned);
  Rendered r(list, "order_clips");
  ASSERT_TRUE(r.png.Ok());
  EXPECT_TRUE(Near(r.png.At(22, 22), kRed));
  EXPECT_TRUE(Near(r.png.At(45, 45), Color(0, 0, 1)));
  EXPECT_TRUE(Near(r.png.At(110, 10), Color(0, 1, 0)));
  EXPECT_TRUE(Near(r.png.At(170, 10), Color(0, 1, 0)));
  EXPECT_TRUE(Near(r.png.At(140, 10), Color::Black()));  // between the clips
  EXPECT_TRUE(Near(r.png.At(110, 100), Color::Black()));
  EXPECT_TRUE(Near(r.png.At(150, 150), Color(0.5f, 0.5f, 0.5f), 3));
  EXPECT_TRUE(Near(r.png.At(60, 120), Color::White()));  // upright after a quarter turn
  EXPECT_TRUE(Near(r.png.At(90, 150), Color::Black()));
}

TEST(SoftwareRender, PositiveAnglesTurnCounterClockwise) {
  // A long bar through the centre, turned 30 degrees: its right end rises.
  auto bar = RectItem({100, 100}, {140, 8}, Color::White());
  // A row of narrow upright letters stands in for the bar, so the same probe points serve for
  // text.
  auto text = TextItem("IIIIIIIIIIIIIIIIIIII", {100, 100}, 20);
  for (DrawItem item : {bar, text}) {
    item.rotation = 30;
    DrawList list = EmptyList({200, 200}, Color::Black());
    list.items.push_back(item);
    Rendered r(list, "turn");
    ASSERT_TRUE(r.png.Ok());
    // The probes sit 50 px from the centre along the turned bar: 50 * cos 30 is about 43 and 50 *
    // sin 30 is 25. Rows count downwards, so the raised right end is at (143,75) and the lowered
    // left end at (57,125). A clockwise turn would light (143,125) instead.
    auto lit = [&](int x, int y) { return r.png.At(x, y).r > 128; };
    bool isText = item.kind == DrawItem::Kind::Text;
    EXPECT_TRUE(lit(143, 75)) << (isText ? "text" : "rect");
    EXPECT_FALSE(lit(143, 125)) << (isText ? "text" : "rect");
    EXPECT_TRUE(lit(57, 125)) << (isText ? "text" : "rect");
  }
}

// The software path draws turned and mirrored sprites with our own blitter; the picture must be
// the one SDL's rotating copy gives, within the difference of their filtering.
TEST(SoftwareRender, OwnBlitterMatchesTheRotatingCopy) {
  if (!HaveArt("jewel_0") || !HaveArt("jewel_3")) GTEST_SKIP() << "art not there yet";
  DrawList list = EmptyList({240, 240}, kClear);
  struct Turn {
    const char* image;
    Vec2 at, size;
    float degrees;
    Color tint;
    float hint = 0;  // an animation's raster size: drawn scaled
  };
  // A negative width or height mirrors the sprite. The last entry is large, translucent and
  // overlaps earlier ones, so blending over other sprites is compared as well as blending over the
  // background.
  const Turn turns[] = {{"jewel_0", {50, 50}, {60, 60}, 30, Color::White()},
                        // Not turned but scaled: from a larger raster, and stretched art.
                        {"jewel_3", {200, 110}, {40, 40}, 0, Color(1, 1, 1, 0.7f), 64},
                        {"jewel_0", {110, 215}, {90, 30}, 0, Color::White()},
                        {"jewel_3", {150, 50}, {70, 40}, -75, Color::White()},
                        {"jewel_0", {50, 150}, {-50, 50}, 12, Color(1, 0.6f, 0.6f)},
                        {"jewel_3", {150, 150}, {44, -44}, 200, Color(1, 1, 1, 0.5f)},
                        {"jewel_0", {200, 200}, {24, 24}, 45, Color::White()},
                        {"jewel_3", {100, 100}, {90, 90}, 3, Color(1, 1, 1, 0.8f)}};
  for (const Turn& t : turns) {
    DrawItem item = SpriteItem(t.image, t.at, t.size, t.tint);
    item.rotation = t.degrees;
    // Entries without a hint get {0, 0}, which marks the sprite as at rest.
    item.rasterSize = {t.hint, t.hint};
    list.items.push_back(item);
  }
  SoftwareCanvas triangles(240, 240), copies(240, 240);
  ASSERT_TRUE(triangles.Ok() && copies.Ok());
  // Confirms that the blitter is on by default. Were it off, both canvases would draw the same way
  // and the comparison would prove nothing.
  EXPECT_TRUE(triangles.Drawer().OwnBlitter());
  // Must come before the draw, as it selects how this canvas renders its sprites.
  copies.Drawer().UseOwnBlitter(false);
  triangles.Draw(list);
  copies.Draw(list);
  const SDL_Surface* a = triangles.Surface();
  const SDL_Surface* b = copies.Surface();
  long total = 0, far = 0, painted = 0;
  for (int y = 0; y < 240; ++y) {
    const Uint8* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const Uint8* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < 240 * 4; x += 4) {
      int worst = 0;
      // Each pixel counts by its worst colour channel, so an error in one channel is not averaged
      // away by the other two. The fourth byte is left out.
      for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(ra[x + k] - rb[x + k]));
      total += worst;
      far += worst > 48;
      // The numbers are the bytes of kClear in red, green, blue order and must change with it.
      // Painted pixels are counted on the SDL side, the reference.
      painted += rb[x] != 20 || rb[x + 1] != 40 || rb[x + 2] != 90;
    }
  }
  // Two blank pictures would match perfectly, so at least a fifth of the canvas, 11520 pixels,
  // must be covered before the differences mean anything.
  ASSERT_GT(painted, 240 * 240 / 5) << "the sprites were not drawn";
  const double mean = static_cast<double>(total) / (240 * 240);
  EXPECT_LT(mean, 2.0);           // levels out of 255
  EXPECT_LT(far, painted / 100);  // strong differences only on a few edge pixels
}

// A window redraws only the part of the picture that changed: a sprite drawn in two clipped
// halves must be, pixel for pixel, the sprite drawn whole (turned, scaled from a larger raster,
// tinted), or the seam would show.
TEST(SoftwareRender, OwnBlitterDrawsAClippedPartAsThatPartOfTheWhole) {
  if (!HaveArt("jewel_0")) GTEST_SKIP() << "art not there yet";
  for (float degrees : {0.0f, 17.0f, -95.0f}) {
    SCOPED_TRACE(degrees);
    DrawItem item = SpriteItem("jewel_0", {50.3f, 49.6f}, {71.7f, 71.7f}, Color(1, 0.8f, 0.9f, 0.7f));
    item.rotation = degrees;
    item.rasterSize = {96, 96};  // drawn scaled from a raster of its largest size
    // Both lists are still empty when the copy is made. The whole sprite is then stored before the
    // loop sets clips on the item, so it stays unclipped.
    DrawList whole = EmptyList({100, 100}, kClear), halves = whole;
    whole.items = {item};
    // The clips meet at x = 37 without gap or overlap. As the tint is translucent, a column drawn
    // twice would come out stronger and a skipped one would show the background.
    for (Rect clip : {Rect{0, 0, 37, 100}, Rect{37, 0, 63, 100}}) {
      item.clips = {clip};
      halves.items.push_back(item);
    }
    SoftwareCanvas a(100, 100), b(100, 100);
    ASSERT_TRUE(a.Ok() && b.Ok() && a.Drawer().OwnBlitter());
    a.Draw(whole);
    b.Draw(halves);
    // Compared row by row because the pitch may be wider than the 400 bytes that 100 pixels of 4
    // bytes take up.
    for (int y = 0; y < 100; ++y)
      ASSERT_EQ(std::memcmp(static_cast<const Uint8*>(a.Surface()->pixels) + y * a.Surface()->pitch,
                            static_cast<const Uint8*>(b.Surface()->pixels) + y * b.Surface()->pitch, 400),
                0)
          << "row " << y;
  }
}

// The blitter writes into the target itself: it must keep to the item's clip rectangles.
TEST(SoftwareRender, OwnBlitterKeepsInsideTheClips) {
  if (!HaveArt("jewel_0")) GTEST_SKIP() << "art not there yet";
  DrawList list = EmptyList({100, 100}, kClear);
  DrawItem item = SpriteItem("jewel_0", {50, 50}, {80, 80});
  // Turned, so that the sprite's slanted edges and not just an upright box have to be cut at the
  // clip.
  item.rotation = 20;
  item.clips = {Rect{0, 0, 50, 100}};
  list.items.push_back(item);
  SoftwareCanvas canvas(100, 100);
  ASSERT_TRUE(canvas.Ok() && canvas.Drawer().OwnBlitter());
  canvas.Draw(list);
  const SDL_Surface* s = canvas.Surface();
  // Columns 0 to 49 are inside the clip and 50 to 99 outside. The left count proves that the
  // sprite was drawn; the right one must be exactly zero, since even a faint blended pixel would
  // be a write outside the clip.
  int left = 0, right = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      const bool painted = p[0] != 20 || p[1] != 40 || p[2] != 90;
      (x < 50 ? left : right) += painted;
    }
  EXPECT_GT(left, 1000);
  EXPECT_EQ(right, 0);
}

TEST(SoftwareRender, SpriteTintMultipliesTheArt) {
  if (!HaveArt("jewel_0")) GTEST_SKIP() << "assets/art/jewel_0.svg not there yet";
  DrawList list = EmptyList({100, 100}, Color::Black());
  list.items.push_back(SpriteItem("jewel_0", {50, 50}, {80, 80}, Color(1, 0, 0)));
  Rendered r(list, "tint");
  ASSERT_TRUE(r.png.Ok());
  Rgba centre = r.png.At(50, 50);
  // A red tint multiplies green and blue by zero, so both must vanish exactly, whatever colour the
  // art has there.
  EXPECT_EQ(centre.g, 0);
  EXPECT_EQ(centre.b, 0);
}

TEST(SoftwareRender, TextAlignsAroundTheAnchor) {
  struct Case {
    int align;
    // Bounds for the outermost painted columns. Align 0 starts the text at the anchor, so its left
    // edge is near 100; 1 centres it, with an edge on either side; 2 ends it there, so its right
    // edge is near 100.
    int minLeft, maxLeft, minRight, maxRight;
  };
  // Anchor at x = 100 on a 200 px canvas.
  for (const Case& c : {Case{0, 98, 104, 130, 160}, Case{1, 60, 90, 110, 140}, Case{2, 40, 70, 96, 102}}) {
    DrawList list = EmptyList({200, 60}, kClear);
    list.items.push_back(TextItem("WW", {100, 30}, 24, c.align));
    Rendered r(list, "align" + std::to_string(c.align));
    ASSERT_TRUE(r.png.Ok());
    auto [left, right] = PaintedColumns(r.png);
    EXPECT_GE(left, c.minLeft) << "align " << c.align;
    EXPECT_LE(left, c.maxLeft) << "align " << c.align;
    EXPECT_GE(right, c.minRight) << "align " << c.align;
    EXPECT_LE(right, c.maxRight) << "align " << c.align;
  }
}

TEST(SoftwareRender, OutlinedTextShowsBothColours) {
  DrawList list = EmptyList({200, 80}, Color::Black());
  auto text = TextItem("Hi 12", {100, 40}, 40);
  text.color = Color(1, 1, 0);
  text.outline = Color(0, 1, 0);
  list.items.push_back(text);
  Rendered r(list, "outline");
  ASSERT_TRUE(r.png.Ok());
  int yellow = 0, green = 0;
  for (int y = 0; y < r.png.Height(); ++y)
    for (int x = 0; x < r.png.Width(); ++x) {
      Rgba p = r.png.At(x, y);
      // Fill and outline are both full in green, so red is what tells them apart. Blended pixels
      // between the two fall into neither count.
      if (p.r > 200 && p.g > 200 && p.b < 50) ++yellow;
      if (p.r < 50 && p.g > 200 && p.b < 50) ++green;
    }
  EXPECT_GT(yellow, 50);
  EXPECT_GT(green, 50);
}

TEST(SoftwareRender, MissingArtDrawsNothingAndIsLoggedOnce) {
  // The capture still receives lines while the log is quiet; the count at the end depends on that.
  log::Capture capture;
  log::SetQuiet(true);
  DrawList list = EmptyList({50, 50}, kClear);
  list.items.push_back(SpriteItem("no_such_art", {25, 25}, {40, 40}));
  Rendered first(list, "missing1");
  list.windowSize = {60, 60};  // a new canvas: the warning still comes once
  Rendered second(list, "missing2");
  log::SetQuiet(false);
  // Missing art does not fail the render: the picture is still written, with the clear colour
  // alone.
  ASSERT_TRUE(first.ok && second.ok);
  EXPECT_EQ(first.png.Colours(), 1u);
  int said = 0;
  for (const auto& line : capture.Lines()) said += line.find("missing art: no_such_art") != std::string::npos;
  EXPECT_EQ(said, 1);
}

TEST(ArtTextures, SizesRoundUpToBuckets) {
  struct Case {
    float pixels;
    int bucket;
  };
  // A size already on a step stays there, as 16 does, and anything above goes up to the next.
  // Steps are finer than doubling: 65 gives 80, not 128. Tiny sizes get 16 and huge ones stop at
  // kMaxPixels.
  for (Case c : {Case{0.2f, 16}, Case{1, 16}, Case{16, 16}, Case{16.5f, 32}, Case{60, 64}, Case{65, 80}, Case{130, 160},
                 Case{1000, 1024}, Case{1080, 1280}, Case{50000, ArtTextures::kMaxPixels}}) {
    EXPECT_EQ(ArtTextures::Bucket(c.pixels), c.bucket) << c.pixels;
  }
}

TEST(ArtTextures, NearbySizesShareOneRasterisationWhileTheSizeKeepsChanging) {
  if (!HaveArt("jewel_1")) GTEST_SKIP() << "assets/art/jewel_1.svg not there yet";
  SoftwareCanvas canvas(300, 300);
  ASSERT_TRUE(canvas.Ok());
  DrawList list = EmptyList({300, 300});
  // 60 px at rest: exactly 60. Then the size changes from frame to frame with no animation
  // saying how far it goes: one bucket (64) serves the rest.
  for (float size : {60.0f, 61.5f, 63.0f, 62.0f}) {
    list.items = {SpriteItem("jewel_1", {150, 150}, {size, size})};
    canvas.Draw(list);
  }
  // One raster of 60 for the first frame and one of 64 shared by 61.5, 63 and 62. All frames use
  // the same canvas, since the cache belongs to its renderer.
  EXPECT_EQ(canvas.Drawer().Art().Rasterisations(), 2);
  EXPECT_TRUE(canvas.Drawer().Art().Cache().Contains("jewel_1|60x60"));
  EXPECT_TRUE(canvas.Drawer().Art().Cache().Contains("jewel_1|64x64"));
  // 200 is far beyond the 64 bucket, so a third raster is needed.
  list.items = {SpriteItem("jewel_1", {150, 150}, {200, 200})};
  canvas.Draw(list);
  EXPECT_EQ(canvas.Drawer().Art().Rasterisations(), 3);
}

TEST(TextureCache, EvictsTheLeastRecentlyUsedBeyondItsBudget) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  auto texture = [&] { return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 4, 4); };
  {
    TextureCache cache(/*maxBytes=*/250, /*maxEntries=*/10, /*floorBytes=*/0);
    cache.Insert("a", texture(), 100);
    cache.Insert("b", texture(), 100);
    EXPECT_NE(cache.Find("a"), nullptr);  // a is now the most recent
    cache.Insert("c", texture(), 100);    // over budget: b goes
    EXPECT_TRUE(cache.Contains("a"));
    EXPECT_FALSE(cache.Contains("b"));
    EXPECT_TRUE(cache.Contains("c"));
    EXPECT_EQ(cache.Bytes(), 200u);
    cache.Insert("huge", texture(), 1000);  // alone over budget: kept, everything else goes
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_NE(cache.Find("huge"), nullptr);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// The cache holds what is drawn: above its floor, a picture no frame has drawn for a while goes
// (with its kept pixels and tinted copies, counted in its bytes), one drawn lately stays.
TEST(TextureCache, LetsGoOfWhatIsNoLongerDrawnAboveItsFloor) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  auto texture = [&] { return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 4, 4); };
  for (size_t floor : {size_t{0}, size_t{10000}}) {
    SCOPED_TRACE(floor);
    TextureCache cache(/*maxBytes=*/100000, /*maxEntries=*/100, floor);
    cache.Insert("popup", texture(), 100, SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_NE(cache.Tinted("popup", 0x336699,
                           [&](size_t* bytes) {
                             *bytes = 64;
                             return texture();
                           }),
              nullptr);
    EXPECT_EQ(cache.Bytes(), 164u);
    cache.Insert("board", texture(), 100);
    for (long f = 0; f <= TextureCache::kIdleFrames + 1; ++f) {
      EXPECT_NE(cache.Find("board"), nullptr);  // drawn every frame
      cache.EndFrame(0.001 * f);                // frames of a busy screen: within kIdleSeconds
    }
    EXPECT_TRUE(cache.Contains("board"));
    EXPECT_EQ(cache.Contains("popup"), floor > 0) << "idle, and the cache above its floor";
    EXPECT_EQ(cache.Bytes(), floor > 0 ? 264u : 100u);
  }
  // A still screen draws a frame now and then: what it draws stays however long the gaps; what
  // it no longer draws goes once it is a few frames and kIdleSeconds old.
  TextureCache cache(/*maxBytes=*/100000, /*maxEntries=*/100, /*floorBytes=*/0);
  cache.Insert("closed popup", texture(), 100);
  cache.Insert("board", texture(), 100);
  for (int f = 1; f <= 4; ++f) {
    EXPECT_NE(cache.Find("board"), nullptr);
    cache.EndFrame(10.0 * f);
  }
  EXPECT_TRUE(cache.Contains("board"));
  EXPECT_FALSE(cache.Contains("closed popup"));
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace eng::sdl::testing
