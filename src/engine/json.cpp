// platform/json.h over nlohmann::ordered_json. nlohmann stays inside the engine.
#include "platform/json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng {
namespace {
using NJson = nlohmann::ordered_json;

// Deeper nesting than this is refused before parsing, so hostile input cannot exhaust the
// stack in the recursive conversions.
constexpr int kMaxDepth = 512;

const Json& NullJson() {
  static const Json null;
  return null;
}

Json FromN(const NJson& n) {
  switch (n.type()) {
    case NJson::value_t::null: return Json();
    case NJson::value_t::boolean: return Json(n.get<bool>());
    case NJson::value_t::number_integer: return Json(n.get<int64_t>());
    case NJson::value_t::number_unsigned: {
      const uint64_t u = n.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Json(static_cast<int64_t>(u));
      return Json(static_cast<double>(u));
    }
    case NJson::value_t::number_float: return Json(n.get<double>());
    case NJson::value_t::string: return Json(n.get<std::string>());
    case NJson::value_t::array: {
      Json::Array a;
      a.reserve(n.size());
      for (const auto& e : n) a.push_back(FromN(e));
      return Json(std::move(a));
    }
    case NJson::value_t::object: {
      Json::Object o;
      o.reserve(n.size());
      for (auto it = n.begin(); it != n.end(); ++it) o.emplace_back(it.key(), FromN(it.value()));
      return Json(std::move(o));
    }
    default: return Json();
  }
}

NJson ToN(const Json& j) {
  if (j.IsNull()) return nullptr;
  if (j.IsBool()) return j.AsBool();
  if (j.IsInt()) return j.AsInt();
  if (j.IsNumber()) {
    const double d = j.AsDouble();
    if (!std::isfinite(d)) return nullptr;  // JSON has no NaN or infinity
    return d;
  }
  if (j.IsString()) return j.AsString();
  if (j.IsArray()) {
    NJson a = NJson::array();
    for (const auto& e : j.AsArray()) a.push_back(ToN(e));
    return a;
  }
  NJson o = NJson::object();
  for (const auto& [k, v] : j.AsObject()) o[k] = ToN(v);
  return o;
}
}  // namespace

bool Json::AsBool(bool def) const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  return def;
}

int64_t Json::AsInt(int64_t def) const {
  if (auto* i = std::get_if<int64_t>(&v_)) return *i;
  if (auto* d = std::get_if<double>(&v_)) {
    if (!std::isfinite(*d)) return def;
    if (*d >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (*d <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(*d);
  }
  return def;
}

double Json::AsDouble(double def) const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
  return def;
}

std::string Json::AsString(const std::string& def) const {
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  return def;
}

const Json::Array& Json::AsArray() const {
  static const Array empty;
  if (auto* a = std::get_if<Array>(&v_)) return *a;
  return empty;
}

const Json::Object& Json::AsObject() const {
  static const Object empty;
  if (auto* o = std::get_if<Object>(&v_)) return *o;
  return empty;
}

const Json* Json::Get(const std::string& key) const {
  if (auto* o = std::get_if<Object>(&v_))
    for (const auto& [k, v] : *o)
      if (k == key) return &v;
  return nullptr;
}

Json& Json::operator[](const std::string& key) {
  if (!IsObject()) v_ = Object{};
  auto& o = std::get<Object>(v_);
  for (auto& [k, v] : o)
    if (k == key) return v;
  o.emplace_back(key, Json());
  return o.back().second;
}

void Json::Push(Json value) {
  if (!IsArray()) v_ = Array{};
  std::get<Array>(v_).push_back(std::move(value));
}

size_t Json::Size() const {
  if (auto* a = std::get_if<Array>(&v_)) return a->size();
  if (auto* o = std::get_if<Object>(&v_)) return o->size();
  return 0;
}

const Json& Json::At(size_t i) const {
  if (auto* a = std::get_if<Array>(&v_))
    if (i < a->size()) return (*a)[i];
  return NullJson();
}

std::string Json::Dump(int indent) const {
  // Strings that are not valid UTF-8 are written with replacement characters, never thrown.
  return ToN(*this).dump(indent, ' ', false, NJson::error_handler_t::replace);
}

bool Json::NestsAtMost(const std::string& text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::optional<Json> Json::Parse(const std::string& text, std::string* error) {
  if (!NestsAtMost(text, kMaxDepth)) {
    if (error) *error = "nesting deeper than " + std::to_string(kMaxDepth);
    return std::nullopt;
  }
  try {
    NJson n = NJson::parse(text);  // also rejects invalid UTF-8
    return FromN(n);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  } catch (...) {
    if (error) *error = "unreadable JSON";
  }
  return std::nullopt;
}

}  // namespace eng
