/*
 * Checks the JSON value type by parsing text, reading members back and dumping the result to
 * compare. The cases cover member order, input the parser must turn down, repeated members in
 * small and large objects, and reads of the wrong type. Parse returns an optional that converts to
 * false on failure and can fill in an error text. The tests share no state.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

namespace {
using eng::Json;

TEST(Json, ParsesAndDumpsInMemberOrder) {
  // The last number is 2^64 - 1, too big for a signed 64-bit integer; it must still parse as a
  // number.
  auto j = Json::Parse(R"({"zeta": 1, "alpha": [true, null, 2.5, "x"], "big": 18446744073709551615})");
  ASSERT_TRUE(j);
  ASSERT_EQ(j->AsObject().size(), 3u);
  EXPECT_EQ(j->AsObject()[0].first, "zeta");
  EXPECT_EQ(j->Get("zeta")->AsInt(), 1);
  EXPECT_TRUE(j->Get("alpha")->At(0).AsBool());
  EXPECT_TRUE(j->Get("alpha")->At(1).IsNull());
  EXPECT_DOUBLE_EQ(j->Get("alpha")->At(2).AsDouble(), 2.5);
  // The array has four elements, so index 9 is past the end and reads as null.
  EXPECT_TRUE(j->Get("alpha")->At(9).IsNull());
  EXPECT_TRUE(j->Get("big")->IsNumber());
  EXPECT_EQ(j->Dump().substr(0, 9), "{\"zeta\":1");
  Json built;
  // Indexing a default-constructed value by name turns it into an object and adds the member.
  built["b"] = 1;
  built["a"] = "two";
  EXPECT_EQ(built.Dump(2), "{\n  \"b\": 1,\n  \"a\": \"two\"\n}");
  EXPECT_EQ(Json::Parse(built.Dump()), built);
}

TEST(Json, HostileInputIsRefusedWithoutThrowing) {
  const std::string cases[] = {
      "",
      "{",
      "{\"a\":}",
      "[1,]",
      "nul",
      "{\"a\":1} trailing",
      std::string("\"\xc3\x28\""),  // bad UTF-8
      std::string(100000, '['),     // deep nesting
  };
  for (const auto& text : cases) {
    std::string err;
    EXPECT_FALSE(Json::Parse(text, &err)) << text.substr(0, 20);
    EXPECT_FALSE(err.empty());
  }
  // Sets the other side of the depth limit: 500 levels must parse, while the 100000 above must
  // not.
  EXPECT_TRUE(Json::Parse(std::string(500, '[') + std::string(500, ']')));
}

// A repeated member keeps its first place and takes the last value, in a small object and in a
// large one (which the reader indexes), and a large object round-trips in member order.
TEST(Json, RepeatedMembersAndLargeObjects) {
  for (int members : {3, 100000}) {
    std::string text = "{\"dup\": 1";
    for (int k = 0; k < members; ++k) text += ",\"k" + std::to_string(k) + "\": " + std::to_string(k);
    text += ", \"dup\": 2}";
    auto j = Json::Parse(text);
    ASSERT_TRUE(j) << members;
    // With 3 members the text names dup twice plus k0 to k2, which makes 4 entries. The last is
    // k2, since the second dup moves nothing.
    ASSERT_EQ(j->Size(), static_cast<size_t>(members) + 1);
    EXPECT_EQ(j->AsObject()[0].first, "dup");
    EXPECT_EQ(j->Get("dup")->AsInt(), 2);
    EXPECT_EQ(j->AsObject().back().first, "k" + std::to_string(members - 1));
    EXPECT_EQ(j->Get("k" + std::to_string(members / 2))->AsInt(), members / 2);
    EXPECT_EQ(Json::Parse(j->Dump()), j);
  }
}

TEST(Json, TypedReadsFallBack) {
  auto j = *Json::Parse(R"({"n": 3.9, "s": "x", "i": 7})");
  EXPECT_EQ(j.Get("n")->AsInt(), 3);
  EXPECT_EQ(j.Get("s")->AsInt(42), 42);
  EXPECT_EQ(j.Get("i")->AsString("d"), "d");
  EXPECT_DOUBLE_EQ(j.Get("i")->AsDouble(), 7.0);
  EXPECT_EQ(j.Get("missing"), nullptr);
  EXPECT_TRUE(j.Get("s")->AsArray().empty());
  // The byte 0xff never occurs in valid UTF-8, yet dumping such a string must not throw.
  Json bad(std::string("\xff"));
  EXPECT_NO_THROW(bad.Dump());
}
}  // namespace
