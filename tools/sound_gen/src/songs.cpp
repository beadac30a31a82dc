/*
 * Builds the scores of the game's music loops as plain data: each song function pairs instrument
 * voices with the notes they play and returns them in a Song with its tempo, length and room. No
 * audio is rendered here; songTable builds the songs on its first call and hands out the same
 * table afterwards. Chords, bass roots and melody are separate lists with one entry per bar, so
 * they must stay in step with each other and with `bars`. Shifts count beats, while envelope times
 * are in seconds and don't follow a change of tempo.
 */
#include "songs.h"

namespace soundgen {

namespace {

using W = Wave;
using F = FilterType;

// Calm background loop: C major, 100 bpm, 16 bars (38.4 s). An eight-bar phrase is heard
// twice; the second time the plucked arpeggio fills in and a soft pulse joins.
Song background() {
  constexpr int kBeats = 4;
  const std::vector<std::string> chords{
      "E3 G3 B3 D4",  // C maj9
      "D3 G3 B3 E4",  // G6 over B
      "E3 G3 C4 E4",  // A m7
      "E3 A3 C4 F4",  // F maj7
      "E3 G3 C4 D4",  // C add9 over E
      "F3 A3 C4 D4",  // D m7
      "F3 A3 C4 E4",  // F maj7
      "D3 G3 C4 D4",  // G sus4
  };
  // The eight-bar progression is doubled to one chord per bar for all 16 bars, so the pad plays
  // the same harmony under both halves of the tune.
  std::vector<std::string> chords16 = chords;
  chords16.insert(chords16.end(), chords.begin(), chords.end());
  // MIDI pitches, one per bar, kept apart from the chords because a voicing may leave its root to
  // the bass: bar 1 has 48 (C3) under E3 G3 B3 D4, which holds no C itself.
  const std::vector<double> roots{48, 47, 45, 41, 40, 38, 41, 43, 48, 47, 45, 41, 40, 38, 41, 43};
  const std::vector<std::string> firstHalf(chords16.begin(), chords16.begin() + 8);
  const std::vector<std::string> secondHalf(chords16.begin() + 8, chords16.end());
  // Eight bars only, since the pulse parts enter at the second half. The pitch 40 matters to the
  // thump; the shaker is noise, which has no pitch.
  const std::vector<double> pulseBars(8, 40.0);

  const Voice pad{.wave = W::Saw,
                  .gain = 0.085,
                  .env = {.attack = 0.6, .decay = 1.2, .sustain = 0.7, .release = 0.9},
                  .filter = {.type = F::LowPass, .cutoff = 1100, .q = 0.6},
                  .detuneCents = 9};
  const Voice bass{.wave = W::Sine,
                   .gain = 0.38,
                   .env = {.attack = 0.01, .decay = 0.6, .sustain = 0.5, .release = 0.2},
                   .fmRatio = 1.0,
                   .fmIndex = 0.6,
                   .fmDecay = 0.2};
  const Voice pluck{.wave = W::Pluck,
                    .gain = 0.24,
                    .env = {.attack = 0.001, .decay = 0.45, .release = 0.15},
                    .filter = {.type = F::LowPass, .cutoff = 3200, .q = 0.7}};
  // The ratio 3.5 isn't a whole number, so the partials are inharmonic, like those of struck
  // metal. The short `fmDecay` confines them to the strike: after 0.06 s the depth is down from
  // 0.9 to about 0.33.
  const Voice bell{.wave = W::Sine,
                   .gain = 0.3,
                   .env = {.attack = 0.006, .decay = 0.45, .sustain = 0.25, .release = 0.3},
                   .fmRatio = 3.5,
                   .fmIndex = 0.9,
                   .fmDecay = 0.06,
                   .vibratoHz = 4.5,
                   .vibratoSemitones = 0.06};
  const Voice shaker{.wave = W::Noise,
                     .gain = 0.05,
                     .env = {.attack = 0.004, .decay = 0.03, .release = 0.02},
                     .filter = {.type = F::HighPass, .cutoff = 7000, .q = 0.7}};
  // With a curve of 3 most of the drop comes early: half-way through the note 1 - 0.5^3 = 0.875 of
  // it is done, or 7 of the 8 semitones, which gives a knock rather than a slide.
  const Voice thump{.wave = W::Sine,
                    .glide = -8,
                    .glideCurve = 3,
                    .gain = 0.3,
                    .env = {.attack = 0.002, .decay = 0.12, .release = 0.08}};

  // One string per bar, and the lengths in each must add up to `kBeats` (bar 1: 1.5 + .5 + 1 + 1 =
  // 4), otherwise melodyBars throws std::invalid_argument.
  const auto tune = melodyBars(
      {
          "E5:1.5 D5:.5 C5:1 G4:1",
          "B4:1.5 C5:.5 D5:2",
          "C5:1.5 B4:.5 A4:1 E5:1",
          "C5:3 -:1",
          "E5:1.5 F5:.5 G5:1 E5:1",
          "F5:1.5 E5:.5 D5:1 A4:1",
          "A4:1 C5:1 F5:1 E5:1",
          "D5:3 -:1",
          "G5:1.5 E5:.5 D5:1 C5:1",
          "D5:1.5 E5:.5 G5:2",
          "E5:1.5 D5:.5 C5:1 A4:1",
          "A4:1 C5:1 F5:2",
          "E5:2 G5:1 E5:1",
          "D5:1.5 C5:.5 A4:2",
          "C5:1 D5:1 E5:1 G5:1",
          "E5:1 D5:2 -:1",
      },
      kBeats);

  // A beat is 60 / 100 * 44100 = 26460 samples, so the 64 beats end exactly on a sample;
  // loopSamples throws for a tempo where the loop doesn't. The shift of 32 beats is 8 bars of 4
  // and lands the second-half parts on bar 9. Each rhythm pattern spans one bar: 8 steps of 0.5
  // beats or 16 of 0.25.
  return {.name = "music_background",
          .bpm = 100,
          .beatsPerBar = kBeats,
          .bars = 16,
          .parts = {{pad, heldChords(chords16, kBeats, 4.0)},
                    {bass, rhythm("X...x...", roots, kBeats, 0.5, 1.8)},
                    {pluck, joined({arpeggio(firstHalf, "0 -1 2 -1 3 -1 2 -1", kBeats, 0.5, 0.5, 12, 0.8),
                                    shifted(arpeggio(secondHalf, "0 1 2 3 4 3 2 1", kBeats, 0.5, 0.5, 12), 32)})},
                    {bell, tune},
                    {shaker, shifted(rhythm(".x.x.x.x", pulseBars, kBeats, 0.5, 0.15), 32)},
                    {thump, shifted(rhythm("X.......x.......", pulseBars, kBeats, 0.25, 0.4), 32)}},
          .room = {.size = 1.0, .feedback = 0.8, .damping = 0.35, .wet = 0.22}};
}

// Tense revive loop: A minor, 140 bpm, 8 bars (13.7 s). A pulsing bass, a heartbeat, a
// ticking clock and trembling strings; the arpeggio doubles its speed half-way.
Song revive() {
  constexpr int kBeats = 4;
  const std::vector<std::string> chords{
      "A3 C4 E4", "A3 C4 E4", "A3 C4 F4", "A3 C4 F4", "A3 D4 F4", "A3 D4 F4", "G#3 B3 E4", "G#3 B3 D4",
  };
  const std::vector<std::string> firstHalf(chords.begin(), chords.begin() + 4);
  const std::vector<std::string> secondHalf(chords.begin() + 4, chords.end());
  const std::vector<double> roots{45, 45, 41, 41, 38, 38, 40, 40};
  const std::vector<double> everyBar(8, 45.0);

  // 140 / 60 beats a second times 4 gives about 9.33 Hz. The tempo is repeated here as a literal,
  // so a change of `.bpm` below needs the same change here, or the trembling drifts off the beat.
  const Voice strings{.wave = W::Saw,
                      .gain = 0.08,
                      .env = {.attack = 0.25, .decay = 0.8, .sustain = 0.8, .release = 0.4},
                      .filter = {.type = F::LowPass, .cutoff = 900, .q = 0.7},
                      .detuneCents = 12,
                      .tremoloHz = 140.0 / 60.0 * 4.0,
                      .tremoloDepth = 0.45};  // sixteenth-note tremolo
  const Voice bass{.wave = W::Saw,
                   .gain = 0.3,
                   .env = {.attack = 0.003, .decay = 0.12, .sustain = 0.3, .release = 0.05},
                   .filter = {.type = F::LowPass, .cutoff = 900, .cutoffEnd = 250, .q = 0.9}};
  const Voice pluck{.wave = W::Pluck,
                    .gain = 0.16,
                    .env = {.attack = 0.001, .decay = 0.2, .release = 0.08},
                    .filter = {.type = F::LowPass, .cutoff = 4000, .q = 0.7}};
  const Voice bell{.wave = W::Sine,
                   .gain = 0.26,
                   .env = {.attack = 0.005, .decay = 0.35, .sustain = 0.3, .release = 0.25},
                   .fmRatio = 3.5,
                   .fmIndex = 1.1,
                   .fmDecay = 0.05,
                   .vibratoHz = 5.5,
                   .vibratoSemitones = 0.08};
  const Voice tick{.wave = W::Noise,
                   .gain = 0.1,
                   .env = {.attack = 0.0008, .decay = 0.012, .release = 0.01},
                   .filter = {.type = F::BandPass, .cutoff = 4500, .q = 2.5}};
  const Voice heartbeat{.wave = W::Sine,
                        .glide = -10,
                        .glideCurve = 3,
                        .gain = 0.45,
                        .env = {.attack = 0.002, .decay = 0.1, .release = 0.08}};

  const auto tune = melodyBars({"-:2 E5:1 F5:1", "E5:3 -:1", "-:2 F5:1 G5:1", "F5:3 -:1", "-:2 F5:1 E5:1", "D5:3 -:1",
                                "-:2 E5:1 G#5:1", "B5:2 G#5:2"},
                               kBeats);

  // The split after four chords and the shift of 16 beats (4 bars of 4) belong together: move one
  // without the other and the fast arpeggio overlaps the slow one or leaves a gap.
  return {.name = "music_revive",
          .bpm = 140,
          .beatsPerBar = kBeats,
          .bars = 8,
          .parts = {{strings, heldChords(chords, kBeats, 4.0)},
                    {bass, rhythm("Xxxxxxxx", roots, kBeats, 0.5, 0.4)},
                    {pluck, joined({arpeggio(firstHalf, "0 2 1 2", kBeats, 0.5, 0.5, 12),
                                    shifted(arpeggio(secondHalf, "0 1 2 1", kBeats, 0.25, 0.25, 12), 16)})},
                    {bell, tune},
                    {tick, rhythm("X.x.X.x.", everyBar, kBeats, 0.5, 0.06)},
                    {heartbeat, rhythm("X..x............", std::vector<double>(8, 36.0), kBeats, 0.25, 0.35)}},
          .room = {.size = 0.9, .feedback = 0.75, .damping = 0.4, .wet = 0.18}};
}

// Calm Sudoku loop: F major, 80 bpm, 8 bars (24 s). Warm held chords, a slow plucked
// arpeggio and a sparse bell line with room to think between the notes; no drums.
Song sudoku() {
  constexpr int kBeats = 4;
  const std::vector<std::string> chords{
      "F3 A3 C4 E4",   // F maj7
      "D3 F3 A3 C4",   // D m7
      "E3 G3 Bb3 C4",  // C7 over E (G m7 feel)
      "F3 A3 C4 G4",   // F add9
      "D3 F3 Bb3 D4",  // Bb over D
      "C3 F3 A3 C4",   // F over C
      "D3 G3 Bb3 D4",  // G m
      "E3 G3 C4 D4",   // C sus
  };
  const std::vector<double> roots{41, 38, 36, 41, 34, 36, 43, 36};

  // A bar lasts 4 * 60 / 80 = 3 s, so the 1.2 s rise and the 1.4 s release both fit in a chord
  // held for a bar. In a note shorter than their sum the release would begin before the attack had
  // peaked.
  const Voice pad{.wave = W::Triangle,
                  .gain = 0.11,
                  .env = {.attack = 1.2, .decay = 1.5, .sustain = 0.75, .release = 1.4},
                  .filter = {.type = F::LowPass, .cutoff = 900, .q = 0.5},
                  .detuneCents = 6};
  const Voice bass{.wave = W::Sine, .gain = 0.3, .env = {.attack = 0.03, .decay = 1.0, .sustain = 0.5, .release = 0.5}};
  const Voice pluck{.wave = W::Pluck,
                    .gain = 0.16,
                    .env = {.attack = 0.002, .decay = 0.7, .release = 0.3},
                    .filter = {.type = F::LowPass, .cutoff = 2400, .q = 0.6}};
  const Voice bell{.wave = W::Sine,
                   .gain = 0.22,
                   .env = {.attack = 0.01, .decay = 0.9, .sustain = 0.2, .release = 0.6},
                   .fmRatio = 3.5,
                   .fmIndex = 0.6,
                   .fmDecay = 0.1,
                   .vibratoHz = 4.0,
                   .vibratoSemitones = 0.04};

  const auto tune = melodyBars({"C5:2 A4:1 -:1", "D5:2 -:2", "C5:1 Bb4:1 G4:2", "A4:3 -:1", "F5:2 D5:1 -:1",
                                "C5:2 A4:2", "Bb4:1 D5:1 G4:2", "E4:2 -:2"},
                               kBeats);

  return {.name = "music_sudoku",
          .bpm = 80,
          .beatsPerBar = kBeats,
          .bars = 8,
          .parts = {{pad, heldChords(chords, kBeats, 4.0)},
                    {bass, rhythm("X.......", roots, kBeats, 0.5, 3.0)},
                    {pluck, arpeggio(chords, "0 2 1 3 2 1 3 2", kBeats, 0.5, 1.0, 12, 0.7)},
                    {bell, tune}},
          .room = {.size = 1.0, .feedback = 0.82, .damping = 0.45, .wet = 0.26}};
}

}  // namespace

// The function-local static is built once, on the first call, and lives until the program ends, so
// callers may keep the reference.
const std::vector<Song>& songTable() {
  static const std::vector<Song> table{background(), revive(), sudoku()};
  return table;
}

}  // namespace soundgen
