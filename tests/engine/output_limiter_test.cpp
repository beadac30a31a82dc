// The mixed output's limiter: sums beyond full scale never clip, quiet sums pass unchanged.
#include "engine/output_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace eng {
namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;  // the device's buffer

std::vector<float> Sine(double amplitude, size_t count, double phase = 0) {
  std::vector<float> s(count);
  for (size_t i = 0; i < count; ++i) s[i] = static_cast<float>(amplitude * std::sin(phase + i * 0.07));
  return s;
}

std::vector<int16_t> Limit(OutputLimiter& limiter, const std::vector<float>& mixed) {
  std::vector<int16_t> out(mixed.size());
  for (size_t at = 0; at < mixed.size(); at += kBlock) {
    const size_t n = std::min<size_t>(kBlock, mixed.size() - at);
    limiter.Process(mixed.data() + at, out.data() + at, n);
  }
  return out;
}

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

TEST(OutputLimiter, AQuietSumPassesUnchanged) {
  OutputLimiter limiter(kRate);
  const auto mixed = Sine(0.6, kRate / 2);
  const auto out = Limit(limiter, mixed);
  for (size_t i = 0; i < mixed.size(); ++i) ASSERT_EQ(out[i], std::lround(mixed[i] * 32767.0f)) << "at " << i;
  EXPECT_EQ(limiter.Gain(), 1.0f);
}

// Four loud clips at once over music, then the music alone: never at full scale, as loud as
// the ceiling allows while they sound, no sudden step in the gain, and back to unchanged after.
TEST(OutputLimiter, ASumBeyondFullScaleDipsAndRecovers) {
  OutputLimiter limiter(kRate);
  const size_t burstFrom = 11 * kBlock + 300, burstTo = burstFrom + kRate / 5, total = kRate * 3 / 2;
  auto mixed = Sine(0.3, total);
  for (size_t i = burstFrom; i < burstTo; ++i)
    mixed[i] += static_cast<float>(4 * 0.55 * std::sin((i - burstFrom) * 0.11));
  const auto out = Limit(limiter, mixed);

  const int ceiling = static_cast<int>(std::lround(OutputLimiter::kCeiling * 32767.0f));
  EXPECT_LE(Peak(out, 0, total), ceiling);
  EXPECT_GE(Peak(out, burstFrom, burstTo), ceiling - 2) << "the clear got quieter than it needs to";
  EXPECT_EQ(Peak(out, 0, burstFrom - kBlock), std::lround(0.3 * 32767.0)) << "the music before it changed";
  // The gain falls as a ramp ahead of the burst within its block (a step would crackle).
  auto gain = [&](size_t i) { return out[i] / (mixed[i] * 32767.0); };
  double lowest = 1, largestStep = 0;
  for (size_t i = burstFrom - 250; i < burstFrom + 400; ++i) {
    if (std::fabs(mixed[i]) < 0.05 || std::fabs(mixed[i + 1]) < 0.05) continue;
    lowest = std::min(lowest, gain(i));
    largestStep = std::max(largestStep, std::fabs(gain(i + 1) - gain(i)));
  }
  EXPECT_LT(lowest, 0.5);
  EXPECT_LT(largestStep, 0.02) << "the gain jumped at the burst";
  // A second after the burst the music is as it was.
  EXPECT_NEAR(Peak(out, total - kRate / 4, total), 0.3 * 32767.0, 0.003 * 32767.0);
}

}  // namespace
}  // namespace eng
