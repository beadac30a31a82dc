#include "sudoku/screens/screen_build.h"

#include "framework/ui_build.h"
#include "platform/camera.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {

eng::SceneObject* MakeThemedScreenObject(eng::SceneObject* parent, const std::string& id) {
  eng::SceneObject* o = quorvel::ui::MakeScreenObject(parent, id, "");
  // A little larger than the view, so a swipe never shows a seam at the letterbox edge; the
  // flat theme colour goes on over the letterbox bars, so a wide window shows one backdrop.
  eng::SceneObject* bg = ui::Picture(o, "Background", "cell",
                                     {eng::camera::kViewWidth + 0.1f, eng::camera::kViewHeight + 0.2f}, {0, 0, 0.5f},
                                     "background");
  bg->sprite()->fillsBars = true;
  return o;
}

std::string ConfigText(const std::string& key) {
  return GameManager::Exists() ? GameManager::Instance()->Config().Text(key) : key;
}

}  // namespace quorvel::Sudoku
