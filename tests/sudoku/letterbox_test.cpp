// A window wider than the view: the bars beside the Sudoku show its own backdrop, the theme's
// background colour as the view shows it, and they dim with the view under a popup.
#include <cstdlib>

#include "framework/popup_manager.h"
#include "sudoku/theme/theme_manager.h"
#include "sudoku_fixture.h"
#include "support/png_probe.h"

namespace sudoku_test {
namespace {
using eng::sdl::testing::PngProbe;
using quorvel::Sudoku::ThemeManager;

class LetterboxTest : public SudokuModeTest {
 protected:
  void SetUp() override {
    SudokuModeTest::SetUp();
    windowWidth = 900;  // the 540-wide view in the middle, 180-pixel bars each side
    Start();
  }
  // The colour of a bar (near the window's left edge) and of the view's backdrop beside it.
  std::pair<eng::sdl::testing::Rgba, eng::sdl::testing::Rgba> BarAndView(const std::string& name) {
    const std::string png = eng::sdl::testing::TempPng("sudoku_letterbox_" + name);
    EXPECT_TRUE(game->Screenshot(png));
    if (const char* d = std::getenv("TESSERA_SHOTS_DIR"))
      game->Screenshot(std::string(d) + "/sudoku_bars_" + name + ".png");
    PngProbe p(png);
    EXPECT_TRUE(p.Ok());
    if (!p.Ok()) return {};
    return {p.At(20, 930), p.At(184, 930)};
  }
};

bool Near(eng::sdl::testing::Rgba a, eng::sdl::testing::Rgba b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(LetterboxTest, TheBarsShowTheThemesBackgroundAndDimWithTheView) {
  ThemeManager* tm = ThemeManager::Instance();
  for (int t = 0; t < static_cast<int>(tm->Themes().size()); ++t) {
    tm->SetActiveTheme(t);
    Frames(3);
    const eng::Color bg = tm->ItemColor("background");
    const eng::sdl::testing::Rgba want{static_cast<int>(bg.r * 255 + 0.5f), static_cast<int>(bg.g * 255 + 0.5f),
                                       static_cast<int>(bg.b * 255 + 0.5f), 255};
    const auto [bar, view] = BarAndView(std::to_string(t));
    EXPECT_TRUE(Near(bar, want)) << "theme " << t << ": bar " << int(bar.r) << "," << int(bar.g) << "," << int(bar.b);
    EXPECT_TRUE(Near(bar, view)) << "theme " << t << ": the bar and the view beside it differ";
    quorvel::PopupManager::Instance()->Show("settings");
    Frames(40);
    const auto [dimBar, dimView] = BarAndView(std::to_string(t) + "_popup");
    EXPECT_TRUE(Near(dimBar, dimView)) << "theme " << t << ": under a popup the bar " << int(dimBar.r) << ","
                                       << int(dimBar.g) << "," << int(dimBar.b) << " and the view " << int(dimView.r)
                                       << "," << int(dimView.g) << "," << int(dimView.b);
    quorvel::PopupManager::Instance()->CloseActivePopup();
    Frames(40);
  }
}

}  // namespace
}  // namespace sudoku_test
