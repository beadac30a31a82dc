#include "sudoku/widgets/top_bar.h"

#include "framework/canvas_group.h"
#include "framework/screen_manager.h"
#include "framework/ui_animation.h"
#include "framework/ui_component.h"
#include "sudoku/game/game_manager.h"

namespace quorvel::Sudoku {

void TopBar::OnFirstFrame() {
  eng::SceneObject* b = backButton.get();
  if (!b) return;
  CanvasGroup* cg = GetOrAdd<CanvasGroup>(b);
  cg->SetAlpha(0);
  cg->SetInteractable(false);
  if (!ScreenManager::Exists()) return;
  // The mode may already have left the home screen in a frame before this one.
  const std::string current = ScreenManager::Instance()->CurrentScreenId();
  if (!current.empty() && current != ids::kMainScreen) {
    cg->SetAlpha(1);
    cg->SetInteractable(true);
  }
  ScreenManager::Instance()->OnSwitchingScreens.AddListener(
      &object(), [this](const std::string& from, const std::string& to) {
        if (from == ids::kMainScreen && to != ids::kMainScreen) Fade(0, 1);
        else if (to == ids::kMainScreen && from != ids::kMainScreen) Fade(1, 0);
      });
}

void TopBar::Fade(float from, float to) {
  eng::SceneObject* b = backButton.get();
  if (!b) return;
  // A see-through back button takes no taps (there is nowhere to go back to from home).
  GetOrAdd<CanvasGroup>(b)->SetInteractable(to > 0);
  UIAnimation* a = UIAnimation::Alpha(b, from, to, 0.5f);
  a->style = UIAnimation::Style::EaseOut;
  a->startOnFirstFrame = true;
  a->Play();
}

}  // namespace quorvel::Sudoku
