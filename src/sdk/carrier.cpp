/*
 * Lazily creates one object that survives scene changes and runs each After delay as a wait on it;
 * an empty reference leads to a new one.
 */
#include "sdk/carrier.h"

#include "platform/routine.h"

namespace sdk {

namespace {
class SdkCarrier : public eng::Component {};
}  // namespace

eng::SceneObject* Carrier() {
  static eng::ObjRef carrier;
  if (!carrier) {
    eng::SceneObject* obj = eng::CreateObject("SdkCarrier");
    obj->AddComponent<SdkCarrier>();
    obj->KeepAcrossScenes();
    carrier = obj;
  }
  return carrier.get();
}

void After(float seconds, std::function<void()> fn) { eng::WaitThen(Carrier(), seconds, std::move(fn)); }

}  // namespace sdk
