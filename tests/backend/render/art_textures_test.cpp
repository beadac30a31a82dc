// Which rasters the art cache makes (exact sizes at rest, one raster per scale animation) and
// its copy on disk between launches: a damaged, truncated or stale file is never trusted.
#include "backend/render/art_textures.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/headless/headless_game.h"
#include "backend/render/raster_store.h"
#include "backend/render/renderer.h"
#include "backend/render/software_canvas.h"
#include "engine/frame_steps.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "support/draw_list_fixture.h"
#include "support/temp_dir.h"

namespace eng::sdl::testing {
namespace {

namespace fs = std::filesystem;

// Mean difference per channel and the share of channels more than 24 levels apart.
struct Difference {
  double mean = 0, farShare = 0;
};
Difference Compare(const SDL_Surface* a, const SDL_Surface* b) {
  long total = 0, far = 0, n = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int i = 0; i < a->w * 4; ++i, ++n) {
      const int d = std::abs(pa[i] - pb[i]);
      total += d;
      far += d > 24;
    }
  }
  return {static_cast<double>(total) / n, static_cast<double>(far) / n};
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  const Difference d = Compare(a, b);
  return d.mean == 0;
}

DrawItem Hinted(const std::string& image, Vec2 center, float size, float hint) {
  DrawItem item = SpriteItem(image, center, {size, size});
  item.rasterSize = {hint, hint};
  return item;
}

