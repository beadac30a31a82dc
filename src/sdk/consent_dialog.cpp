/*
 * Builds the consent question as a tree of overlay objects under one root and passes on a single
 * answer. The root reference is the only lasting state: it is set while the dialog is open, blocks
 * a second opening and is cleared by the first answer. Both buttons share one callback holder, and
 * Answer hands the callback to After once it has asked for the root's destruction.
 */
#include "sdk/consent_dialog.h"

#include "platform/camera.h"
#include "platform/ui.h"
#include "sdk/carrier.h"
#include "sdk/demo_overlay.h"
#include "sdk/overlay_parts.h"

namespace sdk::demo {

namespace {

eng::ObjRef& Dialog() {
  static eng::ObjRef dialog;
  return dialog;
}

// The callback is copied out of the shared holder, so the posted call does not depend on the
// buttons whose listeners own that holder.
void Answer(const std::shared_ptr<std::function<void(bool)>>& onAnswer, bool personalised) {
  if (!Dialog()) return;  // a second tap in the same frame
  eng::Destroy(Dialog());
  Dialog() = eng::ObjRef();
  auto fn = *onAnswer;
  if (fn) After(0, [fn, personalised] { fn(personalised); });
}

}  // namespace

bool ConsentDialogOpen() { return static_cast<bool>(Dialog()); }

void OpenConsentDialog(std::function<void(bool personalised)> onAnswer) {
  // While a dialog is open, the new callback is dropped without being called.
  if (Dialog()) return;
  auto answer = std::make_shared<std::function<void(bool)>>(std::move(onAnswer));
  const float w = eng::camera::kViewWidth, h = eng::camera::kViewHeight;
  eng::SceneObject* root = eng::CreateObject("DemoConsentDialog");
  root->SetLocalPosition({0, 0, kOverlayZ + 50});  // behind an advert, in front of the game
  root->layer = eng::layers::UI;
  root->KeepAcrossScenes();
  Dialog() = root;

  eng::SceneObject* shade = Box(root, "ConsentBackdrop", {0, 0, 0}, {w, h}, eng::Color::Rgb255(40, 42, 70, 235),
                                "game_bg");
  shade->AddCollider({w, h});
  shade->AddComponent<eng::ClickBlocker>();
  eng::SceneObject* card = Picture(root, "ConsentCard", {0, 0, -0.1f}, "panel_bg", {6.2f, 6.2f});
  Label(card, "ConsentTitle", {0, 2.55f, -0.01f}, "Your privacy", 0.44f, eng::Color::White());
  const char* lines[] = {"Tessera is free because of adverts.", "May our ad partners use data from",
                         "this device to show adverts that", "suit you better?"};
  float y = 1.25f;
  for (const char* line : lines) {
    Label(card, "ConsentText", {0, y, -0.01f}, line, 0.27f, kMuted, eng::Align::Center, false);
    // The four lines sit at 1.25, 0.83, 0.41 and -0.01, which leaves room above the accept button
    // at -1.45.
    y -= 0.42f;
  }
  eng::SceneObject* yes = MakeButton(card, "ConsentAcceptButton", {0, -1.45f, -0.02f}, "button_green", {4.2f, 1.1f},
                                     [answer] { Answer(answer, true); });
  Label(yes, "ConsentAcceptText", {0, 0.02f, -0.01f}, "Yes, personalise", 0.34f, eng::Color::White());
  eng::SceneObject* no = MakeButton(card, "ConsentDeclineButton", {0, -2.5f, -0.02f}, "button_blue", {4.2f, 0.9f},
                                    [answer] { Answer(answer, false); });
  Label(no, "ConsentDeclineText", {0, 0.02f, -0.01f}, "No, general adverts only", 0.28f, eng::Color::White());
}

}  // namespace sdk::demo
