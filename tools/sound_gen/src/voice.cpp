/*
 * Turns Voice descriptions into samples, added to whatever the buffer already holds. renderVoice
 * spreads a voice's notes over time and passes each to renderNote, which works sample by sample:
 * pitch with glide and vibrato, then FM, the sound source, the filter, and last the envelope and
 * tremolo. Each note gets fresh oscillators and filters, but all notes of a voice draw from one
 * random generator, so their order affects the noise. The seed fixes that sequence, which makes a
 * render repeatable.
 */
#include "voice.h"

#include <algorithm>
#include <cmath>

#include "dsp.h"

namespace soundgen {

namespace {

// The attack reaches 1 at t = attack, where the decay also starts from 1, so the two join without
// a step. A zero attack skips the first branch and so never divides by zero.
double envelopeAt(const Envelope& env, double t, double length) {
  if (t < 0.0 || t >= length) return 0.0;
  double level;
  if (t < env.attack) {
    level = t / env.attack;
  } else {
    const double decay = env.decay > 1e-6 ? env.decay : 1e-6;
    level = env.sustain + (1.0 - env.sustain) * std::exp(-(t - env.attack) / decay);
  }
  const double release = std::min(env.release, length);
  const double left = length - t;
  if (release > 0.0 && left < release) {
    // Raised-cosine fade: smooth at both ends, exactly zero at the note's end.
    level *= 0.5 - 0.5 * std::cos(kPi * left / release);
  }
  return level;
}

// One oscillator with its own phase, so detuned copies do not cancel each other.
class Oscillator {
 public:
  Oscillator(Wave wave, double phase) : wave_(wave), phase_(phase) {}

