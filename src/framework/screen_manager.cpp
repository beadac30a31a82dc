/*
 * Switches between screens by id and remembers the way back. Every switch runs through the
 * three-argument Show: it hides the current screen, puts its id on the stack unless the move goes
 * back, shows the next one and raises the two events around that. Back, BackTo and Home only
 * choose the id and the direction. Screens must be prepared, initialised and hidden, before they
 * are shown, which the first frame or AddScreen does.
 */
#include "framework/screen_manager.h"

#include <algorithm>

#include "framework/popup_manager.h"
#include "platform/app.h"
#include "platform/back_key.h"
#include "platform/input.h"
#include "platform/log.h"

namespace quorvel {

void ScreenManager::Prepare(Screen* s) {
  s->CG();
  s->Initialize();
  s->object().SetActive(true);
  s->Hide(false, true);
}

void ScreenManager::OnFirstFrame() {
  // The scene's answer, under every open popup: back a screen, or quit on the home screen.
  eng::back_key::Open(
      this, 0, [this] { return BackKey(); }, eng::back_key::Layer::Scene);
  backStack_.clear();
  for (const auto& ref : screens)
    if (Screen* s = ref.get()) Prepare(s);
  // From here on AddScreen prepares a screen itself; one added earlier is left to the loop above,
  // so that none is initialised twice.
  started_ = true;
  Show(homeScreenId, false, true);
  // Skipped when the home id matched no screen, or when a listener of OnShowingScreen has already
  // moved elsewhere.
  if (currentScreen_ && currentScreen_->id == homeScreenId && onHomeShown) onHomeShown();
}

void ScreenManager::AddScreen(Screen* screen) {
  if (!screen || std::find(screens.begin(), screens.end(), screen) != screens.end()) return;
  screens.push_back(screen);
  if (started_) Prepare(screen);
}

void ScreenManager::RemoveScreen(Screen* screen) {
  std::erase(screens, screen);
  if (currentScreen_ == screen) currentScreen_ = nullptr;
}

void ScreenManager::OnDestroyed() {
  eng::back_key::Close(this);
  currentScreen_ = nullptr;
  SingletonComponent::OnDestroyed();
}

void ScreenManager::OnFrame() {
  if (eng::input::BackPressed()) eng::back_key::Offer();
}

eng::back_key::Answer ScreenManager::BackKey() {
  // Asked before the home test, so a busy home screen also holds off quitting.
  if (currentScreen_ && currentScreen_->KeepsBackKey()) return eng::back_key::Answer::Keeps;
  if (CurrentScreenId() == homeScreenId) {
    eng::log::Info("[ScreenController] Back on the home screen: quitting.");
    eng::app::Quit();
  } else {
    Back();
  }
  return eng::back_key::Answer::Closes;
}

std::string ScreenManager::CurrentScreenId() const { return currentScreen_ ? currentScreen_->id : std::string(); }

Screen* ScreenManager::GetScreenById(const std::string& id) const {
  for (const auto& ref : screens)
    if (Screen* s = ref.get(); s && s->id == id) return s;
  eng::log::Error("[ScreenTransitionController] No Screen exists with the id " + id);
  return nullptr;
}

void ScreenManager::Show(const std::string& screenId) {
  if (currentScreen_ && currentScreen_->id == screenId) return;
  Show(screenId, false, false);
}

void ScreenManager::Show(const std::string& screenId, bool back, bool immediate) {
  Screen* next = GetScreenById(screenId);
  if (!next) {
    eng::log::Error("[ScreenController] Could not find screen with the given screenId: " + screenId);
    return;
  }
  if (currentScreen_) {
    // A copy taken before Hide, so the stack and the event get the id whatever Hide does to the
    // current screen.
    const std::string from = currentScreen_->id;
    currentScreen_->Hide(back, immediate);
    if (!back) backStack_.push_back(from);
    OnSwitchingScreens.Invoke(from, screenId);
  }
  next->Show(back, immediate);
  // Changed only after the new screen's Show has run: code called from there, or from
  // OnSwitchingScreens, still sees the old screen as current.
  currentScreen_ = next;
  OnShowingScreen.Invoke(screenId);
}

void ScreenManager::Back() {
  if (backStack_.empty()) {
    eng::log::Warning("[ScreenController] There is no screen on the back stack to go back to.");
    return;
  }
  const std::string id = backStack_.back();
  backStack_.pop_back();
  // With back true the screen being left is not pushed, so the stack only shrinks.
  Show(id, true, false);
}

void ScreenManager::BackTo(const std::string& screenId) {
  // With the stack [a, b, c], BackTo("a") drops c and b, then Back pops a and shows it, leaving
  // the stack empty.
  while (!backStack_.empty()) {
    if (backStack_.back() == screenId) {
      Back();
      return;
    }
    backStack_.pop_back();
  }
  Home();
}

void ScreenManager::Home() {
  if (currentScreen_ && currentScreen_->id == homeScreenId) return;
  Show(homeScreenId, true, false);
  ClearBackStack();
}

}  // namespace quorvel
