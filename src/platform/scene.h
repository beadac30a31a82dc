#pragma once
// The scene graph: objects with a transform, optional drawables and collider, and components.
//
// Ownership: the engine owns every SceneObject and Component. Game code holds raw pointers only
// for the current call; anything kept across frames (a delayed call, a tween, an HTTP callback)
// holds an ObjRef, which turns into nullptr once the object is destroyed.
//
// Destroy is deferred: Destroy(obj) marks the object (and its children) and the engine removes
// them at the end of the frame, calling OnDestroyed first. Lists being walked are never changed
// under the walker; objects created during a frame get OnFirstFrame before their first OnFrame,
// on the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/hook_slot.h"
#include "platform/lifetime.h"
#include "platform/math.h"

namespace eng {

class SceneObject;

// Layers used for hit tests (a 32-bit mask selects layers).
namespace layers {
constexpr int Default = 0;
constexpr int UI = 5;
constexpr int Block = 8;  // tray pieces, found by the touch ray cast
}  // namespace layers

// Generation-checked reference to a scene object: safe to keep across frames.
class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(const SceneObject* obj);  // NOLINT: implicit on purpose
  SceneObject* get() const;        // nullptr once destroyed (or marked for destroy)
  SceneObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  uint64_t id() const { return id_; }
  bool operator==(const ObjRef& o) const { return id_ == o.id_; }

 private:
  uint64_t id_ = 0;
};

// Base of all game behaviour. The engine calls, on the main thread:
//   OnCreate       right after the component is added (its object exists, siblings may not yet)
//   OnFirstFrame   once, at the start of the first frame the component is active
//   OnFrame        every frame while the object is active in the hierarchy and enabled
//   OnAppPause     true when the application goes to the background (or quits), false on return
//   OnDestroyed    when the object is removed (scene change, Destroy, shutdown)
class Component {
 public:
  virtual ~Component() = default;
  virtual void OnCreate() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnDestroyed() {}

  SceneObject& object() const { return *object_; }
  bool enabled = true;
  // Marked by DestroyComponent: no more calls; it leaves its object at the end of the frame.
  bool IsRemoved() const { return removed_; }

 protected:
  // The hook slots this component fills (`connections += Hooks().slot.Connect(...)`) and the
  // deferred work bound to it (`lifetime.Bind(...)`, platform/lifetime.h). The engine releases
  // both right after OnDestroyed: each slot is back to its default, bound work does nothing.
  HookConnections connections;
  Lifetime lifetime;

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* object_ = nullptr;
  bool started_ = false;
  bool removed_ = false;
  friend struct ComponentAccess;
};

// A component that moves its object over time by itself (the framework's interface animations,
// skeletons). The frame loop steps it where other components get OnFrame and paces the window
// by what the step answers, so an animation cannot stall half-way on a loop asleep at rest.
class Animation : public Component {
 public:
  // One frame: advance and apply. Returns the seconds until it next changes: 0 to be stepped
  // again at full rate, a positive time to let the loop sleep that long (a start delay, the
  // next whole step of a stepped animation), infinity when it rests.
  virtual double Advance() = 0;
  void OnFrame() final;

 private:
  bool movedLastFrame_ = false;
};

enum class Align { Left, Center, Right };

// A picture from assets/art/<image>.svg, drawn centred on the object, `size` world units
// before the object's scale. Tint multiplies the picture's colours; alpha is tint.a.
struct Sprite {
  std::string image;
  Vec2 size{1, 1};
  Color tint = Color::White();
  int order = 0;  // tie-break among equal depths: higher draws later (in front)
  bool visible = true;
  bool insideMaskOnly = false;  // drawn only where an enabled SpriteMask of the scene covers
  // A picture that covers the whole view and is meant to go on past it: the window draws it,
  // as it is, over the letterbox bars too (a flat backdrop, a popup's dimming veil). Other
  // backdrops fill the bars dimmed.
  bool fillsBars = false;
};

struct Text {
  std::string text;
  float size = 0.5f;  // letter height in world units, before the object's scale
  Color color = Color::White();
  Align align = Align::Center;
  bool bold = true;
  int order = 0;
  bool visible = true;
  Color outline = Color::Clear();  // drawn when alpha > 0
};

// A mask area (the sprite rectangle of its object) that `insideMaskOnly` sprites show through.
struct SpriteMask {
  Vec2 size{1, 1};
  bool enabled = false;
};

// Axis-aligned box in the object's local space (scaled with it, rotation ignored).
struct BoxCollider {
  Vec2 size{1, 1};
  Vec2 offset{0, 0};
  bool enabled = true;
};

class SceneObject {
 public:
  // --- identity
  std::string name;
  std::string tag;
  int layer = layers::Default;
  uint64_t id() const { return id_; }