  // Phase is counted in cycles, 0 to 1, while `fmPhaseOffset` is in radians. Only sine and
  // triangle use the offset; saw and square ignore it.
  double next(double hz, double fmPhaseOffset) {
    const double dt = hz / kSampleRate;
    const double t = phase_;
    double y = 0.0;
    switch (wave_) {
      case Wave::Sine: y = std::sin(2.0 * kPi * t + fmPhaseOffset); break;
      case Wave::Triangle: {
        double u = t + fmPhaseOffset / (2.0 * kPi);
        u -= std::floor(u);
        y = 1.0 - 4.0 * std::fabs(u - 0.5);
        break;
      }
      case Wave::Saw: y = 2.0 * t - 1.0 - polyBlep(t, dt); break;
      case Wave::Square: {
        double t2 = t + 0.5;
        t2 -= std::floor(t2);
        y = (t < 0.5 ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(t2, dt);
        break;
      }
      case Wave::Noise:
      case Wave::Pluck: break;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return y;
  }

 private:
  Wave wave_;
  double phase_;
};

// Karplus-Strong string: a burst of noise circulating through a gentle averaging loop.
class PluckString {
 public:
  PluckString(double hz, Rng& rng) {
    // One trip round the line is one period: at 44100 Hz a 440 Hz note gives 100.2, rounded to 100
    // samples. The averaging needs two distinct neighbours, hence the minimum of 2.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kSampleRate / hz)));
    line_.resize(period);
    double prev = 0.0;
    for (double& s : line_) {
      prev = 0.5 * prev + 0.5 * rng.bipolar();  // softened burst: a warmer, rounder attack
      s = prev;
    }
  }
  double next() {
    const size_t nextPos = (pos_ + 1) % line_.size();
    const double y = line_[pos_];
    // Averaging neighbours wears down high harmonics faster than low ones, and the factor 0.996
    // makes the whole string die away.
    line_[pos_] = 0.996 * 0.5 * (line_[pos_] + line_[nextPos]);
    pos_ = nextPos;
    return y;
  }

 private:
  std::vector<double> line_;
  size_t pos_ = 0;
};

void renderNote(const Voice& v, double startSeconds, double pitch, std::vector<double>& out, Rng& rng, bool wrap) {
  const long long first = std::llround(startSeconds * kSampleRate);
  const long long count = std::llround(v.length * kSampleRate);
  const long long size = static_cast<long long>(out.size());
  if (size == 0 || count <= 0) return;

  const double baseHz = midiToHz(pitch);
  Oscillator oscA(v.wave, 0.0);
  Oscillator oscB(v.wave, 0.37);
  Oscillator modulator(Wave::Sine, 0.0);
  // Built for every wave, and filling it draws from `rng`; making it conditional would shift the
  // random sequence that noise voices hear.
  PluckString string(v.wave == Wave::Pluck ? baseHz : 440.0, rng);
  Svf filter, filter2;
  const double cutoffEnd = v.filter.cutoffEnd > 0.0 ? v.filter.cutoffEnd : v.filter.cutoff;
  const double detune = std::pow(2.0, v.detuneCents / 1200.0);

  for (long long n = 0; n < count; ++n) {
    long long index = first + n;
    if (wrap) {
      // In C++ % keeps the sign, so an index before the start needs the second step: -10 in a
      // buffer of 100 stays -10, then becomes 90.
      index = ((index % size) + size) % size;
    } else if (index < 0 || index >= size) {
      continue;
    }
    const double t = static_cast<double>(n) / kSampleRate;
    const double x = static_cast<double>(n) / static_cast<double>(count);

    double hz = baseHz;
    if (v.glide != 0.0 || v.vibratoHz > 0.0) {
      double semis = 0.0;
      if (v.glide != 0.0) semis += v.glide * (1.0 - std::pow(1.0 - x, v.glideCurve));
      if (v.vibratoHz > 0.0) semis += v.vibratoSemitones * std::sin(2.0 * kPi * v.vibratoHz * t);
      hz *= std::pow(2.0, semis / 12.0);
    }

    double fm = 0.0;
    if (v.fmRatio > 0.0) {
      const double depth = v.fmIndex * std::exp(-t / (v.fmDecay > 1e-6 ? v.fmDecay : 1e-6));
      fm = depth * modulator.next(hz * v.fmRatio, 0.0);
    }

    double y;
    switch (v.wave) {
      case Wave::Noise: y = rng.bipolar(); break;
      case Wave::Pluck: y = string.next(); break;
      default:
        y = oscA.next(hz, fm);
        if (v.detuneCents != 0.0) y = 0.5 * (y + oscB.next(hz * detune, fm));
        break;
    }

    if (v.filter.type != FilterType::None) {
      // An exponential sweep moves by equal ratios: from 900 Hz to 250 Hz it passes about 474 Hz
      // half-way, not 575.
      const double cutoff = cutoffEnd == v.filter.cutoff ? cutoffEnd
                                                         : v.filter.cutoff * std::pow(cutoffEnd / v.filter.cutoff, x);
      for (int stage = 0; stage < std::clamp(v.filter.stages, 1, 2); ++stage) {
        const auto f = (stage == 0 ? filter : filter2).process(y, cutoff, v.filter.q);
        y = v.filter.type == FilterType::LowPass ? f.low : v.filter.type == FilterType::HighPass ? f.high : f.band;
      }
    }

    double amp = v.gain * envelopeAt(v.env, t, v.length);
    if (v.tremoloHz > 0.0) {
      amp *= 1.0 - v.tremoloDepth * (0.5 - 0.5 * std::cos(2.0 * kPi * v.tremoloHz * t));
    }
    out[static_cast<size_t>(index)] += amp * y;
  }
}

}  // namespace

double voiceEnd(const Voice& voice) {
  const size_t notes = voice.notes.empty() ? 1 : voice.notes.size();
  return voice.start + voice.step * static_cast<double>(notes - 1) + voice.length;
}

void renderVoice(const Voice& voice, std::vector<double>& out, uint64_t seed, bool wrap) {
  Rng rng(seed);
  const std::vector<double> offsets = voice.notes.empty() ? std::vector<double>{0.0} : voice.notes;
  for (size_t i = 0; i < offsets.size(); ++i) {
    renderNote(voice, voice.start + voice.step * static_cast<double>(i), voice.note + offsets[i], out, rng, wrap);
  }
}

}  // namespace soundgen
