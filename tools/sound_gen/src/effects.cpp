/*
 * The sound effects are plain data here: a table in which each entry joins a clip name, a list of
 * layered voices and, for some, a small room with a tail. Small builders turn a few numbers into
 * the voices that recur, and the praise stingers are assembled from those builders in turn.
 * Entries that need settings the builders don't offer spell out a Voice in place. Nothing is
 * rendered here: effectTable builds the table on its first call and then hands out the same one.
 * Times are in seconds, pitches are MIDI notes, and the values in notes are semitone offsets from
 * note.
 */
#include "effects.h"

namespace soundgen {

namespace {

using W = Wave;
using F = FilterType;

// A glassy chime: a sine carrier struck with a quickly fading FM sparkle.
Voice chime(double note, std::vector<double> notes, double step, double length, double gain, double start = 0.0) {
  // The decay follows the length while attack and release stay fixed, so a longer chime fades in
  // proportion: 0.22 s gives a decay of 0.077 s and 0.6 s gives 0.21 s. The FM fade is fixed at
  // 0.03 s, which keeps the strike equally short whatever the length. Designated initialisers must
  // stay in the order in which Voice declares its members.
  return {.wave = W::Sine,
          .start = start,
          .length = length,
          .note = note,
          .notes = std::move(notes),
          .step = step,
          .gain = gain,
          .env = {.attack = 0.002, .decay = length * 0.35, .release = 0.05},
          .fmRatio = 3.5,
          .fmIndex = 0.9,
          .fmDecay = 0.03};
}

// The chime's faint shimmer an octave and a fifth above, for the glass character.
Voice shimmer(double note, std::vector<double> notes, double step, double length, double gain, double start = 0.0) {
  // Give it the same arguments as the chime it sits on, apart from the gain, and the two stay in
  // step note for note. The 19 semitones are 12 plus 7, so a chime on 79 gets its shimmer on 98.
  // It is cut to 0.7 of the length and decays faster: at 0.45 s the decay is about 0.07 s against
  // the chime's 0.16 s, so it colours the strike and leaves the ring to the chime.
  return {.wave = W::Sine,
          .start = start,
          .length = length * 0.7,
          .note = note + 19,
          .notes = std::move(notes),
          .step = step,
          .gain = gain,
          .env = {.attack = 0.001, .decay = length * 0.15, .release = 0.03}};
}

// A short soft knock: pitched body that drops a little, used by clicks and taps.
Voice knock(double note, double length, double decay, double drop, double gain, double start = 0.0) {
  // The drop is passed as a positive number of semitones and negated here, so 5 becomes a glide of
  // -5; a negative drop would make the knock rise. Unlike in the chime, decay is independent of
  // length: the knock in "move" lasts 0.11 s but decays in 0.03 s.
  return {.wave = W::Sine,
          .start = start,
          .length = length,
          .note = note,
          .glide = -drop,
          .glideCurve = 3,
          .gain = gain,
          .env = {.attack = 0.001, .decay = decay, .release = 0.01}};
}

// A burst of filtered noise (clicks, hiss, whooshes, explosions).
Voice noise(F type, double cutoff, double cutoffEnd, double q, double length, Envelope env, double gain,
            double start = 0.0) {
  // No note is set, since the filter alone shapes the colour of the noise. The cutoff moves from
  // cutoff to cutoffEnd, so a caller that wants it to stay put passes the same value twice, as
  // "btn" does with 4000. Filter stages and tremolo can't be set through this builder, which is
  // why "boomActive", "erased" and "hint-placed" write their noise voices out in full.
  return {.wave = W::Noise,
          .start = start,
          .length = length,
          .gain = gain,
          .env = env,
          .filter = {.type = type, .cutoff = cutoff, .cutoffEnd = cutoffEnd, .q = q}};
}

// Praise stingers climb the same C major arpeggio further as more lines go at once.
std::vector<Voice> praise(std::vector<double> notes, double step, double length) {
  // Both builders take notes by value and get a copy here. Moving it into either call would save a
  // copy but break the lines below, which still read its last element and its size. The base note
  // 79 is a G, so the offsets 0, 5, 9, 12 and 17 give G, C, E, G and C. The shimmer's gain is
  // about a fifth of the chime's.
  std::vector<Voice> v{chime(79, notes, step, length, 0.55), shimmer(79, notes, step, length, 0.12)};
  // A soft sustained bloom of the last two notes, so the stinger ends as a chord.
  const double last = notes.back();
  // The notes start one step apart, so the last one starts after size minus one steps: four notes
  // at 0.07 s put the bloom at 0.21 s. The list must hold at least one note, because an empty one
  // has no last element and its unsigned size would wrap round when 1 is taken off.
  const double bloomAt = step * static_cast<double>(notes.size() - 1);
  // The two offsets lie an octave and a fourth below the last note. For {0, 5} the last offset is
  // 5, which gives -7 and 0, so pitches 72 and 79 sound under the top note 84. Start and length
  // match those of the last chime note, so the bloom adds body without making the stinger longer.
  // The slower attack and the low-pass filter keep it behind the chime.
  v.push_back({.wave = W::Triangle,
               .start = bloomAt,
               .length = length,
               .note = 79,
               .notes = {last - 12, last - 5},
               .gain = 0.12,
               .env = {.attack = 0.02, .decay = length * 0.4, .release = 0.08},
               .filter = {.type = F::LowPass, .cutoff = 3000, .q = 0.7}});
  // The caller owns the list and may add voices of its own before storing it, as "sound_exilent"
  // does.
  return v;
}

// Builds the whole table from scratch on each call, so effectTable calls it just once. An entry
// without a room keeps the default from Effect, whose wet level is 0, and has no tail. Each entry
// that sets a room sets a tail as well, because the reverb needs time to ring out after the last
// voice; keep the two together when adding one. The names are what the game asks for, so spelling,
// case and the mix of hyphens and underscores all matter.
std::vector<Effect> buildEffects() {
  // Shared by the short noise clicks in "move", "Down", "btn" and "number-placed". Its three
  // phases add up to 0.0115 s, which fits inside the shortest of those bursts, 0.015 s in "btn". A
  // change here alters all four effects; ticks that need another shape, such as the one in
  // "score", carry their own envelope.
  const Envelope click{.attack = 0.0005, .decay = 0.006, .release = 0.005};
  // Voices in an entry are timed separately, so a start that follows a run has to be worked out by
  // hand. In "newbest" four notes 0.1 s apart lead to a chord at 0.4 s, in "puzzle-complete" six
  // notes 0.06 s apart lead to 0.36 s, and in "lose" three notes 0.25 s apart lead to 0.75 s.
  // Change a step or the number of notes and the later starts must change too. Layers of one
  // figure, as in "Error" and "Countdown", need equal notes and steps to stay together.
  return {
      // --- block game ---------------------------------------------------------------
      {.name = "move",  // a piece set down on the board: a soft, woody knock
       .voices = {knock(64, 0.11, 0.03, 5, 0.9),
                  {.wave = W::Triangle,
                   .length = 0.05,
                   .note = 81,
                   .gain = 0.25,
                   .env = {.attack = 0.0005, .decay = 0.012, .release = 0.01}},
                  noise(F::BandPass, 3000, 2000, 1.5, 0.025, click, 0.35)}},
      {.name = "Error",  // a refused drop: two muffled low bumps, no rasp
       .voices = {{.wave = W::Square,
                   .length = 0.12,
                   .note = 50,
                   .notes = {0, -2},
                   .step = 0.13,
                   .gain = 0.45,
                   .env = {.attack = 0.004, .decay = 0.06, .sustain = 0.4, .release = 0.035},
                   .filter = {.type = F::LowPass, .cutoff = 1100, .cutoffEnd = 450, .q = 0.8}},
                  {.wave = W::Sine,
                   .length = 0.12,
                   .note = 50,
                   .notes = {0, -2},
                   .step = 0.13,
                   .gain = 0.6,
                   .env = {.attack = 0.004, .decay = 0.06, .sustain = 0.4, .release = 0.035}}}},
      {.name = "erase",  // lines dissolve: a fast glassy run with a rising sparkle of air
       .voices = {chime(84, {0, 2, 4, 7, 9, 12, 14, 16}, 0.028, 0.22, 0.35),
                  noise(F::BandPass, 1500, 9000, 1.1, 0.38, {.attack = 0.04, .decay = 0.12, .release = 0.1}, 0.45)},
       .room = {.size = 0.6, .feedback = 0.6, .damping = 0.35, .wet = 0.18},
       .tail = 0.15},
      {.name = "sound_good",
       .voices = praise({0, 5}, 0.09, 0.45),
       .room = {.size = 0.7, .feedback = 0.65, .damping = 0.3, .wet = 0.2},
       .tail = 0.2},
      {.name = "sound_great",
       .voices = praise({0, 5, 9}, 0.08, 0.5),
       .room = {.size = 0.7, .feedback = 0.65, .damping = 0.3, .wet = 0.2},
       .tail = 0.2},
      {.name = "sound_amazing",
       .voices = praise({0, 5, 9, 12}, 0.07, 0.55),
       .room = {.size = 0.7, .feedback = 0.65, .damping = 0.3, .wet = 0.2},
       .tail = 0.2},
      {.name = "sound_exilent",
       .voices =
           [] {
             // A lambda is used because the initialiser needs a single expression, while this
             // stinger needs an extra voice on top of what praise returns. The fifth note starts
             // at 4 times 0.065, which is 0.26 s.
             auto v = praise({0, 5, 9, 12, 17}, 0.065, 0.6);
             // The roll starts at 0.33 s, about one step after the last praise note, and on the
             // same pitch: 79 plus 17 is 96. Its four notes start 0.03 s apart, the last at 0.42
             // s, and that one ends at 0.77 s. The praise voices last until 0.26 plus 0.6, or 0.86
             // s, so the roll stays inside the stinger and doesn't lengthen the clip.
             v.push_back(chime(96, {0, 4, 7, 12}, 0.03, 0.35, 0.25, 0.33));  // the final sparkle roll
             // The local list is moved out rather than copied, and the call brackets after the
             // lambda run it at once, so voices receives the finished list and not a function.
             return v;
           }(),
       .room = {.size = 0.7, .feedback = 0.65, .damping = 0.3, .wet = 0.22},
       .tail = 0.2},
      {.name = "boomActive",  // a bomb is armed: a lit fuse fizzes under a warning ding
       .voices = {{.wave = W::Noise,
                   .length = 0.38,
                   .gain = 0.35,
                   .env = {.attack = 0.02, .decay = 0.15, .sustain = 0.35, .release = 0.1},
                   .filter = {.type = F::BandPass, .cutoff = 2800, .cutoffEnd = 6000, .q = 2.0, .stages = 2},
                   .tremoloHz = 28,
                   .tremoloDepth = 0.6},
                  {.wave = W::Sine,
                   .length = 0.4,
                   .note = 81,
                   .gain = 0.5,
                   .env = {.attack = 0.002, .decay = 0.12, .release = 0.06},
                   .fmRatio = 1.41,
                   .fmIndex = 2.0,
                   .fmDecay = 0.08},
                  knock(45, 0.15, 0.05, 6, 0.6)}},
      {.name = "boomEat",  // a defused bomb lifts away: a bubbly pop and a bright ping
       .voices = {{.wave = W::Sine,
                   .length = 0.18,
                   .note = 67,
                   .glide = 12,
                   .glideCurve = 2,
                   .gain = 0.7,
                   .env = {.attack = 0.002, .decay = 0.07, .release = 0.03}},
                  chime(88, {0, 7}, 0.07, 0.3, 0.3, 0.06)}},
      {.name = "boomBreak",  // a bomb goes off: a low boom under a falling roar of noise
       .voices = {noise(F::LowPass, 4000, 150, 0.7, 0.9, {.attack = 0.002, .decay = 0.22, .release = 0.2}, 1.0),
                  noise(F::BandPass, 900, 200, 0.9, 0.6, {.attack = 0.001, .decay = 0.1, .release = 0.1}, 0.6),
                  {.wave = W::Sine,
                   .length = 0.55,
                   .note = 40,
                   .glide = -14,
                   .glideCurve = 3,
                   .gain = 0.9,
                   .env = {.attack = 0.002, .decay = 0.16, .release = 0.1}}},
       .room = {.size = 0.9, .feedback = 0.6, .damping = 0.6, .wet = 0.15},
       .tail = 0.1},
      {.name = "appear",  // an extra-time marker collected: a quick upward whoop and two pings
       .voices = {{.wave = W::Sine,
                   .length = 0.12,
                   .note = 84,
                   .glide = 12,
                   .glideCurve = 2,
                   .gain = 0.35,
                   .env = {.attack = 0.005, .decay = 0.05, .release = 0.03}},
                  {.wave = W::Sine,
                   .start = 0.08,
                   .length = 0.3,
                   .note = 91,
                   .notes = {0, 5},
                   .step = 0.07,
                   .gain = 0.45,
                   .env = {.attack = 0.002, .decay = 0.09, .release = 0.05},
                   .fmRatio = 3.0,
                   .fmIndex = 0.4,
                   .fmDecay = 0.03}},
       .room = {.size = 0.6, .feedback = 0.6, .damping = 0.3, .wet = 0.15},
       .tail = 0.1},
      {.name = "RocketsFlight",  // a rocket launches: a rising whoosh with a faint whistle
       .voices = {noise(F::BandPass, 250, 5000, 2.5, 0.7,
                        {.attack = 0.15, .decay = 0.3, .sustain = 0.2, .release = 0.25}, 0.9),
                  noise(F::LowPass, 1200, 500, 0.7, 0.5, {.attack = 0.01, .decay = 0.15, .release = 0.15}, 0.35),
                  {.wave = W::Sine,
                   .length = 0.6,
                   .note = 84,
                   .glide = 12,
                   .gain = 0.1,
                   .env = {.attack = 0.1, .decay = 0.35, .release = 0.15},
                   .vibratoHz = 8,
                   .vibratoSemitones = 0.3}}},
      {.name = "Down",  // board and tray slide in: a falling swish that lands with a soft thump
       .voices = {noise(F::BandPass, 3000, 500, 1.2, 0.4, {.attack = 0.12, .decay = 0.2, .release = 0.1}, 0.6),
                  knock(45, 0.2, 0.06, 8, 0.8, 0.3), noise(F::LowPass, 2000, 2000, 0.7, 0.03, click, 0.3, 0.3)}},
      {.name = "over",  // game over: a gentle falling minor figure
       .voices = {{.wave = W::Sine,
                   .length = 0.45,
                   .note = 67,
                   .notes = {0, -4, -7},
                   .step = 0.18,
                   .gain = 0.6,
                   .env = {.attack = 0.005, .decay = 0.2, .release = 0.08},
                   .fmRatio = 1.0,
                   .fmIndex = 0.8,
                   .fmDecay = 0.15},
                  {.wave = W::Triangle,
                   .length = 0.45,
                   .note = 55,
                   .notes = {0, -4, -7},
                   .step = 0.18,
                   .gain = 0.25,
                   .env = {.attack = 0.01, .decay = 0.25, .release = 0.08},
                   .filter = {.type = F::LowPass, .cutoff = 1500, .q = 0.7}}},
       .room = {.size = 0.8, .feedback = 0.65, .damping = 0.4, .wet = 0.2},
       .tail = 0.15},
      {.name = "Up",  // the game-over panel rises: an upward swell
       .voices = {noise(F::BandPass, 400, 2500, 1.3, 0.35, {.attack = 0.15, .decay = 0.15, .release = 0.1}, 0.5),
                  {.wave = W::Triangle,
                   .length = 0.3,
                   .note = 60,
                   .glide = 12,
                   .glideCurve = 1.5,
                   .gain = 0.35,
                   .env = {.attack = 0.05, .decay = 0.15, .release = 0.08},
                   .filter = {.type = F::LowPass, .cutoff = 2500, .q = 0.7}}}},
      {.name = "btn",  // a button press: a small round pop
       .voices = {{.wave = W::Sine,
                   .length = 0.07,
                   .note = 79,
                   .glide = 5,
                   .glideCurve = 2,
                   .gain = 0.8,
                   .env = {.attack = 0.001, .decay = 0.025, .release = 0.01}},
                  noise(F::HighPass, 4000, 4000, 0.7, 0.015, click, 0.15)}},
      {.name = "score",  // one step of the score count-up: a tiny bright tick
       .voices = {{.wave = W::Sine,
                   .length = 0.04,
                   .note = 100,
                   .gain = 0.6,
                   .env = {.attack = 0.0008, .decay = 0.01, .release = 0.008},
                   .fmRatio = 2.0,
                   .fmIndex = 0.8,
                   .fmDecay = 0.006},
                  noise(F::HighPass, 5000, 5000, 0.7, 0.015, {.attack = 0.0005, .decay = 0.004, .release = 0.005},
                        0.3)}},
      {.name = "newbest",  // a new best score: a bright fanfare run into a ringing major chord
       .voices = {{.wave = W::Pluck,
                   .length = 0.5,
                   .note = 72,
                   .notes = {0, 4, 7, 12},
                   .step = 0.1,
                   .gain = 0.6,
                   .env = {.attack = 0.002, .decay = 0.3, .release = 0.08},
                   .filter = {.type = F::LowPass, .cutoff = 5000, .q = 0.7}},
                  chime(72, {0, 4, 7, 12}, 0.1, 0.35, 0.3),
                  chime(84, {0, 4, 7}, 0.0, 0.8, 0.3, 0.4),
                  shimmer(84, {0, 4, 7}, 0.0, 0.8, 0.08, 0.4),
                  chime(96, {7, 4, 12, 16}, 0.06, 0.3, 0.18, 0.5),
                  {.wave = W::Triangle,
                   .start = 0.4,
                   .length = 0.7,
                   .note = 48,
                   .gain = 0.35,
                   .env = {.attack = 0.01, .decay = 0.3, .release = 0.15},
                   .filter = {.type = F::LowPass, .cutoff = 900, .q = 0.7}}},
       .room = {.size = 0.8, .feedback = 0.65, .damping = 0.3, .wet = 0.2},
       .tail = 0.15},
      {.name = "dialog",  // the leaderboard panel closes: a soft two-note drop
       .voices = {{.wave = W::Sine,
                   .length = 0.12,
                   .note = 81,
                   .notes = {0, -5},
                   .step = 0.07,
                   .gain = 0.6,
                   .env = {.attack = 0.002, .decay = 0.05, .release = 0.03},
                   .fmRatio = 2.0,
                   .fmIndex = 0.5,
                   .fmDecay = 0.03},
                  noise(F::LowPass, 3000, 800, 0.7, 0.1, {.attack = 0.02, .decay = 0.04, .release = 0.04}, 0.2)}},
      {.name = "ReliveCountdown",  // the clock's calm tick: a little wood block
       .voices = {knock(91, 0.05, 0.012, 1, 0.6), knock(79, 0.05, 0.02, 1, 0.3),
                  noise(F::BandPass, 2500, 2500, 3.0, 0.03, {.attack = 0.0005, .decay = 0.008, .release = 0.008},
                        0.5)}},
      {.name = "Countdown",  // the last seconds: a soft double beep that asks for hurry
       .voices = {{.wave = W::Square,
                   .length = 0.1,
                   .note = 81,
                   .notes = {0, 0},
                   .step = 0.12,
                   .gain = 0.3,
                   .env = {.attack = 0.003, .decay = 0.06, .sustain = 0.4, .release = 0.03},
                   .filter = {.type = F::LowPass, .cutoff = 3000, .q = 0.7}},
                  {.wave = W::Sine,
                   .length = 0.1,
                   .note = 81,
                   .notes = {0, 0},
                   .step = 0.12,
                   .gain = 0.5,
                   .env = {.attack = 0.003, .decay = 0.06, .sustain = 0.4, .release = 0.03}}}},

      // --- Sudoku -----------------------------------------------------------------------
      {.name = "number-placed",  // a number written in: a light pencil tap
       .voices = {knock(76, 0.08, 0.025, 3, 0.6),
                  {.wave = W::Triangle,
                   .length = 0.04,
                   .note = 88,
                   .gain = 0.2,
                   .env = {.attack = 0.0005, .decay = 0.01, .release = 0.01}},
                  noise(F::BandPass, 4000, 4000, 1.0, 0.02, click, 0.2)}},
      {.name = "number-incorrect",  // a wrong number: a hollow, gentle double bonk
       .voices = {{.wave = W::Sine,
                   .length = 0.18,
                   .note = 58,
                   .notes = {0, -3},
                   .step = 0.11,
                   .gain = 0.7,
                   .env = {.attack = 0.002, .decay = 0.07, .release = 0.04},
                   .fmRatio = 1.5,
                   .fmIndex = 1.5,
                   .fmDecay = 0.05}}},
      {.name = "erased",  // a cell rubbed out: a short scratchy eraser swipe
       .voices = {{.wave = W::Noise,
                   .length = 0.16,
                   .gain = 0.8,
                   .env = {.attack = 0.01, .decay = 0.1, .release = 0.04},
                   .filter = {.type = F::BandPass, .cutoff = 1800, .cutoffEnd = 1200, .q = 1.5, .stages = 2},
                   .tremoloHz = 25,
                   .tremoloDepth = 0.7}}},
      {.name = "note",  // a pencil note: the lightest tick
       .voices = {{.wave = W::Sine,
                   .length = 0.035,
                   .note = 96,
                   .gain = 0.4,
                   .env = {.attack = 0.0005, .decay = 0.008, .release = 0.008}},
                  noise(F::HighPass, 6000, 6000, 0.7, 0.02, {.attack = 0.0005, .decay = 0.005, .release = 0.006},
                        0.3)}},
      {.name = "hint-placed",  // a hint fills a cell: a small magic rise with glitter
       .voices = {chime(79, {0, 5, 12}, 0.06, 0.35, 0.45),
                  {.wave = W::Noise,
                   .length = 0.3,
                   .gain = 0.1,
                   .env = {.attack = 0.03, .decay = 0.12, .release = 0.08},
                   .filter = {.type = F::BandPass, .cutoff = 7000, .q = 1.2, .stages = 2},
                   .tremoloHz = 40,
                   .tremoloDepth = 0.8}},
       .room = {.size = 0.6, .feedback = 0.6, .damping = 0.3, .wet = 0.15},
       .tail = 0.1},
      {.name = "puzzle-complete",  // a solved puzzle: a plucked run up into a ringing chord
       .voices = {{.wave = W::Pluck,
                   .length = 0.6,
                   .note = 72,
                   .notes = {0, 4, 7, 12, 16, 19},
                   .step = 0.06,
                   .gain = 0.55,
                   .env = {.attack = 0.002, .decay = 0.35, .release = 0.1},
                   .filter = {.type = F::LowPass, .cutoff = 6000, .q = 0.7}},
                  chime(84, {0, 4, 7, 11}, 0.0, 0.9, 0.28, 0.36),
                  {.wave = W::Triangle,
                   .start = 0.36,
                   .length = 0.8,
                   .note = 48,
                   .notes = {0, 7},
                   .gain = 0.25,
                   .env = {.attack = 0.02, .decay = 0.4, .release = 0.15},
                   .filter = {.type = F::LowPass, .cutoff = 1000, .q = 0.7}}},
       .room = {.size = 0.8, .feedback = 0.65, .damping = 0.3, .wet = 0.2},
       .tail = 0.15},
      {.name = "sudoku_button",  // a Sudoku button: a soft rounded tap, quieter than the block game's pop
       .voices = {knock(72, 0.06, 0.02, 2, 0.7),
                  {.wave = W::Sine,
                   .length = 0.05,
                   .note = 84,
                   .gain = 0.18,
                   .env = {.attack = 0.001, .decay = 0.015, .release = 0.01}}}},
      {.name = "lose",  // out of mistakes: a mellow descending sigh
       .voices = {{.wave = W::Saw,
                   .length = 0.24,
                   .note = 67,
                   .notes = {0, -1, -2},
                   .step = 0.25,
                   .gain = 0.4,
                   .env = {.attack = 0.01, .decay = 0.15, .sustain = 0.6, .release = 0.05},
                   .filter = {.type = F::LowPass, .cutoff = 1400, .cutoffEnd = 800, .q = 0.7},
                   .detuneCents = 8},
                  {.wave = W::Saw,
                   .start = 0.75,
                   .length = 0.6,
                   .note = 64,
                   .gain = 0.4,
                   .env = {.attack = 0.01, .decay = 0.3, .sustain = 0.4, .release = 0.15},
                   .filter = {.type = F::LowPass, .cutoff = 1400, .cutoffEnd = 500, .q = 0.7},
                   .detuneCents = 8,
                   .vibratoHz = 5,
                   .vibratoSemitones = 0.25}},
       .room = {.size = 0.8, .feedback = 0.6, .damping = 0.4, .wet = 0.15},
       .tail = 0.1},
  };
}

}  // namespace

// The one way into this file's recipes from outside, as the builders sit in an unnamed namespace.
// Callers get a read-only view and must copy an Effect if they want to alter it.
const std::vector<Effect>& effectTable() {
  // A local static is built when control first reaches it, and the language guarantees that this
  // happens once even if several threads arrive together. If building throws, the next call tries
  // again.
  static const std::vector<Effect> table = buildEffects();
  // The reference stays valid until the program's statics are destroyed, so callers may keep it.
  return table;
}

}  // namespace soundgen