  // --- activity
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }

  // --- transform (2D with depth z; rotation about z in degrees)
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 Position() const;  // world
  void SetPosition(Vec3 world);
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  float Rotation() const;  // world
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  void SetLocalScale(float s) { localScale_ = {s, s, s}; }
  Vec3 LossyScale() const;  // world scale, product of the chain
  // An animation that scales the object says so in every frame it sets the scale, with the
  // largest local scale it reaches (each axis, ends of the animation): the object's art is
  // then rasterised once for that size and drawn scaled, not again at every new size. An axis
  // given as 0 is not claimed (an animation of one axis leaves the others to their own).
  void MarkScaleAnimation(Vec3 largest);
  // How much larger than now the art of this object gets in the animations marked this frame
  // on it and its parents, per axis (below 1 while an ease overshoots); 0 × 0 when none is.
  Vec2 ScaleAnimationHeadroom() const;
  Vec3 LocalToWorld(Vec3 local) const;
  Vec3 WorldToLocal(Vec3 world) const;
  // Transparency group: multiplies the alpha of this object and all its descendants.
  float groupAlpha = 1.0f;
  float WorldGroupAlpha() const;
  // The group's tap switches: a group that does not block taps lets them through to what lies
  // behind (its buttons are no targets); a button in a group that is not interactable takes
  // the tap but does not fire. Both hold for the whole subtree.
  bool groupInteractable = true;
  bool groupBlocksTaps = true;
  bool WorldGroupInteractable() const;
  bool WorldGroupBlocksTaps() const;

  // --- hierarchy
  SceneObject* Parent() const { return parent_; }
  // Keeps the world position when worldPositionStays, else keeps the local values.
  void SetParent(SceneObject* parent, bool worldPositionStays = false);
  const std::vector<SceneObject*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int i) const { return children_.at(static_cast<size_t>(i)); }
  SceneObject* FindChild(const std::string& childName) const;  // direct children, then deeper

  // --- drawables (at most one of each per object)
  Sprite& AddSprite(const std::string& image, Vec2 size = {1, 1});
  Text& AddText(const std::string& text, float size = 0.5f);
  SpriteMask& AddMask(Vec2 size = {1, 1});
  BoxCollider& AddCollider(Vec2 size = {1, 1});
  Sprite* sprite() const { return sprite_.get(); }
  Text* text() const { return text_.get(); }
  SpriteMask* mask() const { return mask_.get(); }
  BoxCollider* collider() const { return collider_.get(); }

  // --- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Survives scene loads (only root objects; a child moves to the root first).
  void KeepAcrossScenes();
  bool KeptAcrossScenes() const { return keep_; }

  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

 private:
  friend class World;
  SceneObject() = default;
  void Attach(std::unique_ptr<Component> c);

  uint64_t id_ = 0;
  bool active_ = true;
  bool destroyed_ = false;
  bool keep_ = false;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Vec3 scaleLimit_{1, 1, 1};  // MarkScaleAnimation's, valid in frame scaleMarkFrame_
  long scaleMarkFrame_ = -1;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::unique_ptr<Sprite> sprite_;
  std::unique_ptr<Text> text_;
  std::unique_ptr<SpriteMask> mask_;
  std::unique_ptr<BoxCollider> collider_;
  std::vector<std::unique_ptr<Component>> components_;
};

// A template is a builder: it makes a fresh object tree and returns its root.
using Template = std::function<SceneObject*(SceneObject* parent)>;

// Makes an empty object (a root when parent is null). It joins the current scene.
SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
// Makes an object from a template, optionally under a parent, at a world position.
// Generation-checked reference to a component of another object, safe to keep across frames:
// null once its object is destroyed (or marked for it) or the component was taken off it
// (DestroyComponent). The pointer kept is only compared with the object's live components,
// never followed until it is found there.
template <class T>
class CompRef {
 public:
  CompRef() = default;
  CompRef(T* component)  // NOLINT: implicit on purpose, like ObjRef
      : object_(component ? &component->object() : nullptr), component_(component) {}
  T* get() const {
    SceneObject* o = object_.get();
    if (!o) return nullptr;
    for (const auto& c : o->Components())
      if (c.get() == component_) return c->IsRemoved() ? nullptr : component_;
    return nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  ObjRef object_;
  T* component_ = nullptr;
};

SceneObject* Instantiate(const Template& tmpl, SceneObject* parent = nullptr);
// Marks the object and its subtree for removal at the end of the frame.
void Destroy(SceneObject* obj);
void Destroy(const ObjRef& obj);
// Takes one component off its object: it gets no more calls from now on, and at the end of
// the frame it receives OnDestroyed and is freed (the object stays).
void DestroyComponent(Component* component);
// Finds an active object by name (first match in creation order), or nullptr.
SceneObject* Find(const std::string& name);
// Every live object, in creation order (for automation and tests).
std::vector<SceneObject*> AllObjects();
// The first live component of type T in the scene, or nullptr.
template <class T>
T* FindComponent() {
  for (auto* o : AllObjects())
    if (auto* c = o->GetComponent<T>()) return c;
  return nullptr;
}

// Nearest-first 2D ray cast (a point test): the frontmost (smallest world z) active object
// with an enabled collider on one of the layers in layerMask whose box contains the point.
SceneObject* Raycast(Vec2 worldPoint, uint32_t layerMask);
inline constexpr uint32_t LayerBit(int layer) { return 1u << layer; }

}  // namespace eng
