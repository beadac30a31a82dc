#pragma once
// The contract of a component with state in the save file "save.json".
//
// In its OnCreate a saveable component registers with the save manager and asks for its
// section at once; when one comes back it reads its members from it (a missing member reads
// as false, 0 or ""), else it takes its defaults:
//
//   void OnCreate() override {
//     if (SaveManager* sm = SaveManager::Instance()) {
//       sm->Register(this);
//       if (const eng::Json* s = sm->LoadSave(this)) { … read s->Get("key") … } else { … defaults … }
//     }
//   }
//   void OnDestroyed() override { SaveManager::Unregister(this); }
//
// Save() builds a fresh JSON object each time it is called (members in the order the file
// should show them); the save manager writes it under SaveId(). Ids are unique.
#include <string>

#include "platform/json.h"

namespace quorvel {

class ISaveable {
 public:
  virtual ~ISaveable() = default;
  virtual std::string SaveId() const = 0;
  virtual eng::Json Save() = 0;  // an object
};

}  // namespace quorvel
