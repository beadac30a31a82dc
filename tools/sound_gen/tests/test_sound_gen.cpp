// Renders every clip into a scratch folder through the generator's real entry point, reads the
// files back with an independent WAV reader, and checks what the game relies on.
#include <gtest/gtest.h>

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

#include <unistd.h>

#include "clips.h"
#include "music.h"
#include "songs.h"

namespace {

namespace fs = std::filesystem;

// Every clip name the game asks for: the block game's effects, the Sudoku sound ids, and the
// two music loops.
const std::vector<std::string> kGameClips{
    "move", "Error", "erase", "sound_good", "sound_great", "sound_amazing", "sound_exilent",
    "boomActive", "boomEat", "boomBreak", "appear", "RocketsFlight", "Down", "over", "Up", "btn",
    "score", "newbest", "dialog", "ReliveCountdown", "Countdown",
    "number-placed", "number-incorrect", "erased", "note", "hint-placed", "puzzle-complete", "lose",
    "sudoku_button", "music_background", "music_revive", "music_sudoku"};

struct WavFile {
  std::string riff, wave, fmt, data;
  uint32_t riffSize = 0, fmtSize = 0, sampleRate = 0, byteRate = 0, dataSize = 0;
  uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  size_t fileSize = 0;
  std::vector<int16_t> samples;
  double seconds() const { return static_cast<double>(samples.size()) / 44100.0; }
};

uint32_t le(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<size_t>(i));
  return v;
}

WavFile readWav(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WavFile w;
  w.fileSize = b.size();
  if (b.size() < 44) return w;
  auto tag = [&](size_t at) { return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4); };
  w.riff = tag(0);
  w.riffSize = le(b, 4, 4);
  w.wave = tag(8);
  w.fmt = tag(12);
  w.fmtSize = le(b, 16, 4);
  w.format = static_cast<uint16_t>(le(b, 20, 2));
  w.channels = static_cast<uint16_t>(le(b, 22, 2));
  w.sampleRate = le(b, 24, 4);
  w.byteRate = le(b, 28, 4);
  w.blockAlign = static_cast<uint16_t>(le(b, 32, 2));
  w.bits = static_cast<uint16_t>(le(b, 34, 2));
  w.data = tag(36);
  w.dataSize = le(b, 40, 4);
  w.samples.resize((b.size() - 44) / 2);
  std::memcpy(w.samples.data(), b.data() + 44, w.samples.size() * 2);  // little-endian host
  return w;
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
    files_ = new std::map<std::string, WavFile>;
    for (const auto& entry : fs::directory_iterator(*folder_ / "Sounds")) {
      (*files_)[entry.path().stem().string()] = readWav(entry.path());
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
  static std::map<std::string, WavFile>* files_;
};

fs::path* SoundGen::folder_ = nullptr;
std::vector<std::string>* SoundGen::written_ = nullptr;
std::map<std::string, WavFile>* SoundGen::files_ = nullptr;

TEST_F(SoundGen, WritesExactlyTheClipsTheGamePlays) {
  std::vector<std::string> expected = kGameClips, written = *written_, onDisk;
  for (const auto& [name, file] : *files_) onDisk.push_back(name);
  std::sort(expected.begin(), expected.end());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, expected);
  EXPECT_EQ(onDisk, expected);  // no stray temporary files either
}

TEST_F(SoundGen, FilesAreMono16BitPcmAt44100) {
  for (const auto& [name, w] : *files_) {
    SCOPED_TRACE(name);
    EXPECT_EQ(w.riff, "RIFF");
    EXPECT_EQ(w.wave, "WAVE");
    EXPECT_EQ(w.fmt, "fmt ");
    EXPECT_EQ(w.data, "data");
    EXPECT_EQ(w.fmtSize, 16u);
    EXPECT_EQ(w.format, 1u);
    EXPECT_EQ(w.channels, 1u);
    EXPECT_EQ(w.sampleRate, 44100u);
    EXPECT_EQ(w.byteRate, 88200u);
    EXPECT_EQ(w.blockAlign, 2u);
    EXPECT_EQ(w.bits, 16u);
    EXPECT_EQ(w.riffSize, w.fileSize - 8);
    EXPECT_EQ(w.dataSize, w.fileSize - 44);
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
  const std::map<std::string, Range> special{
      {"score", {0.02, 0.15}},           {"ReliveCountdown", {0.02, 0.2}},
      {"Countdown", {0.05, 0.5}},        {"btn", {0.02, 0.2}},
      {"note", {0.02, 0.2}},             {"music_background", {20.0, 40.0}},
      {"music_revive", {6.0, 20.0}},      {"music_sudoku", {20.0, 40.0}},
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
    const WavFile& w = files_->at(song.name);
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
