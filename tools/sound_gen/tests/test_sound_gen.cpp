// Renders every clip into a scratch folder through the generator's real entry point, decodes
// the files with libvorbisfile (independent of the encoder), and checks what the game relies on.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "clips.h"
#include "music.h"
#include "songs.h"

namespace {

namespace fs = std::filesystem;

// Every clip name the game asks for: the block game's effects, the Sudoku sound ids, and the
// two music loops.
const std::vector<std::string> kGameClips{"move",
                                          "Error",
                                          "erase",
                                          "sound_good",
                                          "sound_great",
                                          "sound_amazing",
                                          "sound_exilent",
                                          "boomActive",
                                          "boomEat",
                                          "boomBreak",
                                          "appear",
                                          "RocketsFlight",
                                          "Down",
                                          "over",
                                          "Up",
                                          "btn",
                                          "score",
                                          "newbest",
                                          "dialog",
                                          "ReliveCountdown",
                                          "Countdown",
                                          "number-placed",
                                          "number-incorrect",
                                          "erased",
                                          "note",
                                          "hint-placed",
                                          "puzzle-complete",
                                          "lose",
                                          "sudoku_button",
                                          "music_background",
                                          "music_revive",
                                          "music_sudoku"};

// A clip as the game's decoder sees it: the Ogg stream decoded by libvorbisfile to 16-bit.
struct ClipFile {
  std::string magic;
  int channels = 0;
  long sampleRate = 0;
  bool decoded = false;
  std::vector<int16_t> samples;
  double seconds() const { return static_cast<double>(samples.size()) / 44100.0; }
};

ClipFile readClip(const fs::path& path) {
  ClipFile c;
  {
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    c.magic.assign(head, static_cast<size_t>(in.gcount()));
  }
  OggVorbis_File vf;
  if (ov_fopen(path.string().c_str(), &vf) != 0) return c;
  if (const vorbis_info* info = ov_info(&vf, -1)) {
    c.channels = info->channels;
    c.sampleRate = info->rate;
  }
  char buffer[8192];
  int section = 0;
  for (long n; (n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) != 0;) {
    if (n < 0) {  // a damaged stream
      ov_clear(&vf);
      return c;
    }
    const size_t at = c.samples.size();
    c.samples.resize(at + static_cast<size_t>(n) / 2);
    std::memcpy(c.samples.data() + at, buffer, static_cast<size_t>(n));  // little-endian, as asked
  }
  ov_clear(&vf);
  c.decoded = true;
  return c;
}

int maxAbs(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

class SoundGen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new fs::path(fs::temp_directory_path() / ("sound_gen_test_" + std::to_string(getpid())));
    written_ = new std::vector<std::string>(soundgen::writeAllClips(*folder_ / "Sounds"));
    files_ = new std::map<std::string, ClipFile>;
    for (const auto& entry : fs::directory_iterator(*folder_ / "Sounds")) {
      (*files_)[entry.path().stem().string()] = readClip(entry.path());
    }
  }
  static void TearDownTestSuite() {
    fs::remove_all(*folder_);
    delete files_;
    delete written_;
    delete folder_;
  }
  static bool isMusic(const std::string& name) { return name.rfind("music_", 0) == 0; }

  static fs::path* folder_;
  static std::vector<std::string>* written_;
  static std::map<std::string, ClipFile>* files_;
};

fs::path* SoundGen::folder_ = nullptr;
std::vector<std::string>* SoundGen::written_ = nullptr;
std::map<std::string, ClipFile>* SoundGen::files_ = nullptr;

TEST_F(SoundGen, WritesExactlyTheClipsTheGamePlays) {
  std::vector<std::string> expected = kGameClips, written = *written_, onDisk;
  for (const auto& [name, file] : *files_) onDisk.push_back(name);
  std::sort(expected.begin(), expected.end());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, expected);
  EXPECT_EQ(onDisk, expected);  // no stray temporary files either
}

TEST_F(SoundGen, FilesAreMonoOggVorbisAt44100) {
  for (const auto& [name, c] : *files_) {
    SCOPED_TRACE(name);
    EXPECT_EQ(c.magic, "OggS");
    EXPECT_TRUE(c.decoded);
    EXPECT_EQ(c.channels, 1);
    EXPECT_EQ(c.sampleRate, 44100);
  }
}

