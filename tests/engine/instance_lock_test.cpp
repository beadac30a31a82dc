// One copy of the game per data folder: a second one is told at start that the folder is in
// use and writes nothing to it, and the copy that holds the folder clears the temporaries a
// killed run left behind.
#include "engine/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "backend/headless/headless_game.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// The lock as another copy of the game holds it (another open of the file: flock tells the two
// apart even in one process).
class OtherCopy {
 public:
  explicit OtherCopy(const fs::path& folder) {
    fd_ = ::open((folder / eng::InstanceLock::kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(::ftruncate(fd_, 0), 0);
    EXPECT_EQ(::write(fd_, "4242\n", 5), 5);
  }
  ~OtherCopy() { ::close(fd_); }

 private:
  int fd_ = -1;
};

eng::headless::Options In(const std::string& folder) {
  eng::headless::Options o;
  o.dataDir = folder;
  return o;
}

int Said(const eng::log::Capture& logs, const std::string& fragment) {
  int n = 0;
  for (const auto& line : logs.Lines()) n += line.find(fragment) != std::string::npos;
  return n;
}

TEST(InstanceLock, ASecondCopyIsToldOnceAndWritesNothing) {
  test::TempDir dir("tessera-lock");
  {
    OtherCopy first(dir.path());
    eng::log::SetQuiet(true);
    eng::log::Capture logs;
    {
      eng::headless::HeadlessGame second(In(dir.str()));
      eng::prefs::Typed().SetInt("BEST0808", 900);
      eng::prefs::Typed().Flush();
      second.Background();  // the engine store's save
      second.Foreground();
      second.Background();
    }
    eng::log::SetQuiet(false);
    EXPECT_EQ(Said(logs, "is in use by another copy of the game (process 4242); this one runs read-only"), 1);
    EXPECT_EQ(Said(logs, "could not be written"), 0) << "a skipped write is not a failure";
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json"));
    EXPECT_FALSE(fs::exists(dir.path() / "engine_prefs.json"));
  }
  // The first copy has gone: the next one holds the folder and saves.
  eng::log::Capture logs;
  {
    eng::headless::HeadlessGame next(In(dir.str()));
    eng::prefs::Typed().SetInt("BEST0808", 901);
    eng::prefs::Typed().Flush();
  }
  EXPECT_EQ(Said(logs, "in use by another copy"), 0);
  EXPECT_TRUE(fs::exists(dir.path() / "prefs.json"));
}

TEST(InstanceLock, SequentialRunsInOneProcessEachHoldTheFolder) {
  test::TempDir dir("tessera-lock");
  for (int run = 0; run < 3; ++run) {
    eng::log::Capture logs;
    eng::headless::HeadlessGame game(In(dir.str()));
    eng::prefs::Typed().SetInt("runs", run + 1);
    eng::prefs::Typed().Flush();
    EXPECT_EQ(Said(logs, "in use by another copy"), 0) << run;
  }
  std::ifstream in(dir.path() / "prefs.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("\"runs\": 3"), std::string::npos) << text;
}

// A FIFO or a link put at the lock's name neither stalls the start nor takes the lock away.
TEST(InstanceLock, SomethingOtherThanAFileAtTheLocksNameIsKeptAside) {
  test::TempDir dir("tessera-lock");
  const fs::path lock = dir.path() / eng::InstanceLock::kFileName;
  ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
  eng::InstanceLock held;
  std::string why;
  EXPECT_EQ(held.Take(dir.str(), &why), eng::InstanceLock::Result::Held) << why;
  EXPECT_TRUE(fs::is_regular_file(lock));
  EXPECT_TRUE(fs::is_fifo(lock.string() + ".corrupt-1"));
  eng::InstanceLock second;
  EXPECT_EQ(second.Take(dir.str(), &why), eng::InstanceLock::Result::TakenByAnother);
  held.Release();
  EXPECT_EQ(second.Take(dir.str(), &why), eng::InstanceLock::Result::Held);
}

TEST(InstanceLock, TheHolderClearsStaleTemporariesAndNoOneElseDoes) {
  test::TempDir dir("tessera-lock");
  fs::create_directories(dir.path() / "cache" / "art");
  const fs::path stale[] = {dir.path() / "prefs.json.tmp", dir.path() / "save.json.311-4-0badf00d.tmp",
                            dir.path() / "cache" / "art" / "0123-90x90.argb.311.tmp"};
  const fs::path kept = dir.path() / "notes.txt";
  for (const fs::path& p : stale) std::ofstream(p) << "{\"half";
  std::ofstream(kept) << "mine";
  {
    OtherCopy first(dir.path());
    eng::log::SetQuiet(true);
    eng::headless::HeadlessGame second(In(dir.str()));
    eng::log::SetQuiet(false);
    for (const fs::path& p : stale) EXPECT_TRUE(fs::exists(p)) << p << " may be the other copy's";
  }
  eng::headless::HeadlessGame holder(In(dir.str()));
  for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::exists(kept));
}

}  // namespace
