#pragma once
// Haptic feedback.
namespace eng::haptics {

void HeavyImpact();
int ImpactCount();  // inspection: impacts since start

}  // namespace eng::haptics
