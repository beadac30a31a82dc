// The screens under an automation script: `click` taps buttons by name and reports a name it
// cannot tap without stopping the script; `dump` carries the screens' fields.
#include <fstream>
#include <sstream>
#include <string>

#include "block/data.h"
#include "block_ui/screens_fixture.h"
#include "engine/frame_steps.h"
#include "platform/app.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "support/tip_key.h"

namespace screens_test {
namespace {

using ScreensScriptTest = ScreensTest;

eng::Json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto j = eng::Json::Parse(text.str(), &error);
  EXPECT_TRUE(j) << path << ": " << error;
  return j ? *j : eng::Json();
}

TEST_F(ScreensScriptTest, ClickReportsWhatItCannotTapAndTheScriptGoesOn) {
  StartGame();  // first launch: only the classic mode is offered
  game->LoadScene("Menu");
  const std::string dir = game->DataDir();
  {
    std::ofstream script(dir + "/menu.txt");
    script << "wait 2\n"
              "click NoSuchButton\n"
              "click buttonRotate\n"
              "click buttonSetting\n"
              "wait 0.5\n"
              "click SoundButton\n"
              "dump "
           << dir << "/after.json\n";
  }
  eng::log::Capture captured;
  std::string error;
  ASSERT_TRUE(eng::script::Open(dir + "/menu.txt", &error)) << error;
  for (int f = 0; f < 600 && !eng::app::IsQuitting(); ++f) game->Frame();
  EXPECT_TRUE(eng::app::IsQuitting());  // the script ran to its end

  EXPECT_TRUE(captured.Contains("script line 2: click: no button named NoSuchButton"));
  EXPECT_TRUE(captured.Contains("script line 3: click: button buttonRotate is not visible"));

  const eng::Json d = ReadJson(dir + "/after.json");
  const eng::Json* panels = d.Get("panels");
  ASSERT_TRUE(panels);
  EXPECT_TRUE(panels->Get("settings")->AsBool());
  EXPECT_FALSE(panels->Get("gameOver")->AsBool(true));
  const eng::Json* menu = d.Get("menu");
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->Get("isEndEffect")->AsBool());
  ASSERT_EQ(menu->Get("buttons")->AsArray().size(), 1u);
  EXPECT_EQ(menu->Get("buttons")->AsArray()[0].AsString(), "button88");
  const eng::Json* prefs = d.Get("prefs");
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->Get(block::Data::KEY_SOUND)->AsInt(-1), 0);  // the tap on the switch was stored
  EXPECT_TRUE(prefs->Get(block::Data::KEY_MUSIC)->IsNull());    // never stored yet
  EXPECT_TRUE(prefs->Get(test::TipKey(rules::Mode::Timed))->IsNull());
  EXPECT_TRUE(d.Get("hud")->IsNull());  // no game scene
  // The switches show their state.
  ASSERT_TRUE(eng::Find("SoundButtonToggle") && eng::Find("MusicButtonToggle"));
  EXPECT_EQ(eng::Find("SoundButtonToggle")->sprite()->image, "toggle_off");
  EXPECT_EQ(eng::Find("MusicButtonToggle")->sprite()->image, "toggle_on");
}

}  // namespace
}  // namespace screens_test
