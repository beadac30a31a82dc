// The one crash-safe writer every store goes through: nothing already lying at a temporary's
// name is opened or written through, and two writers of one file (two copies of the game)
// both land whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "engine/atomic_file.h"
#include "platform/files.h"
#include "support/bounded_child.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int TemporariesIn(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += eng::files::IsTemporaryName(e.path().filename().string());
  return n;
}

// Whatever lies at "<file>.tmp" (the name a fixed scheme would use) is left alone, and the
// write neither waits on it nor writes through it.
TEST(AtomicWrite, WhatLiesAtTheOldTemporaryNameIsNeverOpened) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& tmp, const fs::path& victim)> plant;
    std::function<bool(const fs::path& tmp)> intact;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& tmp, const fs::path&) { ASSERT_EQ(::mkfifo(tmp.c_str(), 0600), 0); },
       [](const fs::path& tmp) { return fs::is_fifo(tmp); }},
      {"a link to another file", [](const fs::path& tmp, const fs::path& victim) { fs::create_symlink(victim, tmp); },
       [](const fs::path& tmp) { return fs::is_symlink(tmp); }},
      {"a folder", [](const fs::path& tmp, const fs::path&) { fs::create_directory(tmp); },
       [](const fs::path& tmp) { return fs::is_directory(tmp); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir("tessera-atomic");
    const fs::path file = dir.path() / "save.json", victim = dir.path() / "victim.txt";
    std::ofstream(victim) << "untouched";
    c.plant(dir.path() / "save.json.tmp", victim);
    // In a child: an open that waits on the FIFO would stall the suite for good.
    const test::ChildResult r = test::RunInChild(
        [&] { return eng::files::WriteAtomic(file.string(), "{\"new\":1}") ? 0 : 1; }, 10s);
    ASSERT_FALSE(r.timedOut) << "the write hung";
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(Read(file), "{\"new\":1}");
    EXPECT_EQ(Read(victim), "untouched");
    EXPECT_TRUE(c.intact(dir.path() / "save.json.tmp"));
  }
}

// The exclusive create itself: the first names tried are taken (a FIFO, a link to another
// file, a plain file); each is skipped for the next name and none is touched.
TEST(AtomicWrite, ATakenTemporaryNameIsSkippedNotOpened) {
  test::TempDir dir("tessera-atomic");
  const fs::path file = dir.path() / "prefs.json", victim = dir.path() / "victim.txt";
  std::ofstream(victim) << "untouched";
  std::ofstream(dir.path() / "prefs.json.2.tmp") << "another writer's";
  ASSERT_EQ(::mkfifo((dir.path() / "prefs.json.0.tmp").c_str(), 0600), 0);
  fs::create_symlink(victim, dir.path() / "prefs.json.1.tmp");
  eng::files::SetTemporaryNamerForTests(
      [](const std::string& path, unsigned attempt) { return path + "." + std::to_string(attempt) + ".tmp"; });
  const test::ChildResult r = test::RunInChild(
      [&] { return eng::files::WriteAtomic(file.string(), "{\"BEST\":3}") ? 0 : 1; }, 10s);
  eng::files::SetTemporaryNamerForTests(nullptr);
  ASSERT_FALSE(r.timedOut) << "the write hung";
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Read(file), "{\"BEST\":3}");
  EXPECT_EQ(Read(victim), "untouched");
  EXPECT_EQ(Read(dir.path() / "prefs.json.2.tmp"), "another writer's");
  EXPECT_TRUE(fs::is_fifo(dir.path() / "prefs.json.0.tmp"));
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.3.tmp")) << "renamed over the file, not left behind";
}

// Two processes saving one file as fast as they can: every save lands, the file is always one
// of them whole, and no temporary is left.
TEST(AtomicWrite, TwoProcessesWritingOneFileLoseNothing) {
  test::TempDir dir("tessera-atomic");
  const fs::path file = dir.path() / "save.json";
  constexpr int kWrites = 400;
  auto writer = [&](char tag) {
    return [&, tag] {
      int failed = 0;
      for (int i = 0; i < kWrites; ++i)
        failed += !eng::files::WriteAtomic(file.string(), std::string(1, tag) + std::string(20000, tag));
      return failed > 0 ? 1 : 0;
    };
  };
  // Both children start at once; the parent only waits.
  auto a = std::async(std::launch::async, [&] { return test::RunInChild(writer('a'), 60s); });
  auto b = std::async(std::launch::async, [&] { return test::RunInChild(writer('b'), 60s); });
  const test::ChildResult ra = a.get(), rb = b.get();
  EXPECT_EQ(ra.exitCode, 0) << "a save of the first process failed";
  EXPECT_EQ(rb.exitCode, 0) << "a save of the second process failed";
  const std::string text = Read(file);
  ASSERT_EQ(text.size(), 20001u);
  EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos) << "a mix of two saves";
  EXPECT_EQ(TemporariesIn(dir.path()), 0);
}

TEST(AtomicWrite, AppendsRefuseWhatIsNotAPlainFile) {
  test::TempDir dir("tessera-atomic");
  const fs::path fifo = dir.path() / "events.jsonl", link = dir.path() / "linked.jsonl",
                 victim = dir.path() / "victim.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(victim) << "untouched";
  fs::create_symlink(victim, link);
  const test::ChildResult r = test::RunInChild(
      [&] {
        return !eng::files::AppendRegular(fifo.string(), "x\n") && !eng::files::AppendRegular(link.string(), "x\n") &&
                       eng::files::AppendRegular((dir.path() / "plain.jsonl").string(), "x\n")
                   ? 0
                   : 1;
      },
      10s);
  ASSERT_FALSE(r.timedOut) << "an append hung";
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Read(victim), "untouched");
  EXPECT_EQ(Read(dir.path() / "plain.jsonl"), "x\n");
}

TEST(AtomicWrite, ExportsToAFifoNobodyReadsFailInsteadOfWaiting) {
  test::TempDir dir("tessera-atomic");
  const fs::path fifo = dir.path() / "dump.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const test::ChildResult r = test::RunInChild([&] { return eng::files::WriteWhole(fifo.string(), "{}") ? 1 : 0; },
                                               10s);
  ASSERT_FALSE(r.timedOut) << "the export hung";
  EXPECT_EQ(r.exitCode, 0);
}

TEST(AtomicWrite, AReadOnlyFolderGetsNoWritesAndOthersStillDo) {
  test::TempDir dir("tessera-atomic");
  fs::create_directories(dir.path() / "data" / "cache");
  const fs::path inside = dir.path() / "data" / "cache" / "x.json", outside = dir.path() / "x.json";
  eng::files::SetReadOnlyFolder((dir.path() / "data").string());
  EXPECT_TRUE(eng::files::WriteAtomic(inside.string(), "1"));
  EXPECT_TRUE(eng::files::WriteAtomic(outside.string(), "1"));
  // The same folder spelled another way is still the folder; a sibling with a longer name is not.
  EXPECT_TRUE(eng::files::IsReadOnly((dir.path() / "data" / ".." / "data" / "save.json").string()));
  EXPECT_FALSE(eng::files::IsReadOnly((dir.path() / "data2" / "save.json").string()));
  eng::files::SetReadOnlyFolder("");
  EXPECT_FALSE(fs::exists(inside));
  EXPECT_EQ(Read(outside), "1");
}

}  // namespace
