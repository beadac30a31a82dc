#pragma once
// A JSON value tree with ordered object members (the stored files keep their member order).
// Parse never throws: malformed text gives std::nullopt and, when error is given, a message.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class Json {
 public:
  using Array = std::vector<Json>;
  using Object = std::vector<std::pair<std::string, Json>>;  // in member order

  Json() = default;  // null
  Json(std::nullptr_t) {}
  Json(bool b) : v_(b) {}
  Json(int i) : v_(static_cast<int64_t>(i)) {}
  Json(int64_t i) : v_(i) {}
  Json(double d) : v_(d) {}
  Json(float f) : v_(static_cast<double>(f)) {}
  Json(const char* s) : v_(std::string(s)) {}
  Json(std::string s) : v_(std::move(s)) {}
  Json(Array a) : v_(std::move(a)) {}
  Json(Object o) : v_(std::move(o)) {}
  static Json MakeObject() { return Json(Object{}); }
  static Json MakeArray() { return Json(Array{}); }

  bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool IsBool() const { return std::holds_alternative<bool>(v_); }
  bool IsInt() const { return std::holds_alternative<int64_t>(v_); }
  bool IsNumber() const { return IsInt() || std::holds_alternative<double>(v_); }
  bool IsString() const { return std::holds_alternative<std::string>(v_); }
  bool IsArray() const { return std::holds_alternative<Array>(v_); }
  bool IsObject() const { return std::holds_alternative<Object>(v_); }

  // Typed reads with a fallback when the value has another type.
  bool AsBool(bool def = false) const;
  int64_t AsInt(int64_t def = 0) const;  // doubles are truncated
  double AsDouble(double def = 0) const;
  std::string AsString(const std::string& def = "") const;
  const Array& AsArray() const;    // empty array when not an array
  const Object& AsObject() const;  // empty object when not an object

  // Object access. Get returns nullptr when missing or not an object.
  const Json* Get(const std::string& key) const;
  bool Has(const std::string& key) const { return Get(key) != nullptr; }
  Json& operator[](const std::string& key);  // makes this an object; appends missing keys
  void Set(const std::string& key, Json value) { (*this)[key] = std::move(value); }
  // Array access.
  void Push(Json value);
  size_t Size() const;
  const Json& At(size_t i) const;

  // Compact, or pretty with `indent` spaces per level, one member per line.
  std::string Dump(int indent = -1) const;
  static std::optional<Json> Parse(const std::string& text, std::string* error = nullptr);
  // Whether the brackets of `text` nest at most `maxDepth` deep (brackets inside strings do
  // not count): a cheap look before parsing text from outside.
  static bool NestsAtMost(const std::string& text, int maxDepth);

  bool operator==(const Json& o) const { return v_ == o.v_; }

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> v_;
};

}  // namespace eng
