#pragma once
// A piece: a rigid group of jewel cells of one colour, dealt into a tray slot. The player
// picks it up, drags it over the board (it previews where it would land and which lines it
// would complete) and lets go: it either places itself and hands over to the line clearing
// and the controller, or flies back to its slot.
//
// The object is made from a piece template: a root with a collider on the pieces' hit-test
// layer, one child per cell (child 0 is the anchor) and, added last, this component.
#include <vector>

#include "block/bpoint.h"
#include "block/game_data.h"
#include "platform/scene.h"

namespace block {

class Block : public eng::Component {
 public:
  int id = 0;                                 // template id
  int idPosInBot = 0;                         // tray slot 0..2
  int idSprite = 0;                           // jewel colour 0..5
  std::vector<eng::SceneObject*> trans;       // cells: children of the piece; child 0 is the anchor
  std::vector<eng::Sprite*> sprsBlockFront;   // their sprites (live with those children)
  std::vector<BPoint> matrixLocal;            // (row, column) offsets from child 0
  std::vector<BPoint> matrixWorld;            // covered cells at the current anchor, clamped
  BPoint bPointFirst;                         // board cell under child 0 at the last move
  BPoint bPointFirstCurent = BPoint::None();  // anchor of the current previews
  float posY = 0;                             // tray height to return to
  bool isVisible = true;                      // fits somewhere (bright) or not (dimmed)
  bool isEffectMove = false;                  // pick-up flight done: follows the finger

  void OnCreate() override;
  void OnFirstFrame() override;

  void Down(eng::Vec2 touchDown);
  void Drag(eng::Vec2 touchInput);
  void Up();

  bool CheckAbilitiInMatrixBlock(int i, int j) const;
  std::vector<BPoint> GetMatrixWorld(int i, int j) const;
  void SetColors(bool visible);
  void SetSprites();
  void SetTransform(eng::Vec3 pos, eng::Vec3 scale);
  void SetTransform(float posX, eng::Vec3 scale);
  void ScaleChild(float scale);
  GameData::BlockData GetBlockData() const { return {id, idPosInBot, idSprite}; }

  // Where the anchor child sits relative to the piece's root, in the root's own space.
  eng::Vec3 AnchorOffset() const;

 private:
  void SetMove();
  void SendHome();
  void SendHomePaused();                     // a held piece meets a paused game: home, and its previews taken back
  static constexpr float kHoldAbove = 2.6f;  // the finger does not hide the held piece

 public:
  static constexpr float kHomeSeconds = 0.22f;  // a refused piece's glide back to its slot
};

}  // namespace block
