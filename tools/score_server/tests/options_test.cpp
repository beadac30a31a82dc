// The executable's command line.
#include "options.hpp"

#include <gtest/gtest.h>

namespace score_server {
namespace {

TEST(OptionsTest, DefaultsAndValues) {
  // std::get throws if the parser returned its error string instead, so a wrongly refused command
  // line fails the test here.
  const auto none = std::get<Options>(parse_options({}));
  EXPECT_EQ(none.port, 8765);
  EXPECT_EQ(none.top, 10);
  EXPECT_EQ(none.threads, 8);
  EXPECT_TRUE(none.db_path.empty());
  EXPECT_EQ(std::get<Options>(parse_options({"--store", "redis://127.0.0.1"})).threads, 8);
  EXPECT_EQ(std::get<Options>(parse_options({"--store", "redis://127.0.0.1", "--threads", "3"})).threads, 3);

  // Zero is a valid value for --port (the system picks a free port) and for --around, while --top
  // refuses it below.
  const auto set = std::get<Options>(
      parse_options({"--port", "0", "--db", "/tmp/x.sqlite", "--top", "25", "--around", "0"}));
  EXPECT_EQ(set.port, 0);
  EXPECT_EQ(set.db_path, "/tmp/x.sqlite");
  EXPECT_EQ(set.top, 25);
  EXPECT_EQ(set.around, 0);
}

TEST(OptionsTest, BadArgumentsAreRefused) {
  // One fault per row: a missing or empty value, a number out of range (65536 is one past the last
  // port), trailing text after digits, an unknown option.
  const std::vector<std::vector<std::string>> bad = {
      {"--port"},       {"--port", "65536"}, {"--port", "-1"},   {"--port", "80x"},  {"--top", "0"},
      {"--top", "101"}, {"--db", ""},        {"--threads", "0"}, {"--verbose", "1"},
  };
  for (const auto& args : bad) {
    // The string alternative means refusal; a failure prints just the option, so rows sharing one
    // look alike.
    EXPECT_TRUE(std::holds_alternative<std::string>(parse_options(args))) << args[0];
  }
}

}  // namespace
}  // namespace score_server
