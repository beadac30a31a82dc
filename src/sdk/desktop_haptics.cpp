// Haptics on the desktop: no motor to drive; impacts are counted so the game's use of them
// can be seen in tests.
#include "platform/haptics.h"

namespace eng::haptics {

namespace {
int& Count() {
  static int count = 0;
  return count;
}
}  // namespace

void HeavyImpact() { ++Count(); }
int ImpactCount() { return Count(); }

}  // namespace eng::haptics
