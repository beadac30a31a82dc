#include "block/cell.h"

#include <cstdlib>
#include <string>

#include "block/board_items/board_items.h"
#include "block/data.h"
#include "block/hooks.h"
#include "effects/block_end_game.h"
#include "effects/cell_shadown.h"
#include "effects/crack_controller.h"
#include "effects/my_resources.h"
#include "effects/pool_crack.h"
#include "effects/pools.h"
#include "effects/pools_block_end.h"
#include "effects/pools_cell_shadown.h"
#include "platform/random.h"
#include "platform/singleton.h"
#include "platform/tween.h"

namespace block {

namespace {
const std::string& Net() {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kNone;
  return effects::MyResources::instance ? effects::MyResources::instance->spriteNet : kNone;
}
std::string JewelImage(int idSprite) {
  return effects::MyResources::instance ? effects::MyResources::instance->Jewel(idSprite) : std::string();
}
}  // namespace

void Cell::OnCreate() {
  sprFront = object().sprite();
  spriteMask = object().mask();
}

void Cell::SetStatus(int value) { status = object().ActiveSelf() ? value : 0; }

eng::Color Cell::FrontColor() const { return sprFront ? sprFront->tint : eng::Color::Clear(); }
void Cell::SetFrontColor(eng::Color c) {
  if (sprFront) sprFront->tint = c;
}
void Cell::SetFrontSprite(const std::string& image) {
  if (sprFront) sprFront->image = image;
}

void Cell::SetActive(bool isActive, int idSprite, int newStatus) {
  IdSprite = idSprite;
  if (newStatus != cell_status::Empty) {
    // An obstacle always shows the obstacle picture, whatever colour a record names.
    SetFrontSprite(JewelImage(newStatus == cell_status::Obstacle ? 6 : idSprite));
    // The object is switched first because SetStatus reads its active state: on a still inactive
    // object the new status would be stored as 0.
    object().SetActive(isActive);
    SetStatus(newStatus);
    isAbilityFull = true;
  } else {
    // Opaque white also lifts the dimming of a rocket or extra-time cell.
    SetFrontColor(eng::Color::White());
    SetFrontSprite(Net());
    SetStatus(cell_status::Empty);
    isAbilityFull = isActive;
  }
}

void Cell::Reset() {
  SetFrontColor(eng::Color::Clear());
  isAbilityFull = status != cell_status::Empty;
}

void Cell::Clear() { SetFrontColor(eng::Color::Clear()); }

void Cell::Clear(float delay) {
  if (effects::PoolsBlockEnd::instance) {
    if (auto* dead = effects::PoolsBlockEnd::instance->GetObjectForType()) {
      dead->SetTranform(&object());
      if (dead->spr && effects::MyResources::instance) {
        if (Data::Rules().bombs) dead->spr->image = effects::MyResources::instance->spriteCellBomb;
        // When both rules are on, this second assignment wins and the dead block gets the time
        // picture.
        if (Data::Rules().clock) dead->spr->image = effects::MyResources::instance->spriteCellTime;
      }
    }
  }
  // A random length from 1 to 6 s makes the jewels vanish unevenly: with a delay of 0.3 and a fade
  // of 2, this one is gone at 2.3 s.
  const float fade = eng::rng::Range(1.0f, 6.0f);
  eng::SceneObject* self = &object();
  eng::tw::DelayedCall(self, delay, [self, fade] { eng::tw::Fade(self, 0.0f, fade); });
}

void Cell::ChangeSprite(int idSprite, int i, int j) {
  SetFrontSprite(Net());
  if (effects::PoolCrack::instance) {
    if (auto* crack = effects::PoolCrack::instance->GetObjectForType(false, true))
      crack->SetTranform(1.0f, object().Position(), idSprite);
  }
  if (cell_status::IsBoardItem(status)) board_items::Effect(status, i, j, true);
}

void Cell::ResetSprite(int i, int j) {
  // An occupied cell finds its jewel again through IdSprite, which ChangeSprite left alone; an
  // empty cell that was only previewed as filled goes back to the net picture.
  if (status != cell_status::Empty) {
    SetFrontSprite(JewelImage(IdSprite));
    eng::Required(effects::PoolCrack::instance).PoolObject(false);
  } else {
    SetFrontSprite(Net());
  }
  if (cell_status::IsBoardItem(status)) board_items::Effect(status, i, j, false);
}

void Cell::Effect(eng::Color color, int index) {
  eng::SceneObject* self = &object();
  // Index 4 starts at 0.5 + 0.2 = 0.7 s, so rising indices across the board make a travelling
  // wave.
  eng::tw::DelayedCall(self, 0.5f + 0.05f * static_cast<float>(index),
                       [self, color] { eng::tw::ColorTo(self, color, 0.1f); });
}

void Cell::SetSpriteMask(bool isActive, float time) {
  if (time <= 0) {
    if (spriteMask) spriteMask->enabled = isActive;
    return;
  }
  eng::SceneObject* self = &object();
  // A later call does not cancel this one, so a delayed switch still takes effect after an
  // immediate one.
  eng::tw::DelayedCall(self, time, [self, isActive] {
    if (auto* m = self->mask()) m->enabled = isActive;
  });
}

void Cell::EatEffect(int delta, int idSprite) {
  const eng::Vec3 p = object().Position();
  auto burst = [p, idSprite] {
    if (!effects::Pools::instance) return;
    if (auto* fx = effects::Pools::instance->GetObjectForType(std::to_string(idSprite))) {
      fx->SetPosition({p.x, p.y, -4.0f});
      effects::Pools::instance->PoolObject(fx, 1.5f);
    }
  };
  // Only the distance counts: delta -3 and delta 3 both wait 0.3 s, and delta 0 bursts within this
  // call.
  const float wait = static_cast<float>(std::abs(delta)) * 0.1f;
  if (wait <= 0) burst();
  else eng::tw::DelayedCall(&object(), wait, burst);
}

void Cell::SetActiveEffect(int delta, int idSprite) {
  if (effects::PoolsCellShadown::instance) {
    if (auto* copy = effects::PoolsCellShadown::instance->GetObjectForType("CellShadown", false, true, false)) {
      copy->SetSprite(idSprite, 0xFFFFFFFFu);
      copy->SetTranform(1.0f, object().Position(), delta);
    }
  }
  // The mask goes out after the same wait as the burst, so both keep step with the wave.
  SetSpriteMask(false, static_cast<float>(std::abs(delta)) * 0.1f);
}

}  // namespace block
