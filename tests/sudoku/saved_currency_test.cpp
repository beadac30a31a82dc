// The hint currency read back from "save.json": an amount the game could not have written is
// a damaged file, kept aside, and the currency starts again at its starting amount instead of
// vanishing for good.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sudoku/currency/currency_manager.h"
#include "sudoku_fixture.h"

namespace sudoku_test {
namespace {

class SavedCurrencyTest : public SudokuModeTest {};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(SavedCurrencyTest, AWrongTypedOrNegativeAmountIsKeptAsideAndStartsAgain) {
  startingHints = 3;
  Start();
  quorvel::CurrencyManager::Instance()->Give("hints", 4);  // 7 held, saved on leaving
  Stop();
  const std::string good = ReadSaveFile();
  const std::string held = "\"amounts\":{\"hints\":7}";
  ASSERT_NE(good.find(held), std::string::npos) << good;
  const char* damaged[] = {"\"7\"", "null", "true", "[7]", "{\"n\":7}", "-2", "2.5", "4294967296"};
  for (const char* value : damaged) {
    SCOPED_TRACE(value);
    std::string text = good;
    text.replace(text.find(held), held.size(), std::string("\"amounts\":{\"hints\":") + value + "}");
    WriteSaveFile(text);
    Start();
    EXPECT_EQ(quorvel::CurrencyManager::Instance()->GetAmount("hints"), 3);
    EXPECT_TRUE(logs->Contains("[CurrencyManager] The saved amount of \"hints\" is"));
    EXPECT_EQ(Read(SavePath() + ".corrupt"), text) << "kept aside byte for byte";
    // The hint button works: one is spent from the fresh amount.
    TapCell(FirstOpenCell().first, FirstOpenCell().second);
    ASSERT_TRUE(Click("HintButton"));
    EXPECT_EQ(quorvel::CurrencyManager::Instance()->GetAmount("hints"), 2);
    Stop();
    EXPECT_NE(ReadSaveFile().find("\"amounts\":{\"hints\":2}"), std::string::npos) << ReadSaveFile();
    std::filesystem::remove(SavePath() + ".corrupt");
  }
}

TEST_F(SavedCurrencyTest, AmountsThatAreNotAnObjectStartEveryCurrencyAgain) {
  Start();
  Stop();
  std::string text = ReadSaveFile();
  const size_t at = text.find("\"amounts\":{");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find('}', at) - at + 1, "\"amounts\":\"lots\"");
  WriteSaveFile(text);
  Start();
  EXPECT_EQ(quorvel::CurrencyManager::Instance()->GetAmount("hints"), startingHints);
  EXPECT_TRUE(std::filesystem::exists(SavePath() + ".corrupt"));
}

// What the game writes itself is read as it stands, none kept aside: an amount of 0 and an
// unconfigured currency's member.
TEST_F(SavedCurrencyTest, AmountsTheGameWritesAreReadWithoutComplaint) {
  Start();
  Stop();
  std::string text = ReadSaveFile();
  const size_t at = text.find("\"amounts\":{");
  text.replace(at, text.find('}', at) - at + 1, "\"amounts\":{\"hints\":0,\"coins\":\"old\"}");
  WriteSaveFile(text);
  Start();
  EXPECT_EQ(quorvel::CurrencyManager::Instance()->GetAmount("hints"), 0);
  EXPECT_FALSE(std::filesystem::exists(SavePath() + ".corrupt"));
}

}  // namespace
}  // namespace sudoku_test
