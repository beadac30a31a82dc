/*
 * Turns each object's stored local position, rotation and scale into world values by walking up
 * the parent links at every call. Nothing is cached, so a change to an ancestor counts at once for
 * its descendants, and the order in which links and transforms change matters. Group alpha,
 * activity and tap flags are gathered along the same walk, and the hit tests build on the results.
 * Creation, lookup and removal go through World; destroying only marks an object until the frame
 * loop flushes the marks.
 */
#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace eng {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// With y pointing up a positive angle turns counter-clockwise: (1, 0) at 90 degrees becomes (0,
// 1).
Vec3 RotateZ(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// An axis scaled to zero cannot be inverted; 0 keeps infinities and NaN out of the stored
// transforms.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

ObjRef::ObjRef(const SceneObject* obj) : id_(obj ? obj->id() : 0) {}
// Only the id is held, so the object is looked up afresh at each use instead of through a pointer
// that could dangle.
SceneObject* ObjRef::get() const { return World::Get().Lookup(id_); }

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void SceneObject::SetActive(bool active) { active_ = active; }

// Scale, then rotate, then move, then the parent's turn. With scale 2, rotation 90 and position
// (10, 0), local (1, 0) becomes (2, 0), (0, 2) and at last (10, 2).
Vec3 SceneObject::LocalToWorld(Vec3 local) const {
  Vec3 p{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  p = RotateZ(p, localRotation_) + localPosition_;
  return parent_ ? parent_->LocalToWorld(p) : p;
}

// Undoes LocalToWorld in reverse order, outermost ancestor first; the two must change together.
Vec3 SceneObject::WorldToLocal(Vec3 world) const {
  Vec3 p = parent_ ? parent_->WorldToLocal(world) : world;
  p = RotateZ(p - localPosition_, -localRotation_);
  return {SafeDiv(p.x, localScale_.x), SafeDiv(p.y, localScale_.y), SafeDiv(p.z, localScale_.z)};
}

Vec3 SceneObject::Position() const { return parent_ ? parent_->LocalToWorld(localPosition_) : localPosition_; }

void SceneObject::SetPosition(Vec3 world) { localPosition_ = parent_ ? parent_->WorldToLocal(world) : world; }

// Degrees are summed without wrapping: 350 under 20 gives 370.
float SceneObject::Rotation() const { return parent_ ? parent_->Rotation() + localRotation_ : localRotation_; }

// A per-axis product that leaves out rotations between the levels, so a child turned by 90 degrees
// still takes its x factor from the parent's x.
Vec3 SceneObject::LossyScale() const {
  if (!parent_) return localScale_;
  Vec3 p = parent_->LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void SceneObject::MarkScaleAnimation(Vec3 largest) {
  const long frame = time::FrameCount();
  // The first mark of a frame drops the limits of earlier frames; the frame stamp makes old marks
  // expire without a reset.
  if (scaleMarkFrame_ != frame) scaleLimit_ = {0, 0, 0};
  // Several animations of one frame (one per axis, say): the largest of each axis.
  scaleLimit_ = {std::max(scaleLimit_.x, std::fabs(largest.x)), std::max(scaleLimit_.y, std::fabs(largest.y)),
                 std::max(scaleLimit_.z, std::fabs(largest.z))};
  scaleMarkFrame_ = frame;
}

// How much larger the object may still get, as a factor per axis. At scale 0.5 with limit 1, under
// a parent at 0.8 with limit 1.2, the factor is 2 * 1.5 = 3. {0, 0} means that no animation was
// marked this frame on the object or its ancestors.
Vec2 SceneObject::ScaleAnimationHeadroom() const {
  const long frame = time::FrameCount();
  Vec2 room{1, 1};
  bool marked = false;
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o->scaleMarkFrame_ != frame) continue;
    marked = true;
    // An axis at (nearly) zero draws nothing: it says nothing either.
    const float x = std::fabs(o->localScale_.x), y = std::fabs(o->localScale_.y);
    if (x > 1e-4f && o->scaleLimit_.x > 0) room.x *= o->scaleLimit_.x / x;
    if (y > 1e-4f && o->scaleLimit_.y > 0) room.y *= o->scaleLimit_.y / y;
  }
  return marked ? room : Vec2{0, 0};
}

float SceneObject::WorldGroupAlpha() const {
  float a = 1;
  for (const SceneObject* o = this; o; o = o->parent_) a *= o->groupAlpha;
  return a;
}

bool SceneObject::WorldGroupInteractable() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->groupInteractable) return false;
  return true;
}

bool SceneObject::WorldGroupBlocksTaps() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->groupBlocksTaps) return false;
  return true;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so this also refuses an object as its own parent. A
  // cycle would make every upward walk endless.
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) {
      log::Warning("SetParent: '" + name + "' cannot become a child of its own descendant");
      return;
    }
  // Read before the links change, since these getters go through parent_.
  const Vec3 worldPos = Position();
  const float worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    for (auto it = sib.begin(); it != sib.end(); ++it)
      if (*it == this) {
        sib.erase(it);
        break;
      }
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // Local values are solved against the new parent: world scale 2 under a parent of scale 4
    // becomes 0.5. Without worldPositionStays they stay as they were and the object moves with its
    // new parent.
    const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
    localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
    localRotation_ = worldRot - (parent_ ? parent_->Rotation() : 0.0f);
    SetPosition(worldPos);
  }
}