// Compression must not be heard: each decoded clip has exactly the rendered number of samples
// (loops stay seamless, effects keep their length), and its loudness stays within half a
// decibel of what was rendered (the peak is held on target by the generator, checked below). (Not the waveform itself:
// noise-like effects are coded by their spectrum, so the samples differ while the sound does not.)
TEST_F(SoundGen, DecodedClipsKeepTheRenderedLengthAndLevel) {
  auto db = [](double ratio) { return 20.0 * std::log10(ratio); };
  for (const auto& clip : soundgen::renderAllClips()) {
    SCOPED_TRACE(clip.name);
    const ClipFile& c = files_->at(clip.name);
    ASSERT_EQ(c.samples.size(), clip.samples.size());
    double sumIn = 0, sumOut = 0;
    for (size_t i = 0; i < clip.samples.size(); ++i) {
      const double in = clip.samples[i], out = c.samples[i] / 32767.0;
      sumIn += in * in;
      sumOut += out * out;
    }
    EXPECT_NEAR(db(std::sqrt(sumOut / sumIn)), 0.0, 0.5);
  }
}

TEST_F(SoundGen, PeaksSitNearMinus3DbWithoutClippingAndEffectsEndInSilence) {
  for (const auto& [name, w] : *files_) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(w.samples.empty());
    const int peak = maxAbs(w.samples);
    EXPECT_LT(peak, 32767);
    const double dbfs = 20.0 * std::log10(peak / 32767.0);
    EXPECT_NEAR(dbfs, soundgen::kPeakDbfs, 0.2);
    if (!isMusic(name)) {
      // An effect that starts or stops away from zero clicks.
      EXPECT_LE(std::abs(w.samples.front()), 330);
      EXPECT_LE(std::abs(w.samples.back()), 330);
    }
  }
}

TEST_F(SoundGen, DurationsFitHowEachClipIsUsed) {
  struct Range {
    double min, max;
  };
  // Ticks repeat every 0.287 s (score) or every second (clock), so they must be short.
  const std::map<std::string, Range> special{{"score", {0.02, 0.15}},       {"ReliveCountdown", {0.02, 0.2}},
                                             {"Countdown", {0.05, 0.5}},    {"btn", {0.02, 0.2}},
                                             {"note", {0.02, 0.2}},         {"music_background", {20.0, 40.0}},
                                             {"music_revive", {6.0, 20.0}}, {"music_sudoku", {20.0, 40.0}},
                                             {"sudoku_button", {0.02, 0.2}}};
  for (const auto& [name, w] : *files_) {
    SCOPED_TRACE(name);
    const auto it = special.find(name);
    const Range r = it != special.end() ? it->second : Range{0.05, 1.5};
    EXPECT_GE(w.seconds(), r.min);
    EXPECT_LE(w.seconds(), r.max);
  }
  EXPECT_LT(files_->at("music_revive").seconds(), files_->at("music_background").seconds());
}

TEST_F(SoundGen, MusicLoopsAreWholeBarsAndContinuousAtTheSeam) {
  for (const auto& song : soundgen::songTable()) {
    SCOPED_TRACE(song.name);
    const ClipFile& w = files_->at(song.name);
    const double bars = static_cast<double>(w.samples.size()) * song.bpm / (60.0 * 44100.0 * song.beatsPerBar);
    EXPECT_DOUBLE_EQ(bars, song.bars);

    std::vector<int> steps;
    for (size_t i = 1; i < w.samples.size(); ++i) steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
    auto p99 = steps.begin() + static_cast<long>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), p99, steps.end());
    const int typical = *p99;
    const int seam = std::abs(w.samples.front() - w.samples.back());
    EXPECT_LE(seam, typical) << "typical step " << typical;
    // And no bigger than the steps right beside it: a tail cut off at the end shows up as a
    // jump several times the local slope even when it is small against the whole file.
    int local = 0;
    for (size_t i = 1; i <= 8; ++i) {
      local = std::max(local, std::abs(w.samples[i] - w.samples[i - 1]));
      local = std::max(local, std::abs(w.samples[w.samples.size() - i] - w.samples[w.samples.size() - i - 1]));
    }
    EXPECT_LE(seam, local * 3 / 2 + 2) << "steps beside the seam reach " << local;
  }
}

TEST(SongData, RejectsLoopsThatAreNotWholeSamplesAndBarsThatDoNotAddUp) {
  soundgen::Song song{.name = "odd", .bpm = 97, .beatsPerBar = 4, .bars = 1};
  EXPECT_THROW(soundgen::loopSamples(song), std::invalid_argument);
  song.bpm = 100;
  EXPECT_EQ(soundgen::loopSamples(song), 105840u);
  EXPECT_THROW(soundgen::melodyBars({"C5:1 D5:1 E5:1"}, 4), std::invalid_argument);
  EXPECT_THROW(soundgen::parsePitch("H4"), std::invalid_argument);
  EXPECT_EQ(soundgen::parsePitch("A4"), 69);
  EXPECT_EQ(soundgen::parsePitch("C#4"), 61);
  EXPECT_EQ(soundgen::parsePitch("Bb3"), 58);
}

}  // namespace
