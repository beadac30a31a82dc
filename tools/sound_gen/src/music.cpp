/*
 * Turns songs written as compact text into one seamless period of audio. The note helpers parse
 * pitches, chords and patterns into lists of NoteEvent timed in beats, which can be shifted and
 * joined to fill a Part. renderSong then converts beats to seconds, renders each event with its
 * part's instrument into one shared buffer, and adds the room last. Bad notation, uneven bars and
 * impossible tempos throw std::invalid_argument.
 */
#include "music.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace soundgen {

size_t loopSamples(const Song& song) {
  if (song.bpm <= 0 || song.beatsPerBar <= 0 || song.bars <= 0) {
    throw std::invalid_argument(song.name + ": tempo and bars must be positive");
  }
  // Multiplying first and dividing last keeps the remainder test exact, and the long long avoids
  // int overflow. For example, 32 beats at 120 bpm give 16 times kSampleRate.
  const long long numerator = 60LL * kSampleRate * song.beatsPerBar * song.bars;
  if (numerator % song.bpm != 0) {
    throw std::invalid_argument(song.name + ": bars do not fill a whole number of samples at this tempo");
  }
  return static_cast<size_t>(numerator / song.bpm);
}

std::vector<double> renderSong(const Song& song) {
  const size_t length = loopSamples(song);
  const double secondsPerBeat = 60.0 / song.bpm;
  const double loopBeats = static_cast<double>(song.beatsPerBar * song.bars);
  std::vector<double> mix(length, 0.0);
  for (size_t p = 0; p < song.parts.size(); ++p) {
    const Part& part = song.parts[p];
    for (size_t e = 0; e < part.events.size(); ++e) {
      const NoteEvent& ev = part.events[e];
      // A start equal to loopBeats is refused too, since that moment is already beat 0 of the next
      // pass.
      if (ev.beat < 0.0 || ev.beat >= loopBeats) {
        throw std::invalid_argument(song.name + ": a note starts outside the loop");
      }
      Voice v = part.instrument;
      v.start = ev.beat * secondsPerBeat;
      // The release is added on top, so the note is held for its full beats before it fades.
      v.length = ev.beats * secondsPerBeat + v.env.release;
      v.note = ev.pitch;
      v.notes = {0};
      v.step = 0;
      v.gain *= ev.velocity;
      // The seed depends on the song name and the event's position, so renders repeat exactly
      // while equal notes still get seeds of their own. Reordering events changes their seeds.
      renderVoice(v, mix, hashSeed(song.name.c_str(), p * 1000003ULL + e), /*wrap=*/true);
    }
  }
  applyRoom(mix, song.room, /*circular=*/true);
  return mix;
}

double parsePitch(std::string_view name) {
  static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
    throw std::invalid_argument("bad note name: " + std::string(name));
  }
  // Octaves begin at C, not A, hence the table's order. A flat may take this to -1: Cb4 comes out
  // as 59, just below C4.
  int pitchClass = kSteps[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++pitchClass;
    ++i;
  } else if (name[i] == 'b') {
    --pitchClass;
    ++i;
  }
  if (i >= name.size()) throw std::invalid_argument("bad note name: " + std::string(name));
  int octave = 0;
  for (; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') throw std::invalid_argument("bad note name: " + std::string(name));
    octave = octave * 10 + (name[i] - '0');
  }
  // F#3 gives 12 times 4 plus 6, which is 54.
  return 12.0 * (octave + 1) + pitchClass;
}

namespace {

std::vector<std::string> words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::vector<double> chordPitches(const std::string& chord) {
  std::vector<double> pitches;
  for (const auto& w : words(chord)) pitches.push_back(parsePitch(w));
  return pitches;
}

}  // namespace

std::vector<NoteEvent> melody(std::string_view text, double startBeat, double velocity) {
  std::vector<NoteEvent> out;
  double beat = startBeat;
  for (const auto& token : words(text)) {
    const auto colon = token.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("melody token without length: " + token);
    const double beats = std::stod(token.substr(colon + 1));
    const std::string pitch = token.substr(0, colon);
    // A rest adds no event but still moves the beat on: after "E5:1.5 -:1" the next note starts at
    // 2.5.
    if (pitch != "-") out.push_back({beat, beats, parsePitch(pitch), velocity});
    beat += beats;
  }
  return out;
}

