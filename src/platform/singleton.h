#pragma once
// Components that are the one instance of their class: a component registers itself in its
// class's static instance pointer when it is created, and a second copy destroys its own
// object. Called from OnCreate / OnDestroyed on the main thread.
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

}  // namespace eng
