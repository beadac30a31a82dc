#pragma once
// One square of the board: its status code, the colour of its jewel, the two flags of the line
// logic, and its drawing (the front sprite and the sprite mask of the passing light).
#include "block/cell_status.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace block {

class Cell : public eng::Component {
 public:
  // Drawables of its own object (set in OnCreate): they live and die with it.
  eng::Sprite* sprFront = nullptr;
  eng::SpriteMask* spriteMask = nullptr;
  int status = cell_status::Empty;
  bool isAbilityFull = false;  // filled for the line highlight (occupied or previewed)
  bool IsAbilityEat = false;   // in a completed line, waiting to be cleared
  int IdSprite = 0;            // jewel colour 0..5; 0 in an empty cell

  void OnCreate() override;

  int Status() const { return status; }
  void SetStatus(int value);  // a cell whose object is inactive keeps 0
  bool IsStar() const { return status == cell_status::Star; }
  bool IsBomb() const { return status == cell_status::Bomb; }
  bool IsRocket() const { return status == cell_status::Rocket; }
  bool IsAddTime() const { return status == cell_status::AddTime; }

  void SetActive(bool isActive, int idSprite, int newStatus);
  void Reset();  // front fully transparent; isAbilityFull = occupied
  void Clear();  // front fully transparent
  // Game over: a dead block behind the jewel, the jewel fading away after `delay` seconds.
  void Clear(float delay);
  // Line highlight: the jewel hidden under a crack animation of the dragged piece's colour.
  void ChangeSprite(int idSprite, int i, int j);
  void ResetSprite(int i, int j);
  // After 0.5 + 0.05 x index seconds the front colour tweens to `color` in 0.1 s.
  void Effect(eng::Color color, int index);
  void SetSpriteMask(bool isActive, float time);
  // Clearing: the burst of colour idSprite after |delta| x 0.1 s, and the jewel copy that stands
  // in for the vanished jewel until then.
  void EatEffect(int delta, int idSprite);
  void SetActiveEffect(int delta, int idSprite);

  eng::Color FrontColor() const;
  void SetFrontColor(eng::Color c);
  void SetFrontSprite(const std::string& image);
};

}  // namespace block
