#include "block/game_data.h"

#include <cstdint>

#include "platform/json.h"

using eng::Json;

std::string GameData::ToJson() const {
  Json root = Json::MakeObject();
  root.Set("score", score);
  root.Set("countStep", countStep);
  root.Set("countTimeLeft", countTimeLeft);
  Json cellList = Json::MakeArray();
  for (const auto& c : cells) {
    Json o = Json::MakeObject();
    o.Set("i", c.i);
    o.Set("j", c.j);
    o.Set("idSprite", c.idSprite);
    o.Set("status", c.status);
    o.Set("count", c.count);
    o.Set("addTime", c.addTime);
    cellList.Push(std::move(o));
  }
  root.Set("cells", std::move(cellList));
  Json blockList = Json::MakeArray();
  for (const auto& b : blocks) {
    Json o = Json::MakeObject();
    o.Set("id", b.id);
    o.Set("idPosInBot", b.idPosInBot);
    o.Set("idTypeJewel", b.idTypeJewel);
    blockList.Push(std::move(o));
  }
  root.Set("blocks", std::move(blockList));
  return root.Dump(4);
}

namespace {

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

}  // namespace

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
  for (const auto& c : *cells) {
    if (!c.IsObject()) return fail("a cell is not an object");
    CellData cd;
    if (!ReadInt(c, "i", cd.i, error) || !ReadInt(c, "j", cd.j, error) ||
        !ReadInt(c, "idSprite", cd.idSprite, error) || !ReadInt(c, "status", cd.status, error) ||
        !ReadInt(c, "count", cd.count, error) || !ReadInt(c, "addTime", cd.addTime, error))
      return fail(error);
    d.cells.push_back(cd);
  }
  for (const auto& b : *blocks) {
    if (!b.IsObject()) return fail("a piece is not an object");
    BlockData bd;
    if (!ReadInt(b, "id", bd.id, error) || !ReadInt(b, "idPosInBot", bd.idPosInBot, error) ||
        !ReadInt(b, "idTypeJewel", bd.idTypeJewel, error))
      return fail(error);
    d.blocks.push_back(bd);
  }
  return d;
}

std::string GameData::Check(int matrixN, int templateCount) const {
  for (const auto& c : cells) {
    if (c.i < 0 || c.i >= matrixN || c.j < 0 || c.j >= matrixN)
      return "cell (" + std::to_string(c.i) + ", " + std::to_string(c.j) + ") is off the board";
    // A record lists non-empty cells only: a jewel, a star, a special or an obstacle.
    if (c.status != 1 && c.status != 2 && c.status != 3 && c.status != 4 && c.status != 5 && c.status != 100)
      return "cell status " + std::to_string(c.status) + " does not exist";
    // Jewel colours 0..5 and the obstacle picture 6.
    if (c.idSprite < 0 || c.idSprite > 6)
      return "cell sprite " + std::to_string(c.idSprite) + " does not exist";
  }
  for (const auto& b : blocks) {
    if (b.id < 0 || b.id >= templateCount)
      return "piece template " + std::to_string(b.id) + " does not exist";
    if (b.idPosInBot < 0 || b.idPosInBot > 2)
      return "tray slot " + std::to_string(b.idPosInBot) + " does not exist";
    if (b.idTypeJewel < 0 || b.idTypeJewel > 5)
      return "jewel colour " + std::to_string(b.idTypeJewel) + " does not exist";
  }
  return "";
}
