#pragma once
// The base of every popup of the Sudoku mode. A popup shows (from Hidden only) with a fade or
// a zoom of its animContainer, reports its closing through the callback given to Show (at
// once, before the fade-out), and leaves the popup manager's open list as it starts to hide.
// The banner is hidden while a popup shows and shown again when it hides.
//
// States run Hidden → Showing → Shown → Hidding → Hidden; hiding while Showing cuts the show
// animation. Derived popups read their input in OnShowing and call Hide / HideWithAction from
// their buttons.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "framework/animation_curve.h"
#include "framework/ui_component.h"

namespace quorvel {

using PopupData = std::vector<std::any>;
// PopupClosed(cancelled, outData)
using PopupClosed = std::function<void(bool cancelled, const PopupData& outData)>;

class Popup : public UIComponent {
 public:
  enum class AnimType { Fade = 0, Zoom = 1 };
  enum class State { Shown = 0, Hidden = 1, Showing = 2, Hidding = 3 };

  bool canAndroidBackClosePopup = true;  // kept from the configuration; nothing reads it
  float animDuration = 0.3f;
  AnimType animType = AnimType::Zoom;
  AnimationCurve animCurve = AnimationCurve::Overshoot();
  eng::ObjRef animContainer;  // the panel the zoom scales (none: the zoom only fades)

  bool isInitialized = false;
  State state = State::Hidden;
  PopupClosed callback;

  // Deactivated, transparent, Hidden (the popup manager calls it on creation).
  virtual void Initialize();
  // Only from Hidden; false (and nothing happens) otherwise.
  bool Show(const PopupData& inData, PopupClosed closed);
  bool Show() { return Show({}, nullptr); }
  void Hide(bool cancelled, const PopupData& outData);
  void Hide(bool cancelled) { Hide(cancelled, {}); }
  // Not cancelled, with out-data [action]: for buttons that report a choice.
  void HideWithAction(const std::string& action) { Hide(false, {std::any(action)}); }
  // The back key's way out (PopupManager::CloseActivePopup): hides as cancelled. A popup with
  // no way back, only a way on, takes that way instead.
  virtual void Cancel() { Hide(true); }
  // A popup destroyed before the scene ends leaves the popup manager's lists.
  void OnDestroyed() override;

 protected:
  virtual void OnShowing(const PopupData& /*inData*/) {}
  // Leaves the popup manager's open list; derived popups call the base.
  virtual void OnHiding();
};

const char* StateName(Popup::State state);

}  // namespace quorvel
