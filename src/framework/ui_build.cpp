/*
 * Builds the objects that screens, popups, labels and buttons are made of. Each function creates
 * an object under the given parent, adds the parts it needs to be drawn, clicked or animated, and
 * returns it; MakeButton calls MakeLabel for its caption.
 */
#include "framework/ui_build.h"

#include "framework/canvas_group.h"
#include "framework/rect_transform.h"
#include "framework/sound_manager.h"
#include "framework/ui_component.h"
#include "platform/camera.h"
#include "platform/ui.h"

namespace quorvel::ui {

eng::SceneObject* MakeScreenObject(eng::SceneObject* parent, const std::string& id, const std::string& background) {
  eng::SceneObject* o = eng::CreateObject("Screen_" + id, parent);
  o->layer = eng::layers::UI;
  o->SetLocalPosition({0, 0, depth::kScreen});
  if (!background.empty()) o->AddSprite(background, {eng::camera::kViewWidth, eng::camera::kViewHeight});
  // UIAnimation looks for these two components: the rectangle for position and size, the group for
  // alpha.
  GetOrAdd<RectTransform>(o)->SetSizeDelta({eng::camera::kViewWidth, eng::camera::kViewHeight});
  GetOrAdd<CanvasGroup>(o);
  return o;
}

eng::SceneObject* MakePopupObject(eng::SceneObject* parent, const std::string& name, const std::string& panelImage,
                                  eng::Vec2 size, eng::SceneObject** panel) {
  eng::SceneObject* root = eng::CreateObject(name, parent);
  root->layer = eng::layers::UI;
  root->SetLocalPosition({0, 0, depth::kPopup});
  eng::SceneObject* dim = eng::CreateObject(name + "Backdrop", root);
  dim->layer = eng::layers::UI;
  // Larger than the view so it also covers the letterbox edges; an opaque picture tinted black
  // (the renderer draws pictures only).
  const eng::Vec2 cover{eng::camera::kViewWidth * 1.5f, eng::camera::kViewHeight * 1.5f};
  dim->AddSprite("menu_bg", cover).tint = eng::Color(0, 0, 0, 0.6f);
  dim->AddCollider(cover);
  dim->AddComponent<eng::ClickBlocker>();
  eng::SceneObject* box = eng::CreateObject(name + "Panel", root);
  box->layer = eng::layers::UI;
  // The backdrop stays at the root's own depth, so this offset separates the panel from it.
  box->SetLocalPosition({0, 0, -0.1f});
  box->AddSprite(panelImage, size);
  box->AddCollider(size);
  box->AddComponent<eng::ClickBlocker>();
  // With these the panel can take position and size animations, and the root an Alpha one.
  GetOrAdd<RectTransform>(box);
  GetOrAdd<CanvasGroup>(root);
  // The caller may pass null when it does not need the panel.
  if (panel) *panel = box;
  return root;
}

eng::SceneObject* MakeLabel(eng::SceneObject* parent, const std::string& name, const std::string& text, float size,
                            eng::Vec3 localPos, eng::Color color) {
  eng::SceneObject* o = eng::CreateObject(name, parent);
  o->SetLocalPosition(localPos);
  o->AddText(text, size).color = color;
  return o;
}

eng::SceneObject* MakeButton(eng::SceneObject* parent, const std::string& name, const std::string& image,
                             eng::Vec2 size, const std::string& label, eng::Vec3 localPos,
                             std::function<void()> onClick, const std::string& soundId) {
  eng::SceneObject* o = eng::CreateObject(name, parent);
  o->layer = eng::layers::UI;
  o->SetLocalPosition(localPos);
  o->AddSprite(image, size);
  o->AddCollider(size);
  auto* b = o->AddComponent<eng::Button>();
  // An empty function is not registered; calling one would throw.
  if (onClick) b->AddListener(std::move(onClick));
  // Added after the Button, which ButtonSound looks for when it is created. The id is read only on
  // a click, so setting it afterwards is in time.
  if (!soundId.empty()) o->AddComponent<ButtonSound>()->soundId = soundId;
  // The text size follows the button's height: 100 high gives 42.
  if (!label.empty()) MakeLabel(o, name + "Label", label, size.y * 0.42f, {0, 0, -0.05f});
  return o;
}

}  // namespace quorvel::ui
