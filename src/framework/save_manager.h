#pragma once
// The one save file of the Sudoku mode, "save.json" in the data folder: one member per
// registered component (its SaveId), in registration order, each the object its Save()
// returned, written with no white space.
//
// The file is read at most once successfully; the parsed tree is kept for the manager's life
// and never refreshed by later writes. A file that cannot be parsed (or is not a JSON object)
// is renamed to "save.json.corrupt" (then ".corrupt2", ".corrupt3" …) with one log line, and
// every component starts from its defaults. A section that is not an object counts as missing.
//
// The whole file is rewritten after every change a component reports (Changed), when the
// application is paused and when the manager is destroyed (the scene is left or the game
// ends); the write is atomic (temporary file, flush, rename), so a crash or a kill leaves the
// old file or the new one, and costs at most the change in flight.
#include <optional>
#include <string>
#include <vector>

#include "framework/saveable.h"
#include "framework/singleton_component.h"
#include "platform/json.h"

namespace quorvel {

class SaveManager : public SingletonComponent<SaveManager> {
 public:
  static constexpr const char* kFileName = "save.json";

  std::string SaveFilePath() const;
  // Appends to the registered list (no check for twice).
  void Register(ISaveable* saveable);
  // A registered component that goes away before the manager calls this from OnDestroyed, so
  // the next save drops its section. During the scene's teardown (the manager itself being
  // destroyed in the same sweep) it stays registered, so the last save still holds it.
  static void Unregister(ISaveable* saveable);

  // The section stored under the id, or nullptr (no file, unreadable file, no such section, a
  // section that is not an object).
  const eng::Json* LoadSave(const ISaveable* saveable) { return LoadSave(saveable->SaveId()); }
  const eng::Json* LoadSave(const std::string& saveId);
  // Rewrites the file from every registered component, in registration order.
  void Save();

  // A registered component's state changed (a move, a setting, a currency amount). Soon: the
  // file is rewritten on the next frame, but at most once every kMinSaveInterval seconds, so
  // fast input costs a few writes a second. Now: rewritten on the next frame whatever the
  // interval, for what a kill must not take back (a completion, a hint paid or earned, a
  // setting). Either way the write comes after the frame's work, so it holds a whole action.
  // Nothing happens without a save manager.
  enum class When { Soon, Now };
  static void Changed(When when = When::Soon);
  static constexpr double kMinSaveInterval = 0.25;
  // Whether a write is waiting (tests), and how many the manager made.
  bool SavePending() const { return pending_ != Pending::None; }
  int FileWrites() const { return fileWrites_; }
  // A section that was read but cannot be trusted: the file is kept aside as an unparsable
  // one is ("save.json.corrupt", …) for a look later; the next save writes a fresh file.
  // Returns the name it was kept under ("" when it could not be renamed).
  std::string KeepFileAside();

  // The registered components, in order (created empty on first use).
  const std::vector<ISaveable*>& Saveables() const { return saveables_; }
  // How many times the file was read (tests: a second LoadSave does not read again).
  int FileReads() const { return fileReads_; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnAppPause(bool paused) override;
  void OnDestroyed() override;

 private:
  // Each saveable registers in OnCreate and calls Unregister in its OnDestroyed, so none is
  // kept past its life.
  std::vector<ISaveable*> saveables_;
  std::optional<eng::Json> loadedSave_;
  int fileReads_ = 0;
  enum class Pending { None, Soon, Now } pending_ = Pending::None;
  double lastWrite_ = -1e9;  // real time of the last write
  int fileWrites_ = 0;
};

}  // namespace quorvel
