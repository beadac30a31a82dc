// Looping music: a song is a tempo, a whole number of bars and parts (an instrument voice
// with its note events). Rendering wraps every note's tail round to the loop's start, so
// the loop has no seam: the end flows into the start exactly as one bar flows into the next.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dsp.h"
#include "voice.h"

namespace soundgen {

struct NoteEvent {
  double beat;   // start, in beats from the loop's start
  double beats;  // held for this many beats (the instrument's release rings on after)
  double pitch;  // MIDI note
  double velocity = 1.0;
};

struct Part {
  Voice instrument;  // start, length, note and notes are taken from each event
  std::vector<NoteEvent> events;
};

struct Song {
  std::string name;
  int bpm = 120;
  int beatsPerBar = 4;
  int bars = 8;
  std::vector<Part> parts;
  RoomSettings room;
};

// Samples in one loop; throws std::invalid_argument unless whole bars fill an exact
// number of samples (a fractional loop length would drift and click at the seam).
size_t loopSamples(const Song& song);

// One period of the loop, peak-normalised by the caller.
std::vector<double> renderSong(const Song& song);

// Compact note writing for song data -----------------------------------------------------

// "C4" = 60, "F#3", "Bb5"; throws std::invalid_argument on anything else.
double parsePitch(std::string_view name);

// "E5:1.5 D5:.5 -:1": pitch (or "-" for a rest) and length in beats, one after another.
std::vector<NoteEvent> melody(std::string_view text, double startBeat = 0.0, double velocity = 1.0);

// One chord per bar ("E3 G3 B3 D4"), every note held `beats` from the bar's start.
std::vector<NoteEvent> heldChords(const std::vector<std::string>& bars, int beatsPerBar, double beats,
                                  double velocity = 1.0);

// Broken chords: `pattern` lists indices into each bar's chord ("0 1 2 1"), one per step of
// `stepBeats`, repeated to fill the bar; `transpose` shifts in semitones.
std::vector<NoteEvent> arpeggio(const std::vector<std::string>& bars, std::string_view pattern, int beatsPerBar,
                                double stepBeats, double noteBeats, int transpose, double velocity = 1.0);

// A rhythm repeated every bar on one pitch per bar: 'X' accent, 'x' normal, '.' rest,
// one character per step of `stepBeats`.
std::vector<NoteEvent> rhythm(std::string_view pattern, const std::vector<double>& pitchPerBar, int beatsPerBar,
                              double stepBeats, double noteBeats, double velocity = 1.0);

// A melody written one bar per entry (notation as for `melody`); throws
// std::invalid_argument if a bar does not add up to `beatsPerBar` beats.
std::vector<NoteEvent> melodyBars(const std::vector<std::string>& bars, int beatsPerBar, double startBeat = 0.0,
                                  double velocity = 1.0);

// The same events moved later by `beats` (to repeat a phrase).
std::vector<NoteEvent> shifted(const std::vector<NoteEvent>& events, double beats);

// Concatenates event lists.
std::vector<NoteEvent> joined(std::initializer_list<std::vector<NoteEvent>> lists);

}  // namespace soundgen