TEST(ArtTextures, RastersAreMadeAtTheExactSizeAtRestAndOncePerAnimation) {
  if (!HaveArt("jewel_0")) GTEST_SKIP() << "no art";
  struct Step {
    float size, hint;  // hint 0: at rest
  };
  struct Case {
    const char* what;
    std::vector<Step> frames;
    std::vector<const char*> keys;  // the rasters made, in any order
  };
  const Case cases[] = {
      {"at rest, a fraction of a pixel over: the whole pixel", {{95.5f, 0}, {95.5f, 0}, {95.5f, 0}}, {"jewel_0|96x96"}},
      {"growing to 100 then resting there: 100, and a half and an eighth of it for the small frames",
       {{10, 100}, {30, 100}, {50, 100}, {70, 100}, {90, 100}, {108, 100}, {100, 100}, {100, 0}},
       {"jewel_0|13x13", "jewel_0|50x50", "jewel_0|100x100"}},
      {"shrinking from rest to nothing", {{80, 0}, {70, 80}, {41, 80}, {39, 80}}, {"jewel_0|80x80", "jewel_0|40x40"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoftwareCanvas canvas(200, 200);
    ASSERT_TRUE(canvas.Ok());
    DrawList list = EmptyList({200, 200});
    for (const Step& s : c.frames) {
      list.items = {Hinted("jewel_0", {100, 100}, s.size, s.hint)};
      canvas.Draw(list);
    }
    const ArtTextures& art = canvas.Drawer().Art();
    EXPECT_EQ(art.Rasterisations(), static_cast<int>(c.keys.size()));
    for (const char* key : c.keys) EXPECT_TRUE(art.Cache().Contains(key)) << key;
  }
}

// A sprite drawn from its animation's larger raster looks as it does from its own.
TEST(ArtTextures, ASpriteDrawnFromALargerRasterLooksTheSame) {
  if (!HaveArt("jewel_3")) GTEST_SKIP() << "no art";
  SoftwareCanvas exact(160, 160), scaled(160, 160);
  ASSERT_TRUE(exact.Ok() && scaled.Ok());
  DrawList list = EmptyList({160, 160});
  for (float size : {60.0f, 97.0f, 130.0f}) {
    SCOPED_TRACE(size);
    // Edges on whole pixels, where a raster of the drawn size is copied: the looks are
    // compared, not half a pixel of placement.
    const Vec2 center{80 + std::fmod(size, 2.0f) / 2, 80 + std::fmod(size, 2.0f) / 2};
    list.items = {SpriteItem("jewel_3", center, {size, size})};
    exact.Draw(list);
    list.items = {Hinted("jewel_3", center, size, 140)};  // drawn from 140 or 70
    scaled.Draw(list);
    const Difference d = Compare(exact.Surface(), scaled.Surface());
    EXPECT_LT(d.mean, 1.5);
    EXPECT_LT(d.farShare, 0.01);
  }
  EXPECT_EQ(scaled.Drawer().Art().Rasterisations(), 2);  // 140 and 70
}

// A size is an animation's step only when the picture was drawn near it the frame before; a
// stand-in is replaced by the size's own raster, in place, by the next frame of the same list.
TEST(ArtTextures, ASpriteAtRestGetsItsOwnRasterAndAStandInGoesOnceTheSizeStops) {
  if (!HaveArt("jewel_1")) GTEST_SKIP() << "no art";
  {
    // A small copy in one frame (a popup's), then a large one at rest on the next screen.
    SoftwareCanvas canvas(200, 200);
    ASSERT_TRUE(canvas.Ok());
    DrawList list = EmptyList({200, 200});
    for (float size : {30.0f, 57.0f, 57.0f}) {
      list.items = {SpriteItem("jewel_1", {100, 100}, {size, size})};
      canvas.DrawChanges(list);
      EXPECT_FALSE(canvas.Drawer().ShowsStandIns()) << size;
    }
    EXPECT_TRUE(canvas.Drawer().Art().Cache().Contains("jewel_1|57x57"));
    EXPECT_EQ(canvas.Drawer().Art().Rasterisations(), 2);
  }
  SoftwareCanvas canvas(200, 200), fresh(200, 200);
  ASSERT_TRUE(canvas.Ok() && fresh.Ok());
  DrawList list = EmptyList({200, 200});
  const DrawItem still = SpriteItem("jewel_3", {40, 40}, {50, 50});
  list.items = {still, SpriteItem("jewel_1", {120, 120}, {60, 60})};
  canvas.DrawChanges(list);
  list.items[1] = SpriteItem("jewel_1", {120, 120}, {62, 62});  // on its way
  canvas.DrawChanges(list);
  EXPECT_TRUE(canvas.Drawer().ShowsStandIns());
  EXPECT_TRUE(canvas.Drawer().Art().Cache().Contains("jewel_1|64x64"));
  const SDL_Rect area = canvas.DrawChanges(list);  // the same list: it stopped there
  EXPECT_FALSE(canvas.Drawer().ShowsStandIns());
  EXPECT_TRUE(canvas.Drawer().Art().Cache().Contains("jewel_1|62x62"));
  EXPECT_GT(area.w, 0);
  EXPECT_LT(area.w, 100) << "only the sprite that was a stand-in is drawn again";
  fresh.Draw(list);
  EXPECT_TRUE(SamePixels(canvas.Surface(), fresh.Surface()));
}

// The engine side: a scale tween marks its object, the draw list carries the animation's
// largest size, and the whole animation is drawn from one raster.
TEST(ArtTextures, AScaleTweenIsDrawnFromOneRasterOfItsLargestSize) {
  if (!HaveArt("jewel_2")) GTEST_SKIP() << "no art";
  headless::HeadlessGame game;
  SceneObject* parent = CreateObject("parent");
  SceneObject* jewel = CreateObject("jewel", parent);
  jewel->AddSprite("jewel_2", {1, 1});
  parent->SetLocalScale(0.8f);  // a still parent scales the size, not the headroom
  jewel->SetLocalScale(0.5f);
  tw::Scale(jewel, 1.5f, 0.5f).SetEase(tw::Ease::OutBack);
  SoftwareCanvas canvas(540, 960);
  ASSERT_TRUE(canvas.Ok());
  DrawList list;
  float first = 0, largest = 0;
  for (int frame = 0; frame < 40; ++frame) {
    game.Frame();
    render::BuildDrawList(list);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    if (frame < 30) {  // the tween runs for 0.5 s
      if (first == 0) first = item.rasterSize.x;
      EXPECT_NEAR(item.rasterSize.x, first, 0.01f) << "frame " << frame;
    } else {
      EXPECT_EQ(item.rasterSize.x, 0) << "at rest, frame " << frame;
    }
    largest = std::max(largest, item.size.x);
    canvas.Draw(list);
  }
  EXPECT_NEAR(first, 1.5f * 0.8f * 75.0f, 0.5f);  // 75 px a world unit at 540 wide
  EXPECT_GT(largest, first);                      // the ease overshoots
  // Both ends of the animation, and nothing in between: 1.5 (also the size at rest) and a half.
  EXPECT_EQ(canvas.Drawer().Art().Rasterisations(), 2);
}

// Large pictures are rasterised in bands side by side; the bands join into the same picture
// (the same to a float's rounding of the band's scale).
TEST(ArtTextures, APictureRasterisedInBandsIsTheWholePicture) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  for (const char* image : {"menu_bg", "title_logo", "board_bg_10"}) {
    if (!HaveArt(image)) continue;
    SCOPED_TRACE(image);
    const std::string name = image;
    for (Vec2 size : {Vec2{540, 960}, Vec2{431, 517}}) {
      ArtTextures banded(renderer), whole(renderer);
      banded.KeepPixels(true);
      whole.KeepPixels(true);
      const ArtTextures::Want want{&name, size.x, size.y};
      banded.Prepare({want});  // a frame's missing pictures: in bands
      const auto a = banded.Get(want);
      const auto b = whole.Get(want);  // one at a time, whole
      ASSERT_TRUE(a.pixels && b.pixels);
      ASSERT_EQ(a.pixels->w, b.pixels->w);
      ASSERT_EQ(a.pixels->h, b.pixels->h);
      const Difference d = Compare(a.pixels, b.pixels);
      EXPECT_LT(d.mean, 0.05);
      EXPECT_LT(d.farShare, 0.002);  // a few edge pixels of thin strokes (nanosvg's fixed point)
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

class RasterCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.Ok());
    fs::create_directories(dir.path() / "assets" / "art");
    WriteSvg("#d02040");
    resources::SetRoots((dir.path() / "assets").string(), TESSERA_GENERATED_ASSETS_DIR);
  }
  void TearDown() override { resources::SetRoots(TESSERA_ASSETS_DIR, TESSERA_GENERATED_ASSETS_DIR); }

  void WriteSvg(const std::string& colour) {
    std::ofstream(dir.path() / "assets" / "art" / "disc.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
           "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\""
        << colour << "\"/></svg>";
  }
  std::string Folder() const { return (dir.path() / "cache" / "art").string(); }

  // A fresh renderer (a new launch) drawing the disc at 90 px; the canvas is kept for its pixels.
  std::unique_ptr<SoftwareCanvas> Launch() {
    auto canvas = std::make_unique<SoftwareCanvas>(120, 120);
    canvas->Drawer().UseDiskCache(Folder());
    DrawList list = EmptyList({120, 120});
    list.items = {SpriteItem("disc", {60, 60}, {90, 90})};
    canvas->Draw(list);
    canvas->Drawer().Art().Disk()->WaitForWrites();
    return canvas;
  }
  std::vector<fs::path> Files() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(Folder())) out.push_back(e.path());
    return out;
  }

  ::test::TempDir dir{"tessera-raster-cache"};
};

