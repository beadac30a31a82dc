#pragma once
// Components that are the one instance of their class: a component registers itself in its
// class's static instance pointer when it is created, and a second copy destroys its own
// object. Called from OnCreate / OnDestroyed on the main thread.
#include <cassert>

#include "platform/scene.h"

namespace eng {

// True when `self` is now the instance; false when another one was there first (and `self`'s
// object is on its way out).
template <class T>
bool RegisterInstance(T* self, T*& instance) {
  if (instance && instance != self) {
    eng::Destroy(&self->object());
    return false;
  }
  instance = self;
  return true;
}

// For the services whose instance is the most recently created one (an earlier copy stays, but
// is no longer the one reached).
template <class T>
void RegisterLatestInstance(T* self, T*& instance) {
  instance = self;
}

template <class T>
void UnregisterInstance(T* self, T*& instance) {
  if (instance == self) instance = nullptr;
}

// The instance of a class the scene always holds while the caller runs (the game scene's board
// and effect keepers for its controller and pieces): asked for where it must be there, so a
// missing one is a programming error, caught by an assertion in debug builds, not a silent skip.
// Where an instance may be missing (a panel that is not open, a scene without it, a component
// being destroyed) test the pointer instead.
template <class T>
T& Required(T* instance) {
  assert(instance && "a scene singleton the caller needs is missing");
  return *instance;
}

}  // namespace eng
