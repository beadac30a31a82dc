/*
 * Owns the scene objects and takes them from creation through first-frame and frame callbacks to
 * removal. Marking sets flags on a whole subtree at once, while the memory and the id entry stay
 * until a flush, so pointers held by a walk in progress remain usable. FlushDestroyed then works
 * in rounds, since the callbacks it makes may mark further objects. RunFirstFrames has to come
 * before RunFrames for a new component to get both calls in one frame.
 */
#include "engine/world.h"

#include <algorithm>

#include "engine/tween_runner.h"

namespace eng {

World& World::Get() {
  static World world;
  return world;
}

SceneObject* World::Create(const std::string& name, SceneObject* parent) {
  std::unique_ptr<SceneObject> obj(new SceneObject());
  obj->id_ = nextId_++;
  obj->name = name;
  SceneObject* raw = obj.get();
  objects_.push_back(std::move(obj));
  byId_[raw->id_] = raw;
  // A parent already marked for destruction is ignored, and the new object becomes a root.
  if (parent && !parent->destroyed_) raw->SetParent(parent, false);
  return raw;
}

SceneObject* World::Lookup(uint64_t id) const {
  if (id == 0) return nullptr;
  auto it = byId_.find(id);
  // Marked objects stay in the map until the flush, so finding the id is not enough and the flag
  // is tested too.
  if (it == byId_.end() || it->second->destroyed_) return nullptr;
  return it->second;
}

void World::MarkSubtree(SceneObject* obj) {
  obj->destroyed_ = true;
  for (SceneObject* c : obj->children_) MarkSubtree(c);
}

void World::MarkDestroy(SceneObject* obj) {
  if (!obj || obj->destroyed_) return;
  if (!byId_.count(obj->id_)) return;
  MarkSubtree(obj);
}

void World::MarkRemoved(Component* c) {
  if (!c || c->removed_) return;
  c->removed_ = true;
  c->enabled = false;
  componentsRemoved_ = true;
}

void World::FlushRemovedComponents() {
  while (componentsRemoved_) {
    // Cleared before the scan, so a component marked by an OnDestroyed during it sets the flag
    // again and gets another pass.
    componentsRemoved_ = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
      SceneObject* o = objects_[i].get();
      if (o->destroyed_) continue;  // the whole object goes below, components and all
      auto& list = o->components_;
      for (size_t j = 0; j < list.size(); ++j)
        if (list[j]->removed_) list[j]->OnDestroyed();
      list.erase(
          std::remove_if(list.begin(), list.end(), [](const std::unique_ptr<Component>& c) { return c->removed_; }),
          list.end());
    }
  }
}

void World::FlushDestroyed() {
  if (flushing_) return;  // OnDestroyed that destroys more: the loop below picks them up
  flushing_ = true;
  FlushRemovedComponents();
  // The bound ends a chain of OnDestroyed calls that keep making and destroying objects. Whatever
  // is still marked after 64 rounds waits for the next flush.
  for (int round = 0; round < 64; ++round) {
    // Children parented under a marked object after it was marked go with it.
    for (auto& o : objects_)
      if (o->destroyed_) MarkSubtree(o.get());
    std::vector<SceneObject*> doomed;
    for (auto& o : objects_)
      if (o->destroyed_ && byId_.count(o->id_)) doomed.push_back(o.get());
    if (doomed.empty()) break;
    for (SceneObject* o : doomed) {
      tw::Runner::Get().KillOwner(o->id_);
      // The size is read again on each step, because OnDestroyed may add components to this list.
      for (size_t i = 0; i < o->components_.size(); ++i) {
        o->components_[i]->OnDestroyed();
        ComponentAccess::EndLifetime(*o->components_[i]);
      }
    }
    for (SceneObject* o : doomed) {
      byId_.erase(o->id_);
      if (o->parent_ && !o->parent_->destroyed_) {
        auto& sib = o->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
      }
    }
    // Objects are freed only after every OnDestroyed of the round has run.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<SceneObject>& o) { return !byId_.count(o->id_); }),
                   objects_.end());
  }
  flushing_ = false;
}

