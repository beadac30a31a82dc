#pragma once
// What the keepers of the board items share: each is its scene's one keeper of its kind (the
// board reaches the items while any keeper is there, see board_items.h); every piece is a new
// copy of a template placed in front of its cell; and the line highlight wobbles the first
// piece on a cell that is still on the board.
#include "block/board_items/item_list.h"
#include "platform/scene.h"
#include "platform/singleton.h"

namespace block {

template <class Self>
class ItemKeeper : public eng::Component {
 public:
  static inline Self* instance = nullptr;

  void OnCreate() override { RegisterInstance(static_cast<Self*>(this), instance); }
  void OnDestroyed() override { UnregisterInstance(static_cast<Self*>(this), instance); }

 protected:
  // A new copy of the template under the keeper, centred on the cell and `lift` nearer the
  // viewer; nullptr when there is no template or the copy carries no T.
  template <class T>
  T* PlaceCopy(const eng::Template& piece, eng::Vec3 cellWorld, float lift) {
    if (!piece) return nullptr;
    eng::SceneObject* obj = eng::Instantiate(piece, &this->object());
    T* placed = obj ? obj->GetComponent<T>() : nullptr;
    if (!placed) return nullptr;
    obj->SetPosition({cellWorld.x, cellWorld.y, cellWorld.z - lift});
    return placed;
  }

  // Starts or stops the wobble of the first listed piece on (i, j) for which onBoard holds.
  template <class T, class OnBoard>
  static void ShakeFirstOn(const SpecialList<T>& list, int i, int j, bool isShake, OnBoard onBoard) {
    for (T* piece : list.Items()) {
      if (!onBoard(*piece) || !piece->CheckVisible(i, j)) continue;
      piece->SetShake(isShake);
      return;
    }
  }
};

}  // namespace block
