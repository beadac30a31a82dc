#pragma once
// The screens of the Sudoku mode: one current screen, a back stack of screen ids (most recent
// last), fade and swipe transitions, and the back key (top popup first, then back through the
// stack, quitting on the home screen).
//
// Configured in the scene: homeScreenId and screens. On its first frame it empties the stack,
// initialises and hides every screen at once, shows the home screen at once and then calls
// onHomeShown (the Sudoku game manager takes over there). Screens added later with AddScreen
// get the same preparation.
#include <functional>
#include <string>
#include <vector>

#include "framework/event.h"
#include "framework/screen.h"
#include "framework/singleton_component.h"
#include "platform/back_key.h"

namespace quorvel {

class ScreenManager : public SingletonComponent<ScreenManager> {
 public:
  std::string homeScreenId;
  // The scene's screens (objects of their own, not children of the manager).
  std::vector<eng::CompRef<Screen>> screens;
  // Called once after the first frame showed the home screen.
  std::function<void()> onHomeShown;

  Event<const std::string& /*from*/, const std::string& /*to*/> OnSwitchingScreens;
  Event<const std::string& /*id*/> OnShowingScreen;

  // Nothing when that screen is current; else Show(id, false, false).
  void Show(const std::string& screenId);
  void Show(const std::string& screenId, bool back, bool immediate);
  // Pops the last id and shows it going back; warns on an empty stack.
  void Back();
  // Drops stack entries above screenId and goes back to it; home when it is not on the stack.
  void BackTo(const std::string& screenId);
  // Shows the home screen going back and empties the stack (nothing when it is current).
  void Home();
  void ClearBackStack() { backStack_.clear(); }
  Screen* GetScreenById(const std::string& id) const;

  const std::string& HomeScreenId() const { return homeScreenId; }
  std::string CurrentScreenId() const;
  Screen* CurrentScreen() const { return currentScreen_.get(); }
  const std::vector<std::string>& BackStack() const { return backStack_; }

  // A screen made after the first frame: prepared like the configured ones and added.
  void AddScreen(Screen* screen);
  // Forgets a screen that is going away (it is no longer current; its id stays on the stack).
  void RemoveScreen(Screen* screen);

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void Prepare(Screen* screen);
  // The scene's taker of the back key (platform/back_key.h): the current screen keeps it, or
  // it goes back, or it quits on the home screen.
  eng::back_key::Answer BackKey();
  std::vector<std::string> backStack_;
  eng::CompRef<Screen> currentScreen_;
  bool started_ = false;
};

}  // namespace quorvel
