/*
 * Supplies the screens' state to the automation dump. RegisterBlockUiAutomation hands over one
 * function per field, and each builds its JSON from the live screen instances or the preference
 * stores when called. They only read, so a dump does not write any preference.
 */
#include "block_ui/automation_fields.h"

#include <string>

#include "block/data.h"
#include "block_ui/game_over.h"
#include "block_ui/game_play_ui.h"
#include "block_ui/high_score.h"
#include "block_ui/menu.h"
#include "block_ui/save_me.h"
#include "block_ui/setting.h"
#include "block_ui/tip_controller.h"
#include "platform/automation.h"
#include "platform/prefs.h"

namespace block_ui {

namespace {

eng::Json HudField() {
  // An empty Json marks a screen that does not exist, which a reader can tell apart from a score
  // of 0.
  if (!GamePlayUI::instance) return eng::Json();
  eng::Json j = eng::Json::MakeObject();
  j.Set("score", GamePlayUI::instance->Score());
  j.Set("best", GamePlayUI::instance->Best());
  return j;
}

eng::Json PanelsField() {
  eng::Json j = eng::Json::MakeObject();
  // The instance test comes first, so IsOpen is not called through a null pointer. A panel that is
  // absent and one that is closed both read false.
  j.Set("settings", Setting::instance && Setting::instance->IsOpen());
  j.Set("tip", TipController::instance && TipController::instance->IsOpen());
  j.Set("gameOver", GameOver::instance && GameOver::instance->IsOpen());
  j.Set("highScore", HighScore::instance && HighScore::instance->IsOpen());
  j.Set("saveMe", SaveMe::instance && SaveMe::instance->IsOpen());
  return j;
}

eng::Json GameOverField() {
  if (!GameOver::instance) return eng::Json();
  eng::Json j = eng::Json::MakeObject();
  j.Set("score", GameOver::instance->Score());
  j.Set("best", GameOver::instance->Best());
  j.Set("x2Visible", GameOver::instance->X2Visible());
  return j;
}

eng::Json MenuField() {
  if (!Menu::instance) return eng::Json();
  eng::Json j = eng::Json::MakeObject();
  j.Set("isEndEffect", Menu::instance->isEndEffect);
  eng::Json names = eng::Json::MakeArray();
  for (const std::string& n : Menu::instance->VisibleGameButtons()) names.Push(n);
  j.Set("buttons", names);
  return j;
}

// A stored value, or null when the key is absent.
eng::Json PrefsField() {
  eng::Json j = eng::Json::MakeObject();
  eng::prefs::EngineStore& engine = eng::prefs::Engine();
  const std::string& review = GameOver::KEY_REVIEW_COUNT;
  // HasKey is asked before the value is read, so the default of 0 never passes for a stored 0.
  j.Set(review, engine.HasKey(review) ? eng::Json(engine.GetInt(review, 0)) : eng::Json());
  eng::prefs::TypedStore& typed = eng::prefs::Typed();
  // These keys are read as integers, the tip keys below as booleans; the typed store needs the
  // matching getter for each.
  for (const std::string* key : {&block::Data::KEY_SOUND, &block::Data::KEY_MUSIC, &block::Data::KEY_HELP,
                                 &block::Data::KEY_COLOR_BLIND, &block::Data::KEY_REDUCE_MOTION})
    j.Set(*key, typed.HasKey(*key) ? eng::Json(typed.GetInt(*key, 0)) : eng::Json());
  for (const rules::ModeRow& m : rules::AllModes()) {
    // A mode without a tip key has nothing to report and gets no entry.
    if (m.tip.key.empty()) continue;
    const std::string key(m.tip.key);
    j.Set(key, typed.HasKey(key) ? eng::Json(typed.GetBool(key, false)) : eng::Json());
  }
  return j;
}

}  // namespace

void RegisterBlockUiAutomation() {
  // The static flag outlives any scene, so building the screens again does not register the fields
  // twice.
  static bool registered = false;
  if (registered) return;
  registered = true;
  eng::automation::RegisterDumpField("hud", HudField);
  eng::automation::RegisterDumpField("panels", PanelsField);
  eng::automation::RegisterDumpField("gameOver", GameOverField);
  eng::automation::RegisterDumpField("menu", MenuField);
  eng::automation::RegisterDumpField("prefs", PrefsField);
}

}  // namespace block_ui
