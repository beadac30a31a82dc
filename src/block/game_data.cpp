#include "block/game_data.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "block/board_items/cells_board_items.h"
#include "block/cell_status.h"
#include "platform/json.h"

namespace block {

using eng::Json;

namespace {

// The members of a cell and of a tray piece, in the order they are written and checked.
template <class T>
struct Field {
  const char* key;
  int T::*member;
};
using CellData = GameData::CellData;
using BlockData = GameData::BlockData;
constexpr Field<CellData> kCellFields[] = {
    {"i", &CellData::i},           {"j", &CellData::j},         {"idSprite", &CellData::idSprite},
    {"status", &CellData::status}, {"count", &CellData::count}, {"addTime", &CellData::addTime},
};
constexpr Field<BlockData> kBlockFields[] = {
    {"id", &BlockData::id},
    {"idPosInBot", &BlockData::idPosInBot},
    {"idTypeJewel", &BlockData::idTypeJewel},
};

template <class T, std::size_t N>
Json WriteList(const std::vector<T>& items, const Field<T> (&fields)[N]) {
  Json list = Json::MakeArray();
  for (const T& item : items) {
    Json o = Json::MakeObject();
    for (const auto& f : fields) o.Set(f.key, item.*f.member);
    list.Push(std::move(o));
  }
  return list;
}

// A member that must be an integer when present; absent members keep their default, as the
// record's own writer always writes them all.
bool ReadInt(const Json& o, const char* key, int& out, std::string& error) {
  const Json* v = o.Get(key);
  if (!v) return true;
  // Beyond 32 bits a value would wrap into something that looks valid (a cell on the board).
  if (!v->IsInt() || v->AsInt() < INT32_MIN || v->AsInt() > INT32_MAX) {
    error = std::string("\"") + key + "\" is not a 32-bit integer";
    return false;
  }
  out = static_cast<int>(v->AsInt());
  return true;
}

bool ReadList(const Json& root, const char* key, const Json::Array*& out, std::string& error) {
  static const Json::Array kEmpty;
  out = &kEmpty;
  const Json* v = root.Get(key);
  if (!v || v->IsNull()) return true;
  if (!v->IsArray()) {
    error = std::string("\"") + key + "\" is not a list";
    return false;
  }
  out = &v->AsArray();
  return true;
}

// Every entry of the list read into `out`; false with the reason at the first entry that is
// not an object (`what` names it) or whose member is not a 32-bit integer.
template <class T, std::size_t N>
bool ReadEntries(const Json::Array& list, const Field<T> (&fields)[N], const char* what, std::vector<T>& out,
                 std::string& error) {
  for (const auto& entry : list) {
    if (!entry.IsObject()) {
      error = std::string(what) + " is not an object";
      return false;
    }
    T item;
    for (const auto& f : fields)
      if (!ReadInt(entry, f.key, item.*f.member, error)) return false;
    out.push_back(item);
  }
  return true;
}

}  // namespace

std::string GameData::ToJson() const {
  Json root = Json::MakeObject();
  root.Set("score", score);
  root.Set("countStep", countStep);
  root.Set("countTimeLeft", countTimeLeft);
  root.Set("cells", WriteList(cells, kCellFields));
  root.Set("blocks", WriteList(blocks, kBlockFields));
  return root.Dump(4);
}

std::optional<GameData> GameData::Parse(const std::string& text, std::string* errorOut) {
  std::string error;
  auto fail = [&](const std::string& why) -> std::optional<GameData> {
    if (errorOut) *errorOut = why;
    return std::nullopt;
  };
  auto json = Json::Parse(text, &error);
  if (!json) return fail("not JSON: " + error);
  if (!json->IsObject()) return fail("not a JSON object");

  GameData d;
  if (!ReadInt(*json, "score", d.score, error)) return fail(error);
  if (!ReadInt(*json, "countStep", d.countStep, error)) return fail(error);
  if (const Json* t = json->Get("countTimeLeft")) {
    if (!t->IsNumber()) return fail("\"countTimeLeft\" is not a number");
    d.countTimeLeft = static_cast<float>(t->AsDouble());
  }
  const Json::Array* cells = nullptr;
  const Json::Array* blocks = nullptr;
  if (!ReadList(*json, "cells", cells, error)) return fail(error);
  if (!ReadList(*json, "blocks", blocks, error)) return fail(error);
  if (!ReadEntries(*cells, kCellFields, "a cell", d.cells, error)) return fail(error);
  if (!ReadEntries(*blocks, kBlockFields, "a piece", d.blocks, error)) return fail(error);
  return d;
}

std::string GameData::Check(int matrixN, int templateCount) const {
  auto outside = [](const char* what, long long v, long long lo, long long hi) -> std::string {
    if (v >= lo && v <= hi) return "";
    return std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " +
           std::to_string(hi);
  };
  // Play only ever adds to these, from 0; a record beyond them was not written by a game.
  if (auto e = outside("score", score, 0, MAX_SCORE); !e.empty()) return e;
  if (auto e = outside("step counter", countStep, 0, MAX_SCORE); !e.empty()) return e;
  if (!std::isfinite(countTimeLeft) || countTimeLeft < 0 || countTimeLeft > MAX_SECONDS)
    return "time left " + std::to_string(countTimeLeft) + " is outside 0 to " + std::to_string(MAX_SECONDS);
  std::vector<bool> seen(static_cast<size_t>(matrixN > 0 ? matrixN * matrixN : 0), false);
  for (const auto& c : cells) {
    if (c.i < 0 || c.i >= matrixN || c.j < 0 || c.j >= matrixN)
      return "cell (" + std::to_string(c.i) + ", " + std::to_string(c.j) + ") is off the board";
    const size_t at = static_cast<size_t>(c.i * matrixN + c.j);
    if (seen[at]) return "cell (" + std::to_string(c.i) + ", " + std::to_string(c.j) + ") is listed twice";
    seen[at] = true;
    // A record lists non-empty cells only: a jewel, a star, a special or an obstacle.
    using namespace cell_status;
    if (c.status != Jewel && c.status != Star && c.status != Bomb && c.status != Rocket && c.status != AddTime &&
        c.status != Obstacle)
      return "cell status " + std::to_string(c.status) + " does not exist";
    // Jewel colours 0..5 and the obstacle picture 6.
    if (c.idSprite < 0 || c.idSprite > 6) return "cell sprite " + std::to_string(c.idSprite) + " does not exist";
    // Counters only count down from what a new bomb or marker gets.
    if (auto e = outside("bomb counter", c.count, 0, BOMB_COUNT_START); !e.empty()) return e;
    if (auto e = outside("extra time", c.addTime, 0, ADD_TIME_MAX); !e.empty()) return e;
  }
  if (blocks.size() > static_cast<size_t>(MAX_TRAY))
    return std::to_string(blocks.size()) + " pieces do not fit a tray of " + std::to_string(MAX_TRAY);
  bool slotTaken[MAX_TRAY] = {};
  for (const auto& b : blocks) {
    if (b.id < 0 || b.id >= templateCount) return "piece template " + std::to_string(b.id) + " does not exist";
    if (b.idPosInBot < 0 || b.idPosInBot >= MAX_TRAY)
      return "tray slot " + std::to_string(b.idPosInBot) + " does not exist";
    if (slotTaken[b.idPosInBot]) return "tray slot " + std::to_string(b.idPosInBot) + " holds two pieces";
    slotTaken[b.idPosInBot] = true;
    if (b.idTypeJewel < 0 || b.idTypeJewel > 5)
      return "jewel colour " + std::to_string(b.idTypeJewel) + " does not exist";
  }
  return "";
}

}  // namespace block
