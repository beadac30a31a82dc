#include "effects/my_resources.h"

#include <algorithm>

#include "platform/singleton.h"

const std::string& MyResources::Jewel(int idSprite) const {
  return spriteCellFront[static_cast<size_t>(std::clamp(idSprite, 0, 6))];
}

void MyResources::OnCreate() { RegisterInstance(this, instance); }
void MyResources::OnDestroyed() { UnregisterInstance(this, instance); }