// Direct children win over deeper ones; after that each branch is searched in turn. A destroyed
// child hides its whole subtree, while inactive children are found.
SceneObject* SceneObject::FindChild(const std::string& childName) const {
  for (SceneObject* c : children_)
    if (!c->destroyed_ && c->name == childName) return c;
  for (SceneObject* c : children_)
    if (!c->destroyed_)
      if (SceneObject* d = c->FindChild(childName)) return d;
  return nullptr;
}

// A second call reuses the existing sprite: earlier references stay valid and fields other than
// image and size keep their values. Text, mask and collider work alike.
Sprite& SceneObject::AddSprite(const std::string& image, Vec2 size) {
  if (!sprite_) sprite_ = std::make_unique<Sprite>();
  sprite_->image = image;
  sprite_->size = size;
  return *sprite_;
}

Text& SceneObject::AddText(const std::string& text, float size) {
  if (!text_) text_ = std::make_unique<Text>();
  text_->text = text;
  text_->size = size;
  return *text_;
}

SpriteMask& SceneObject::AddMask(Vec2 size) {
  if (!mask_) mask_ = std::make_unique<SpriteMask>();
  mask_->size = size;
  return *mask_;
}

BoxCollider& SceneObject::AddCollider(Vec2 size) {
  if (!collider_) collider_ = std::make_unique<BoxCollider>();
  collider_->size = size;
  return *collider_;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  // OnCreate runs last, when the component knows its object and is in the list. The raw pointer
  // stays good even if OnCreate attaches more components and the list reallocates.
  Component* raw = c.get();
  ComponentAccess::SetObject(*raw, this);
  components_.push_back(std::move(c));
  raw->OnCreate();
}

void SceneObject::KeepAcrossScenes() {
  // Detached first, so it no longer hangs under a parent that the scene change may remove.
  if (parent_) SetParent(nullptr, true);
  World::SetKeep(*this, true);
}

SceneObject* CreateObject(const std::string& name, SceneObject* parent) { return World::Get().Create(name, parent); }

SceneObject* Instantiate(const Template& tmpl, SceneObject* parent) {
  if (!tmpl) return nullptr;
  SceneObject* root = tmpl(parent);
  // A template may ignore the parent it is given; its result is then adopted with its local values
  // unchanged.
  if (root && parent && root->Parent() != parent && !root->IsDestroyed()) root->SetParent(parent, false);
  return root;
}

void Destroy(SceneObject* obj) { World::Get().MarkDestroy(obj); }
void Destroy(const ObjRef& obj) { World::Get().MarkDestroy(obj.get()); }
void DestroyComponent(Component* component) { World::Get().MarkRemoved(component); }

SceneObject* Find(const std::string& name) {
  for (SceneObject* o : World::Get().Live())
    if (o->name == name && o->ActiveInHierarchy()) return o;
  return nullptr;
}

std::vector<SceneObject*> AllObjects() { return World::Get().Live(); }

namespace {
bool ColliderContains(const SceneObject& o, Vec2 p) {
  const BoxCollider* c = o.collider();
  if (!c || !c->enabled) return false;
  const Vec3 s = o.LossyScale();
  const Vec3 pos = o.Position();
  const float cx = pos.x + c->offset.x * s.x, cy = pos.y + c->offset.y * s.y;
  // A mirrored object has a negative scale; without fabs its half sizes would be negative and no
  // point could be inside. Size 4 at scale -2 gives a half width of 4.
  const float hw = std::fabs(c->size.x * s.x) / 2, hh = std::fabs(c->size.y * s.y) / 2;
  return p.x >= cx - hw && p.x <= cx + hw && p.y >= cy - hh && p.y <= cy + hh;
}
}  // namespace

bool ColliderHit(const SceneObject& o, Vec2 worldPoint) { return ColliderContains(o, worldPoint); }

SceneObject* Raycast(Vec2 worldPoint, uint32_t layerMask) {
  SceneObject* best = nullptr;
  float bestZ = 0;
  // Tree order: among equal depths the one drawn later (in front) wins.
  for (SceneObject* o : World::Get().TreeOrder()) {
    // A layer outside 0 to 31 has no bit in the mask, so such an object is never hit.
    if (o->layer < 0 || o->layer > 31 || !(layerMask & LayerBit(o->layer))) continue;
    if (!o->ActiveInHierarchy() || !ColliderContains(*o, worldPoint)) continue;
    const float z = o->Position().z;
    // Smaller z is nearer. Of depths 2, 1, 1 the third object wins, because <= lets a later equal
    // replace the earlier.
    if (!best || z <= bestZ) {
      best = o;
      bestZ = z;
    }
  }
  return best;
}

}  // namespace eng
