// Both preference stores, read from their files as at start-up: any file content is read or
// kept aside (never lost), and what was read survives a write and a second read.
#include <filesystem>
#include <fstream>

#include "backend/headless/headless_game.h"
#include "fuzz_support.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {
namespace fs = std::filesystem;

eng::headless::HeadlessGame* gGame = nullptr;

void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary | std::ios::trunc) << text; }

// The keys the game reads, with the typed reads it makes of them.
const char* const kKeys[] = {"Name", "BEST0808", "MapData0808", "BlockVartelblock3d_key_sound", "interstitialAdcount"};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log::SetQuiet(true);
  eng::headless::Options o;
  o.dataDir = fuzz::MemoryDataDir("prefs");
  gGame = new eng::headless::HeadlessGame(o);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = gGame->DataDir();
  const std::string text = fuzz::Text(data, size);
  const bool typed = size > 0 && (data[0] & 1);
  const fs::path file = dir / (typed ? "prefs.json" : "engine_prefs.json");
  fs::remove(dir / "prefs.json");
  fs::remove(dir / "engine_prefs.json");
  Write(file, text);
  eng::prefs::Reload();
  const bool keptAside = !fs::exists(file);
  std::string seen;
  auto read = [&] {
    std::string s;
    for (const char* k : kKeys) {
      if (typed) {
        auto& t = eng::prefs::Typed();
        s += std::to_string(t.GetInt(k, -7)) + (t.GetBool(k, false) ? "t" : "f") + t.GetString(k, "?") + "|";
      } else {
        auto& e = eng::prefs::Engine();
        s += std::to_string(e.GetInt(k, -7)) + std::to_string(e.GetFloat(k, -7)) + e.GetString(k, "?") + "|";
      }
    }
    return s;
  };
  seen = read();
  if (keptAside) {
    fuzz::Require(fs::exists(file.string() + ".corrupt-1"), "an unreadable store is kept aside");
    fs::remove(file.string() + ".corrupt-1");
  }
  if (typed) eng::prefs::Typed().Flush();
  else eng::prefs::Engine().Save();
  eng::prefs::Reload();
  fuzz::Require(read() == seen, "a store reads back as it was written");
  fuzz::Require(!fs::exists(file.string() + ".corrupt-1"), "a store the game wrote reads back");
  return 0;
}