std::vector<NoteEvent> melodyBars(const std::vector<std::string>& bars, int beatsPerBar, double startBeat,
                                  double velocity) {
  std::vector<NoteEvent> out;
  for (size_t b = 0; b < bars.size(); ++b) {
    double beats = 0.0;
    for (const auto& token : words(bars[b])) {
      const auto colon = token.find(':');
      // A token without a length counts as 0 here; if the bar still adds up, melody rejects that
      // token below.
      beats += colon == std::string::npos ? 0.0 : std::stod(token.substr(colon + 1));
    }
    // The tolerance allows for lengths such as thirds, whose decimal sums are not exact.
    if (std::fabs(beats - beatsPerBar) > 1e-9) {
      throw std::invalid_argument("melody bar " + std::to_string(b + 1) + " lasts " + std::to_string(beats) +
                                  " beats: " + bars[b]);
    }
    const auto bar = melody(bars[b], startBeat + static_cast<double>(b) * beatsPerBar, velocity);
    out.insert(out.end(), bar.begin(), bar.end());
  }
  return out;
}

std::vector<NoteEvent> heldChords(const std::vector<std::string>& bars, int beatsPerBar, double beats,
                                  double velocity) {
  std::vector<NoteEvent> out;
  for (size_t b = 0; b < bars.size(); ++b) {
    for (double pitch : chordPitches(bars[b])) {
      out.push_back({static_cast<double>(b) * beatsPerBar, beats, pitch, velocity});
    }
  }
  return out;
}

std::vector<NoteEvent> arpeggio(const std::vector<std::string>& bars, std::string_view pattern, int beatsPerBar,
                                double stepBeats, double noteBeats, int transpose, double velocity) {
  std::vector<int> order;
  for (const auto& w : words(pattern)) order.push_back(std::stoi(w));
  if (order.empty()) return {};
  // Rounded because the quotient may fall just short of a whole number; 4 beats in steps of 0.5
  // give 8.
  const int steps = static_cast<int>(std::lround(beatsPerBar / stepBeats));
  std::vector<NoteEvent> out;
  for (size_t b = 0; b < bars.size(); ++b) {
    const auto chord = chordPitches(bars[b]);
    for (int s = 0; s < steps; ++s) {
      const int index = order[static_cast<size_t>(s) % order.size()];
      if (index < 0) continue;  // -1 in a pattern is a rest
      // With three chord notes, index 4 picks note 1 and raises it by 12 semitones.
      const size_t i = static_cast<size_t>(index) % chord.size();
      // Indices past the chord climb into the next octave.
      const double octave = 12.0 * static_cast<double>(static_cast<size_t>(index) / chord.size());
      out.push_back(
          {static_cast<double>(b) * beatsPerBar + s * stepBeats, noteBeats, chord[i] + octave + transpose, velocity});
    }
  }
  return out;
}

std::vector<NoteEvent> rhythm(std::string_view pattern, const std::vector<double>& pitchPerBar, int beatsPerBar,
                              double stepBeats, double noteBeats, double velocity) {
  std::vector<NoteEvent> out;
  for (size_t b = 0; b < pitchPerBar.size(); ++b) {
    // The pattern's own length sets the number of steps: 4 beats at 0.5 need 8 characters, and
    // extra ones run into the next bar.
    for (size_t s = 0; s < pattern.size(); ++s) {
      const char c = pattern[s];
      if (c != 'x' && c != 'X') continue;
      out.push_back({static_cast<double>(b) * beatsPerBar + static_cast<double>(s) * stepBeats, noteBeats,
                     pitchPerBar[b], velocity * (c == 'X' ? 1.0 : 0.6)});
    }
  }
  return out;
}

std::vector<NoteEvent> shifted(const std::vector<NoteEvent>& events, double beats) {
  std::vector<NoteEvent> out = events;
  for (auto& e : out) e.beat += beats;
  return out;
}

// Lists are appended as given, not sorted by beat; renderSong places each event by its own start.
std::vector<NoteEvent> joined(std::initializer_list<std::vector<NoteEvent>> lists) {
  std::vector<NoteEvent> out;
  for (const auto& l : lists) out.insert(out.end(), l.begin(), l.end());
  return out;
}

}  // namespace soundgen
