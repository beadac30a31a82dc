// platform/json.h over nlohmann::ordered_json. nlohmann stays inside the engine.
#include "platform/json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace eng {
namespace {
using NJson = nlohmann::ordered_json;

// Deeper nesting than this is refused while parsing, so hostile input cannot exhaust the
// stack in the recursive conversions and destructors.
constexpr int kMaxDepth = 512;

const Json& NullJson() {
  static const Json null;
  return null;
}

// Builds our tree straight from the reader's events. Objects are appended to, never searched
// while they grow (a duplicate member is found through an index made only for large objects),
// so any document reads in time linear in its size: a hostile answer of 100,000 members costs
// no more than any other 4 MB of text.
class TreeBuilder {
 public:
  explicit TreeBuilder(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() { return Put(Json()); }
  bool boolean(bool b) { return Put(Json(b)); }
  bool number_integer(NJson::number_integer_t i) { return Put(Json(static_cast<int64_t>(i))); }
  bool number_unsigned(NJson::number_unsigned_t u) {
    if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Put(Json(static_cast<int64_t>(u)));
    return Put(Json(static_cast<double>(u)));
  }
  bool number_float(NJson::number_float_t d, const std::string&) { return Put(Json(static_cast<double>(d))); }
  bool string(std::string& s) { return Put(Json(std::move(s))); }
  bool binary(NJson::binary_t&) { return Put(Json()); }
  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }
  bool key(std::string& k) {
    open_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    return false;
  }

  Json Take() { return std::move(root_); }
  const std::string& Error() const { return error_; }

 private:
  static constexpr size_t kIndexFrom = 16;  // smaller objects are searched member by member
  struct Level {
    bool isObject = false;
    Json::Array array;
    Json::Object object;
    std::string key;
    std::unordered_map<std::string, size_t> index;  // key -> member, once the object is large
  };

  bool Put(Json v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return true;
    }
    Level& o = open_.back();
    if (!o.isObject) {
      o.array.push_back(std::move(v));
      return true;
    }
    // A repeated member keeps its first place and takes the last value.
    if (Json* same = Find(o)) {
      *same = std::move(v);
      return true;
    }
    if (!o.index.empty() || o.object.size() + 1 >= kIndexFrom) {
      if (o.index.empty())
        for (size_t i = 0; i < o.object.size(); ++i) o.index.emplace(o.object[i].first, i);
      o.index.emplace(o.key, o.object.size());
    }
    o.object.emplace_back(std::move(o.key), std::move(v));
    return true;
  }

  static Json* Find(Level& o) {
    if (!o.index.empty()) {
      auto it = o.index.find(o.key);
      return it == o.index.end() ? nullptr : &o.object[it->second].second;
    }
    for (auto& [k, v] : o.object)
      if (k == o.key) return &v;
    return nullptr;
  }

  bool Open(bool isObject) {
    if (static_cast<int>(open_.size()) >= maxDepth_) {
      error_ = "nesting deeper than " + std::to_string(maxDepth_);
      return false;
    }
    open_.emplace_back();
    open_.back().isObject = isObject;
    return true;
  }

  bool Close() {
    Level done = std::move(open_.back());
    open_.pop_back();
    return Put(done.isObject ? Json(std::move(done.object)) : Json(std::move(done.array)));
  }

  int maxDepth_;
  std::vector<Level> open_;
  Json root_;
  std::string error_;
};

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
  // Members are appended as they stand (our objects hold each key once): the ordered map's
  // own insert searches every member first, which made writing a large object quadratic.
  NJson o = NJson::object();
  auto& members = static_cast<NJson::object_t::Container&>(*o.get_ptr<NJson::object_t*>());
  members.reserve(j.AsObject().size());
  for (const auto& [k, v] : j.AsObject()) members.emplace_back(k, ToN(v));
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
  TreeBuilder builder(kMaxDepth);
  bool ok = false;
  try {
    ok = NJson::sax_parse(text, &builder);  // also rejects invalid UTF-8
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  } catch (...) {
    if (error) *error = "unreadable JSON";
    return std::nullopt;
  }
  if (!ok) {
    if (error) *error = builder.Error().empty() ? "unreadable JSON" : builder.Error();
    return std::nullopt;
  }
  return builder.Take();
}

}  // namespace eng