TEST_F(RasterCacheTest, ASecondLaunchReadsTheRasterInsteadOfMakingIt) {
  auto first = Launch();
  EXPECT_EQ(first->Drawer().Art().Rasterisations(), 1);
  ASSERT_EQ(Files().size(), 1u);
  auto second = Launch();
  EXPECT_EQ(second->Drawer().Art().Rasterisations(), 0);
  EXPECT_EQ(second->Drawer().Art().DiskHits(), 1);
  EXPECT_TRUE(SamePixels(first->Surface(), second->Surface()));
}

TEST_F(RasterCacheTest, ADamagedOrTruncatedFileIsMadeAgainAndRewritten) {
  const auto reference = Launch();
  ASSERT_EQ(Files().size(), 1u);
  const fs::path file = Files()[0];
  std::string good;
  {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    good = s.str();
  }
  struct Case {
    const char* what;
    std::function<std::string(std::string)> harm;
    const char* logged;
  };
  const Case cases[] = {
      {"one pixel changed",
       [](std::string b) {
         b[b.size() / 2] ^= 0x10;
         return b;
       },
       "checksum"},
      {"cut short", [](std::string b) { return b.substr(0, b.size() - 100); }, "length"},
      {"header only half there", [](std::string b) { return b.substr(0, 20); }, "header"},
      {"another version",
       [](std::string b) {
         b[8] = 99;
         return b;
       },
       "version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.harm(good);
    log::Capture capture;
    const auto launch = Launch();
    EXPECT_EQ(launch->Drawer().Art().Rasterisations(), 1);
    EXPECT_EQ(launch->Drawer().Art().DiskHits(), 0);
    EXPECT_TRUE(SamePixels(reference->Surface(), launch->Surface()));
    int said = 0;
    for (const auto& line : capture.Lines())
      said += line.find("raster cache file ignored and made again") != std::string::npos &&
              line.find(c.logged) != std::string::npos;
    EXPECT_EQ(said, 1);
    const auto after = Launch();  // the file was rewritten whole
    EXPECT_EQ(after->Drawer().Art().DiskHits(), 1);
    EXPECT_EQ(after->Drawer().Art().Rasterisations(), 0);
  }
}

TEST_F(RasterCacheTest, APipeOrAFolderInPlaceOfTheFileIsNotRead) {
  const fs::path file = [&] {
    Launch();
    return Files().at(0);
  }();
  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);  // opened for reading, it would wait for a writer
  const auto fromPipe = Launch();
  EXPECT_EQ(fromPipe->Drawer().Art().Rasterisations(), 1);
  EXPECT_TRUE(fs::is_regular_file(file));  // replaced by the picture
  EXPECT_EQ(Launch()->Drawer().Art().DiskHits(), 1);
  fs::remove(file);
  fs::create_directory(file);
  const auto fromFolder = Launch();  // cannot be replaced: drawn all the same
  EXPECT_EQ(fromFolder->Drawer().Art().Rasterisations(), 1);
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(Files().size(), 1u);  // and no temporary file left behind
}

TEST_F(RasterCacheTest, AChangedPictureIsNotServedFromTheOldFile) {
  const auto red = Launch();
  WriteSvg("#20b040");
  const auto green = Launch();
  EXPECT_EQ(green->Drawer().Art().Rasterisations(), 1);
  EXPECT_EQ(green->Drawer().Art().DiskHits(), 0);
  // The disc's centre shows the new colour.
  const SDL_Surface* s = green->Surface();
  const auto* centre = static_cast<const Uint8*>(s->pixels) + 60 * s->pitch + 60 * 4;
  Uint8 r, g, b, a;
  SDL_GetRGBA(*reinterpret_cast<const Uint32*>(centre), s->format, &r, &g, &b, &a);
  EXPECT_GT(g, 150);
  EXPECT_LT(r, 60);
  EXPECT_EQ(Files().size(), 2u);  // the old picture's file is a different one
}

}  // namespace
}  // namespace eng::sdl::testing