void World::UnloadScene() {
  for (size_t i = 0; i < objects_.size(); ++i) {
    SceneObject* o = objects_[i].get();
    // Only roots are tested: marking one takes its whole subtree, and a child of a kept root stays
    // whatever its own keep_ says.
    if (!o->parent_ && !o->keep_) MarkDestroy(o);
  }
  FlushDestroyed();
}

void World::Clear() {
  for (size_t i = 0; i < objects_.size(); ++i) MarkDestroy(objects_[i].get());
  FlushDestroyed();
  // Anything an OnDestroyed made during teardown goes too, without further calls.
  for (auto& o : objects_) o->destroyed_ = true;
  // The map is emptied before the objects are freed, so a Lookup made meanwhile finds nothing
  // instead of a pointer to a dead object.
  byId_.clear();
  objects_.clear();
}

// Both counts are taken up front, so additions wait for a later walk, and the second bound in each
// loop covers a list that shrank. Components are held by unique_ptr, so c stays in place even if a
// callback makes the vector grow. Activity is tested once per object; a visitor that cares about a
// later change must return false itself.
template <class Visit>
void World::WalkComponents(Visit visit) {
  const size_t n = objects_.size();
  for (size_t i = 0; i < n && i < objects_.size(); ++i) {
    SceneObject* o = objects_[i].get();
    if (o->destroyed_ || !o->ActiveInHierarchy()) continue;
    const size_t m = o->components_.size();
    for (size_t j = 0; j < m && j < o->components_.size(); ++j) {
      Component& c = *o->components_[j];
      if (c.enabled && !c.removed_ && !visit(*o, c)) break;
    }
  }
}

void World::RunFirstFrames() {
  WalkComponents([](SceneObject& o, Component& c) {
    if (ComponentAccess::Started(c)) return true;
    // Set before the call, so a walk started from inside OnFirstFrame cannot run it a second time.
    ComponentAccess::Started(c) = true;
    c.OnFirstFrame();
    return !o.destroyed_;
  });
}

bool World::AnyFirstFramePending() const {
  for (const auto& o : objects_) {
    if (o->destroyed_ || o->components_.empty() || !o->ActiveInHierarchy()) continue;
    // Components marked removed need no test of their own, since MarkRemoved also disables them.
    for (const auto& c : o->components_)
      if (!ComponentAccess::Started(*c) && c->enabled) return true;
  }
  return false;
}

void World::RunFrames() {
  WalkComponents([](SceneObject& o, Component& c) {
    // A component added during this walk or enabled since RunFirstFrames is passed over until it
    // has had its first frame.
    if (!ComponentAccess::Started(c)) return true;
    c.OnFrame();
    // An object that deactivates itself gets no more frame calls in this walk, whereas
    // RunFirstFrames stops only for a destroyed one.
    return !o.destroyed_ && o.ActiveInHierarchy();
  });
}

// Reaches components that have not had their first frame yet, so OnAppPause may come before
// OnFirstFrame.
void World::SendPause(bool paused) {
  WalkComponents([paused](SceneObject&, Component& c) {
    c.OnAppPause(paused);
    return true;
  });
}

std::vector<SceneObject*> World::Live() const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->destroyed_) out.push_back(o.get());
  return out;
}

void World::AppendTree(SceneObject* obj, std::vector<SceneObject*>& out) const {
  out.push_back(obj);
  for (SceneObject* c : obj->children_)
    if (!c->destroyed_) AppendTree(c, out);
}

// Each parent comes directly before its subtree, and siblings keep the order of children_. A
// marked child is left out with everything below it.
std::vector<SceneObject*> World::TreeOrder() const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->parent_ && !o->destroyed_) AppendTree(o.get(), out);
  return out;
}

}  // namespace eng
