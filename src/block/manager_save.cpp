// The saved game (one unfinished game per mode, under the mode's KEY_GAME_DATA) and the
// tutorial layouts, which use the same record.
#include <algorithm>

#include "block/block.h"
#include "block/cell_status.h"
#include "block/cells.h"
#include "block/data.h"
#include "block/game_data.h"
#include "block/game_random.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "rules/draws.h"

namespace block {

namespace {

// Writes a record's cells and pieces onto the board and into the tray.
void ApplyCells(const GameData& d, bool withAddTime) {
  Cells* cells = Cells::instance;
  if (!cells) return;
  for (const auto& c : d.cells) {
    cells->SetActiveCell(true, c.idSprite, c.status, c.i, c.j);
    if (Data::Rules().bombs && c.status == cell_status::Bomb) cells->CreateBomb(c.i, c.j, c.count);
    if (c.status == cell_status::Rocket) cells->CreateRocket(c.i, c.j);
    if (withAddTime && Data::Rules().clock && c.status == cell_status::AddTime)
      cells->CreateAddTime(c.i, c.j, c.addTime);
  }
}

}  // namespace

std::string Manager::GameDataJson(bool withTime) const {
  GameData d;
  d.score = score;
  if (Cells::instance) d.cells = Cells::instance->GetCellsData();
  d.countStep = countStep;
  d.countTimeLeft = withTime && Data::Rules().clock ? Hooks().clockSecondsLeft() : 0.0f;
  for (Block* b : TrayBlocks()) d.blocks.push_back(b->GetBlockData());
  return d.ToJson();
}

void Manager::SaveGameData() {
  auto& typed = eng::prefs::Typed();
  typed.SetString(Data::KEY_GAME_DATA, GameDataJson(true));
  // The record goes with the game under a key of its own (the game's record stays as it is).
  if (recording) {
    typed.SetString(RecordKey(), record.ToText());
    typed.SetString(RecordKey() + "Seed", recordToken);
  } else {
    typed.DeleteKey(RecordKey());
    typed.DeleteKey(RecordKey() + "Seed");
  }
  typed.Flush();
}

void Manager::KeepAside(const std::string& text, const std::string& why) {
  auto& typed = eng::prefs::Typed();
  std::string key = Data::KEY_GAME_DATA + ".corrupt";
  for (int n = 2; typed.HasKey(key); ++n) key = Data::KEY_GAME_DATA + ".corrupt" + std::to_string(n);
  eng::log::Error("Manager: saved game under \"" + Data::KEY_GAME_DATA + "\" not trusted (" + why + "); kept as \"" +
                  key + "\", starting a new game");
  typed.SetString(key, text);
  typed.DeleteKey(Data::KEY_GAME_DATA);
  typed.DeleteKey(RecordKey());
  typed.DeleteKey(RecordKey() + "Seed");
  typed.Flush();
}

int Manager::DealLayout() {
  if (!Data::Rules().hardLayouts) return rules::GameRecord::kNoLayout;
  // Every hard game is dealt its layout from its own seed, a restarted one too.
  const int layout = rulesGame ? rulesGame->hardLayout() : rules::HardLayout(game_random::Game());
  if (Cells::instance) {
    Cells::instance->ClearObstacles();
    Cells::instance->SetDificultyData(layout);
  }
  return layout;
}

void Manager::StartNewGame() {
  SeedNewGame();
  SpawBlock(3);
  if (Data::Rules().clock) Hooks().clockStart(static_cast<float>(rules::kClockSeconds));
  StartRecord(DealLayout());
}

void Manager::LoadGameData() {
  auto& typed = eng::prefs::Typed();
  bestScore = std::max(0, typed.GetInt(Data::KEY_BEST_SCORE, 0));  // no play makes a best below 0
  Hooks().hudSetBest(bestScore);
  const std::string text = typed.GetString(Data::KEY_GAME_DATA, "");
  if (text.empty() || !Data::Rules().keepsGame) {
    StartNewGame();
  } else {
    std::string error;
    std::optional<GameData> d = GameData::Parse(text, &error);
    if (d) error = d->Check(Data::MATRIX_N, static_cast<int>(templates.size()));
    if (!d || !error.empty()) {
      KeepAside(text, error);
      StartNewGame();
    } else {
      SetScore(d->score);
      ApplyCells(*d, true);
      for (const auto& b : d->blocks)
        if (Block* piece = CreateBlock(b.id, b.idPosInBot, b.idTypeJewel)) blocks.emplace_back(&piece->object());
      if (Data::Rules().clock) Hooks().clockStart(d->countTimeLeft);
      if (Data::Rules().bombs) countStep = d->countStep;
      std::vector<std::pair<int, int>> tray;
      for (const auto& b : d->blocks) tray.emplace_back(b.idPosInBot, b.id);
      ResumeRecord(d->score, tray);
      GoOnInRules(*d, true);
    }
  }
  CheckAbilitiContinue();
}

void Manager::ReadFile() {
  const std::string name = "Help/help_start_" + std::to_string(Data::countHelp);
  auto text = eng::resources::LoadText(name);
  std::string error = text ? "" : "missing";
  std::optional<GameData> d;
  if (text) {
    d = GameData::Parse(*text, &error);
    if (d) error = d->Check(Data::MATRIX_N, static_cast<int>(templates.size()));
  }
  if (!d || !error.empty()) {
    // A step that cannot be shown cannot be taught: the tutorial ends for this run (nothing is
    // stored, so it runs again next time) and a plain game goes on with the board as it is.
    eng::log::Error("Manager: tutorial layout \"" + name + "\" not usable (" + error +
                    "); playing without the tutorial");
    Data::countHelp = Data::HELP_DONE;
    SetGuilHand(false);
    if (blocks.empty()) SpawBlock(3);
    rulesFromTutorial_ = false;
    AdoptBoardInRules();
  } else {
    SetScore(d->score);
    ApplyCells(*d, false);
    for (const auto& b : d->blocks)
      if (Block* piece = CreateBlock(b.id, b.idPosInBot, b.idTypeJewel)) blocks.emplace_back(&piece->object());
    GoOnInRules(*d, false);
    rulesFromTutorial_ = true;
  }
  CheckAbilitiContinue();
}

void Manager::SaveFile(const std::string& name) {
  const std::string path = eng::app::DataPath() + "/" + name + ".json";
  std::string why;
  if (!eng::files::WriteAtomic(path, GameDataJson(false), &why))
    eng::log::Error("Manager: could not write \"" + path + "\" (" + why + ")");
}

}  // namespace block
