/*
 * Builds one dump object from whichever framework managers exist at that moment and registers the
 * function that does so under a field name. A missing manager leaves an empty or null value, so
 * the keys stay the same for a reader.
 */
#include "framework/framework_automation.h"

#include "framework/popup_manager.h"
#include "framework/save_manager.h"
#include "framework/screen_manager.h"
#include "framework/sound_manager.h"
#include "platform/automation.h"
#include "platform/files.h"

namespace quorvel {

eng::Json SudokuDumpField() {
  SaveManager* save = SaveManager::InstanceIfAny();
  ScreenManager* screens = ScreenManager::InstanceIfAny();
  // Either of these two managers is enough for a full object; null comes back only when both are
  // absent.
  if (!save && !screens) return eng::Json();
  eng::Json d = eng::Json::MakeObject();
  d.Set("screen", screens ? screens->CurrentScreenId() : std::string());
  eng::Json stack = eng::Json::MakeArray();
  if (screens)
    for (const std::string& id : screens->BackStack()) stack.Push(id);
  d.Set("backStack", std::move(stack));
  eng::Json popups = eng::Json::MakeArray();
  if (PopupManager* pm = PopupManager::InstanceIfAny()) {
    for (const Popup* p : pm->ActivePopups()) {
      eng::Json o = eng::Json::MakeObject();
      o.Set("id", pm->IdOf(p));
      o.Set("state", StateName(p->state));
      popups.Push(std::move(o));
    }
  }
  d.Set("popups", std::move(popups));
  SoundManager* sound = SoundManager::InstanceIfAny();
  // Null means there is no sound manager, which a reader can tell from false, a switch that is
  // off.
  d.Set("music", sound ? eng::Json(sound->IsMusicOn()) : eng::Json());
  d.Set("effects", sound ? eng::Json(sound->IsSoundEffectsOn()) : eng::Json());
  // Stays null when there is no save manager or the file cannot be read. Otherwise it holds the
  // raw text, which is not parsed here.
  eng::Json file;
  if (save)
    if (auto text = eng::files::ReadAll(save->SaveFilePath())) file = *text;
  d.Set("saveFile", std::move(file));
  return d;
}

void RegisterFrameworkAutomation() { eng::automation::RegisterDumpField("sudoku", SudokuDumpField); }

}  // namespace quorvel
