#pragma once
// The last stage of the mixed output: the channels are summed in floating point (1.0 = full
// scale), and this turns the sum into 16-bit samples that never reach full scale. Several clips
// starting in one frame (a block clear starts four) can sum to well beyond full scale; cutting
// them off there is a harsh crackle, so the gain dips just enough instead and comes back
// smoothly. A sum below the ceiling passes unchanged once any dip has recovered.
//
// The gain starts falling ahead of a peak within the block being processed (up to kAttack
// seconds early), so it never jumps down, except at a block's first samples when the previous
// block could not know what came next.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class OutputLimiter {
 public:
  static constexpr float kCeiling = 0.95f;   // of full scale: the loudest sample written
  static constexpr double kAttack = 0.002;   // seconds the gain may fall ahead of a peak
  static constexpr double kRelease = 0.120;  // seconds for the gain to come most of the way back

  explicit OutputLimiter(int sampleRate = 44100);

  // `mixed` holds `count` summed samples (any size); `out` gets them limited.
  void Process(const float* mixed, int16_t* out, size_t count);
  float Gain() const { return gain_; }  // the gain the last sample was given

 private:
  float attackStep_;
  float releaseShare_;
  float gain_ = 1.0f;
  std::vector<float> needed_;  // per sample of the block: the most gain it may have
};

}  // namespace eng
