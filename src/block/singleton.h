#pragma once
// The block game's singletons: a component registers itself in its class's static `instance`
// when it is created; a second copy destroys its own object. Unregisters when it goes away.
#include "platform/scene.h"

template <class T>
bool RegisterInstance(T* self, T*& instance) {
  if (instance && instance != self) {
    eng::Destroy(&self->object());
    return false;
  }
  instance = self;
  return true;
}

template <class T>
void UnregisterInstance(T* self, T*& instance) {
  if (instance == self) instance = nullptr;
}
