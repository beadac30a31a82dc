/*
 * Supplies pitch conversion, repeatable noise, filtering, edge smoothing and reverb for sound
 * rendering, one double sample at a time. The noise generator, the filter and the delay lines
 * carry state from sample to sample, so an instance serves one signal, fed in time order.
 * applyRoom builds fresh delay lines per call, so nothing rings over between buffers.
 */
#include "dsp.h"

#include <array>
#include <cmath>

namespace soundgen {

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Xorshift can never leave an all-zero state, so a zero seed is swapped for a nonzero constant.
Rng::Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ULL) {}

double Rng::uniform() {
  // xorshift64*: plenty for audio noise and fully reproducible.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint64_t r = state_ * 0x2545F4914F6CDD1DULL;
  // Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so the result stays
  // below 1.
  return static_cast<double>(r >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::bipolar() { return uniform() * 2.0 - 1.0; }

uint64_t hashSeed(const char* text, uint64_t salt) {
  uint64_t h = 1469598103934665603ULL ^ (salt * 0x100000001B3ULL);
  for (const char* p = text; *p; ++p) {
    h ^= static_cast<unsigned char>(*p);
    h *= 1099511628211ULL;
  }
  return h;
}

Svf::Out Svf::process(double x, double cutoffHz, double q) {
  if (cutoffHz != lastCutoff_ || q != lastQ_) {
    lastCutoff_ = cutoffHz;
    lastQ_ = q;
    // Caps the cutoff at 19845 Hz (0.45 of 44100), since the tangent runs to infinity at half the
    // sample rate.
    g_ = std::tan(kPi * std::fmin(cutoffHz, kSampleRate * 0.45) / kSampleRate);
    k_ = 1.0 / (q > 0.05 ? q : 0.05);
  }
  const double g = g_;
  const double k = k_;
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, x - k * v1 - v2};
}

// Nonzero only within one step of the phase wrap: with dt 0.1, t 0.05 gives -0.25 and t 0.95 gives
// 0.25.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

namespace {

class Comb {
 public:
  explicit Comb(size_t length) : line_(length, 0.0) {}
  double process(double x, double feedback, double damping) {
    const double y = line_[pos_];
    // Low-passes the fed-back signal: damping 0 passes y unchanged, and higher values dull the
    // echoes.
    store_ = y * (1.0 - damping) + store_ * damping;
    line_[pos_] = x + store_ * feedback;
    pos_ = (pos_ + 1) % line_.size();
    return y;
  }

 private:
  std::vector<double> line_;
  size_t pos_ = 0;
  double store_ = 0;
};

class Allpass {
 public:
  explicit Allpass(size_t length) : line_(length, 0.0) {}
  double process(double x) {
    const double buffered = line_[pos_];
    line_[pos_] = x + buffered * 0.5;
    pos_ = (pos_ + 1) % line_.size();
    return buffered - x;
  }

 private:
  std::vector<double> line_;
  size_t pos_ = 0;
};

}  // namespace

void applyRoom(std::vector<double>& buffer, const RoomSettings& room, bool circular) {
  if (buffer.empty() || room.wet <= 0.0) return;
  constexpr std::array<int, 4> kCombs{1557, 1617, 1491, 1422};
  constexpr std::array<int, 2> kAllpasses{556, 225};
  std::vector<Comb> combs;
  std::vector<Allpass> allpasses;
  // The extra one keeps a line from being empty at tiny sizes, where the modulo would divide by
  // zero.
  for (int len : kCombs) combs.emplace_back(static_cast<size_t>(std::lround(len * room.size)) + 1);
  for (int len : kAllpasses) allpasses.emplace_back(static_cast<size_t>(std::lround(len * room.size)) + 1);

  auto wetSample = [&](double x) {
    double acc = 0;
    for (auto& c : combs) acc += c.process(x, room.feedback, room.damping);
    acc *= 0.25;
    for (auto& a : allpasses) acc = a.process(acc);
    return acc;
  };

  // For a loop, one warm-up pass fills the delay lines with the end of the previous
  // period; the second pass then is exactly one period of the endless signal.
  if (circular) {
    for (double x : buffer) wetSample(x);
  }
  for (double& x : buffer) x += room.wet * wetSample(x);
}

}  // namespace soundgen
