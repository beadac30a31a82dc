/*
 * Turns the configuration document into a SudokuConfig, replacing or dropping bad entries instead
 * of failing. LoadSudokuConfig parses the asset and passes it to ReadSudokuConfig, which reads
 * single values through the small typed helpers and asks the PuzzleSource for the files of each
 * group it accepts. The source is a parameter, so the same checks apply wherever the puzzle texts
 * come from.
 */
#include "sudoku/game/sudoku_config.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/resources.h"

namespace quorvel::Sudoku {
namespace {
const char* kLog = "[GameManager] ";

// A missing or non-numeric value gives def, while a number out of range is clamped, not rejected:
// hintsPerCompletedPuzzle 5000 becomes 1000 and -2 becomes 0. The clamp works in 64 bits before
// the cast, so a huge value cannot wrap round.
int IntOr(const eng::Json& node, const char* key, int def, int lo, int hi) {
  const eng::Json* v = node.Get(key);
  if (!v || !v->IsNumber()) return def;
  return static_cast<int>(std::clamp<int64_t>(v->AsInt(), lo, hi));
}

std::string StringOr(const eng::Json& node, const char* key, const std::string& def = "") {
  const eng::Json* v = node.Get(key);
  return v && v->IsString() ? v->AsString() : def;
}

bool BoolOr(const eng::Json& node, const char* key, bool def) {
  const eng::Json* v = node.Get(key);
  return v && v->IsBool() ? v->AsBool() : def;
}
}  // namespace

std::string SudokuConfig::Text(const std::string& key) const {
  auto it = texts.find(key);
  return it == texts.end() ? key : it->second;
}

PuzzleSource AssetPuzzleSource() {
  return [](const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> out;
    // A listed file that fails to load is left out here without a log line.
    for (const std::string& name : eng::resources::ListAssets(folder, ".txt"))
      if (auto text = eng::resources::LoadAsset(folder + "/" + name)) out.emplace_back(name, *text);
    return out;
  };
}

SudokuConfig ReadSudokuConfig(const eng::Json& doc, const PuzzleSource& source) {
  SudokuConfig cfg;
  cfg.hintsPerCompletedPuzzle = IntOr(doc, "hintsPerCompletedPuzzle", 1, 0, 1000);
  cfg.numLevelsBetweenAds = IntOr(doc, "numLevelsBetweenAds", 3, 0, 1000000);
  cfg.numberMistake = BoolOr(doc, "numberMistake", false);
  cfg.notEnoughPopupId = StringOr(doc, "notEnoughPopupId");
  if (const eng::Json* texts = doc.Get("texts"))
    for (const auto& [k, v] : texts->AsObject())
      if (v.IsString()) cfg.texts[k] = v.AsString();

  for (const eng::Json& g : doc.Get("groups") ? doc.Get("groups")->AsArray() : eng::Json::Array{}) {
    PuzzleGroupData group;
    group.groupId = StringOr(g, "id");
    // Without a displayName the id is what the player reads on the group's button.
    group.displayName = StringOr(g, "displayName", group.groupId);
    if (group.groupId.empty()) {
      eng::log::Error(std::string(kLog) + "A puzzle group without an id is skipped");
      continue;
    }
    bool repeated = false;
    // Only accepted groups are in the list, so the first of two equal ids is kept.
    for (const PuzzleGroupData& other : cfg.puzzleGroups) repeated |= other.groupId == group.groupId;
    if (repeated) {
      eng::log::Error(std::string(kLog) + "Puzzle group \"" + group.groupId +
                      "\" is configured twice; the second is skipped");
      continue;
    }
    const std::string folder = StringOr(g, "folder");
    // A null source counts as an empty folder. Each text gets a trial parse with shift 0 whose
    // puzzle is thrown away; GetPuzzle parses the text again when it deals. Saved played positions
    // index puzzleFiles, which holds accepted files only: if the second of three files fails, the
    // third has position 1.
    for (auto& [name, text] : source ? source(folder) : std::vector<std::pair<std::string, std::string>>{}) {
      std::string why;
      if (PuzzleData::FromFile(text, 0, group.groupId, &why)) group.puzzleFiles.push_back(std::move(text));
      else
        eng::log::Error(std::string(kLog) + "Puzzle file " + folder + "/" + name +
                        " cannot be played and is never dealt: " + why);
    }
    if (group.puzzleFiles.empty())
      eng::log::Error(std::string(kLog) + "Puzzle group \"" + group.groupId +
                      "\" has no playable puzzle file; it deals nothing");
    cfg.puzzleGroups.push_back(std::move(group));
  }
  // Tests for the id alone: an "easy" group without playable files passes here and has been logged
  // above.
  if (std::none_of(cfg.puzzleGroups.begin(), cfg.puzzleGroups.end(),
                   [](const PuzzleGroupData& g) { return g.groupId == "easy"; }))
    eng::log::Error(std::string(kLog) +
                    "No puzzle group \"easy\" is configured; the mode opens with the first playable group");

  for (const eng::Json& c : doc.Get("currencies") ? doc.Get("currencies")->AsArray() : eng::Json::Array{}) {
    CurrencyInfo info;
    info.id = StringOr(c, "id");
    // Skipped without a log line. Unlike groups, currencies with a repeated id are all kept.
    if (info.id.empty()) continue;
    info.startingAmount = IntOr(c, "startingAmount", 0, 0, 1000000);
    info.showNotEnoughPopup = BoolOr(c, "showNotEnoughPopup", false);
    info.popupTitleText = StringOr(c, "popupTitleText");
    info.popupMessageText = StringOr(c, "popupMessageText");
    info.firstButtonFlag = BoolOr(c, "firstButtonFlag", false);
    info.secondButtonFlag = BoolOr(c, "secondButtonFlag", false);
    info.rewardButtonText = StringOr(c, "rewardButtonText");
    info.rewardAmount = IntOr(c, "rewardAmount", 0, 0, 1000000);
    cfg.currencyInfos.push_back(std::move(info));
  }
  return cfg;
}

SudokuConfig LoadSudokuConfig() {
  const auto text = eng::resources::LoadAsset("sudoku/config.json");
  std::string why;
  // When the asset is missing nothing is parsed and why stays empty, so the log line below gives
  // no reason.
  const auto doc = text ? eng::Json::Parse(*text, &why) : std::nullopt;
  if (!doc || !doc->IsObject()) {
    eng::log::Error(std::string(kLog) + "sudoku/config.json cannot be read" + (why.empty() ? "" : ": " + why));
    // With an empty object each setting takes its default, and as there are no groups the null
    // source is not used.
    return ReadSudokuConfig(eng::Json::MakeObject(), nullptr);
  }
  return ReadSudokuConfig(*doc, AssetPuzzleSource());
}

}  // namespace quorvel::Sudoku
