// Small signal-processing building blocks shared by the effect and music renderers.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// MIDI note number (69 = A4 = 440 Hz) to frequency; fractional notes are allowed.
double midiToHz(double note);

// Deterministic noise source, so every build writes byte-identical clips.
class Rng {
 public:
  explicit Rng(uint64_t seed);
  double uniform();  // [0, 1)
  double bipolar();  // [-1, 1)

 private:
  uint64_t state_;
};

// Stable hash used to give every voice its own noise seed.
uint64_t hashSeed(const char* text, uint64_t salt);

// Two-pole state-variable filter (trapezoidal form): stays stable while the cutoff sweeps.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  Out process(double x, double cutoffHz, double q);

 private:
  double ic1_ = 0, ic2_ = 0;
  double lastCutoff_ = -1, lastQ_ = -1, g_ = 0, k_ = 0;  // coefficients kept while unchanged
};

// Correction that removes the aliasing step of a saw/square edge (phase t, increment dt).
double polyBlep(double t, double dt);

// A small Schroeder room. `process` runs in place; with `circular` the buffer is treated
// as one period of an endless loop, so the tail of the end rings on into the start.
struct RoomSettings {
  double size = 1.0;  // scales the delay lengths
  double feedback = 0.78;
  double damping = 0.3;  // 0 bright, 1 dull
  double wet = 0.2;
};
void applyRoom(std::vector<double>& buffer, const RoomSettings& room, bool circular);

}  // namespace soundgen
