// One synthesised voice: an oscillator (or noise, or a plucked string) with a pitch sweep,
// an envelope and an optional sweeping filter. A voice may hold several notes, sounded
// together (a chord) or one after another (an arpeggio). Clips and music are lists of voices.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Pluck };

// Attack (linear rise), exponential decay towards `sustain`, and a release that always
// brings the note to exactly zero at its end, so no voice ever stops with a click.
struct Envelope {
  double attack = 0.003;  // s
  double decay = 0.1;     // s, time constant of the fall from 1 to `sustain`
  double sustain = 0.0;   // level held after the decay
  double release = 0.02;  // s, the fade to zero at the end of the note
};

enum class FilterType { None, LowPass, HighPass, BandPass };

struct Filter {
  FilterType type = FilterType::None;
  double cutoff = 1000;  // Hz at the note's start
  double cutoffEnd = 0;  // Hz at the note's end (0: no sweep); swept exponentially
  double q = 0.707;
  int stages = 1;  // 2 runs the signal through a second identical filter: steeper skirts
};

struct Voice {
  Wave wave = Wave::Sine;
  double start = 0;              // s from the clip's start (first note)
  double length = 0.2;           // s each note lasts, release included
  double note = 69;              // MIDI pitch of the first note; fractional allowed
  double glide = 0;              // semitones swept over the note (negative: falling)
  double glideCurve = 1;         // 1 linear; above 1 the sweep is fast at first, then settles
  std::vector<double> notes{0};  // semitone offsets from `note`
  double step = 0;               // s between successive notes; 0 sounds them as a chord
  double gain = 1;
  Envelope env;
  double fmRatio = 0;    // modulator frequency / carrier frequency (0: no FM)
  double fmIndex = 0;    // modulation depth at the attack
  double fmDecay = 0.1;  // s, time constant of the depth's fall: bright strike, pure tail
  Filter filter;
  double detuneCents = 0;  // a second, detuned copy for width (pads)
  double vibratoHz = 0;
  double vibratoSemitones = 0;
  double tremoloHz = 0;  // amplitude wobble, depth `tremoloDepth` (0..1)
  double tremoloDepth = 0;
};

// Seconds from the clip's start to the end of the voice's last note.
double voiceEnd(const Voice& voice);

// Adds the voice into `out`. With `wrap` the buffer is one period of a loop and samples
// past its end continue at its start; otherwise samples past the end are dropped.
void renderVoice(const Voice& voice, std::vector<double>& out, uint64_t seed, bool wrap);

}  // namespace soundgen
