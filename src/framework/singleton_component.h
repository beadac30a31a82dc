#pragma once
// The framework's scene singletons (save manager, screen and popup managers, sound manager).
// The instance registers itself when the component is created; asking for it before that
// finds the component in the scene; when there is none a warning is logged and nullptr comes
// back. A second instance logs that one was already set and stays unregistered (its object
// lives on). Derived classes that override OnCreate / OnDestroyed call these first.
#include <cassert>
#include <string>
#include <typeinfo>

#include "platform/log.h"
#include "platform/scene.h"

namespace quorvel {

// "quorvel::SaveManager" → "SaveManager": the class name as log lines show it.
std::string ShortTypeName(const std::type_info& type);

template <class T>
class SingletonComponent : public eng::Component {
 public:
  // The instance, looked up in the scene when none registered yet; nullptr (and a warning)
  // when the scene has none.
  static T* Instance() {
    if (T* t = Lookup()) return t;
    eng::log::Warning("[SingletonComponent] Returning null instance for component of type " + ShortTypeName(typeid(T)) +
                      ".");
    return nullptr;
  }
  // The instance where the scene must hold it (the Sudoku mode's managers for its screens,
  // popups and board): a missing one is a programming error, caught by an assertion in debug
  // builds, not a silent skip.
  static T& Get() {
    T* t = Lookup();
    assert(t && "a scene singleton the caller needs is missing");
    return *t;
  }
  // The same without the warning: for callers to whom a missing instance is normal.
  static bool Exists() { return Lookup() != nullptr; }
  static T* InstanceIfAny() { return Lookup(); }

  void OnCreate() override {
    if (instance_ && instance_ != static_cast<T*>(this)) {
      eng::log::Warning("[SingletonComponent] Instance already set for type " + ShortTypeName(typeid(T)));
      return;
    }
    instance_ = static_cast<T*>(this);
  }
  void OnDestroyed() override {
    if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
  }

 private:
  static T* Lookup() {
    if (instance_ && !instance_->IsRemoved() && !instance_->object().IsDestroyed()) return instance_;
    instance_ = nullptr;
    for (eng::SceneObject* o : eng::AllObjects())
      for (const auto& c : o->Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsRemoved()) return instance_ = t;
    return nullptr;
  }
  static inline T* instance_ = nullptr;
};

}  // namespace quorvel
