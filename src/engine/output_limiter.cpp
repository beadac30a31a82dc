#include "engine/output_limiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

OutputLimiter::OutputLimiter(int sampleRate)
    : attackStep_(static_cast<float>(1.0 / (kAttack * sampleRate))),
      releaseShare_(static_cast<float>(1.0 - std::exp(-1.0 / (kRelease * sampleRate)))) {}

void OutputLimiter::Process(const float* mixed, int16_t* out, size_t count) {
  if (needed_.size() < count) needed_.resize(count);
  // Backwards: the gain each sample needs, lowered ahead of every peak by at most one attack
  // step a sample, so the fall towards a peak is a ramp rather than a step.
  float ahead = 1.0f;
  for (size_t i = count; i-- > 0;) {
    const float level = std::fabs(mixed[i]);
    const float need = level > kCeiling ? kCeiling / level : 1.0f;
    ahead = std::min(need, ahead + attackStep_);
    needed_[i] = ahead;
  }
  // Forwards: never above what a sample needs, and back towards 1 at the release rate.
  float gain = gain_;
  for (size_t i = 0; i < count; ++i) {
    gain = std::min(needed_[i], gain + (1.0f - gain) * releaseShare_);
    if (gain > 0.9999f && needed_[i] >= 1.0f) gain = 1.0f;
    const float sample = std::clamp(mixed[i] * gain, -kCeiling, kCeiling);
    out[i] = static_cast<int16_t>(std::lround(sample * 32767.0f));
  }
  gain_ = gain;
}

}  // namespace eng
