// The Sudoku's save file "save.json" as its save manager reads it: any file is read or kept
// aside (never lost), and the sections read from it are written back and read again unchanged.
#include <filesystem>
#include <fstream>

#include "backend/headless/headless_game.h"
#include "framework/save_manager.h"
#include "framework/utilities.h"
#include "fuzz_support.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace {
namespace fs = std::filesystem;

eng::headless::HeadlessGame* gGame = nullptr;
const char* const kIds[] = {"sound_manager", "theme_manager", "game_manager", "currency_manager", "x"};

// Keeps whatever section it was given and saves it again.
struct Echo : quorvel::ISaveable {
  std::string id;
  eng::Json section = eng::Json::MakeObject();
  std::string SaveId() const override { return id; }
  eng::Json Save() override { return section; }
};

// A save manager on a new object; what it read for each id (null for none).
std::vector<eng::Json> Load(quorvel::SaveManager*& sm) {
  eng::SceneObject* o = eng::CreateObject("SaveManager");
  sm = o->AddComponent<quorvel::SaveManager>();
  std::vector<eng::Json> got;
  for (const char* id : kIds) {
    const eng::Json* s = sm->LoadSave(id);
    got.push_back(s ? *s : eng::Json());
  }
  return got;
}

void Drop(quorvel::SaveManager* sm) {
  eng::Destroy(&sm->object());
  gGame->Frame();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log::SetQuiet(true);
  eng::headless::Options o;
  o.dataDir = fuzz::MemoryDataDir("save");
  gGame = new eng::headless::HeadlessGame(o);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = fs::path(gGame->DataDir()) / quorvel::SaveManager::kFileName;
  fs::remove(file);
  fs::remove(file.string() + ".corrupt");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << fuzz::Text(data, size);
  quorvel::SaveManager* sm = nullptr;
  const std::vector<eng::Json> first = Load(sm);
  if (!fs::exists(file)) fuzz::Require(fs::exists(file.string() + ".corrupt"), "an unreadable save file is kept aside");
  std::vector<Echo> echoes(std::size(kIds));
  for (size_t i = 0; i < echoes.size(); ++i) {
    echoes[i].id = kIds[i];
    if (first[i].IsObject()) echoes[i].section = first[i];
    sm->Register(&echoes[i]);
  }
  Drop(sm);  // leaving the scene writes the file
  const std::vector<eng::Json> second = Load(sm);
  for (size_t i = 0; i < echoes.size(); ++i)
    // Compared as written: 61.0 is written as 61 and reads back as an integer, the same number.
    fuzz::Require(quorvel::Utilities::ConvertToJsonString(second[i]) ==
                      quorvel::Utilities::ConvertToJsonString(echoes[i].section),
                  "a section the manager wrote reads back unchanged");
  Drop(sm);
  return 0;
}
