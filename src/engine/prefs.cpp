// The two preference stores, each a JSON object in a file of the data folder.
#include "platform/prefs.h"

#include <filesystem>

#include "engine/atomic_file.h"
#include "platform/app.h"
#include "platform/json.h"
#include "platform/log.h"

namespace eng::prefs {
namespace {
constexpr size_t kMaxStoreFile = 16 * 1024 * 1024;

// One store: the values live in memory, where getters and setters work on them, and reach the disk
// only through Write.
struct StoreFile {
  const char* fileName;
  Json values = Json::MakeObject();

  std::string Path() const { return (std::filesystem::path(app::DataPath()) / fileName).string(); }

  void Load() {
    // Emptied first, so each early exit leaves a store without keys and the getters answer with
    // their defaults. Changes not yet written are dropped here.
    values = Json::MakeObject();
    const std::string path = Path();
    std::error_code ec;
    // With the error code a failed check does not throw; it counts as a missing file and gives
    // defaults without a log line.
    if (!std::filesystem::exists(path, ec)) return;
    // A regular file only (a FIFO put in its place would block the start for ever), and no
    // larger than any store the game writes could grow.
    auto text = files::ReadRegular(path, kMaxStoreFile);
    std::optional<Json> parsed = text ? Json::Parse(*text) : std::nullopt;
    // Valid JSON of another kind, such as [1, 2], is treated like an unreadable file, since the
    // store needs named members.
    if (parsed && parsed->IsObject()) {
      values = *parsed;
      return;
    }
    // Moved away before anything is saved, because the next Write goes to this same path and would
    // replace the old content.
    const std::string aside = files::KeepAside(path);
    log::Error("Preferences file " + path + " is unreadable; kept as " +
               (aside.empty() ? std::string("(could not rename)") : aside) + ", starting from defaults");
  }

  void Write() const {
    // A failure is only logged: the values stay in memory, so a later Write can try again.
    if (!files::WriteAtomic(Path(), values.Dump(2) + "\n"))
      log::Error("Preferences file " + Path() + " could not be written");
  }

  // Rebuilds the object from every member but this one, keeping their order; a missing key returns
  // early and costs no copy.
  void Erase(const std::string& key) {
    if (!values.Has(key)) return;
    Json::Object kept;
    for (const auto& [k, v] : values.AsObject())
      if (k != key) kept.emplace_back(k, v);
    values = Json(std::move(kept));
  }
};

// Created empty on first use and filled by Reload. A Write before that would replace the file with
// just the values set so far.
StoreFile& EngineFile() {
  static StoreFile f{"engine_prefs.json"};
  return f;
}
StoreFile& TypedFile() {
  static StoreFile f{"prefs.json"};
  return f;
}
// Takes the null that Get returns for a missing key. A stored integer outside the int range, such
// as 3000000000, gives def instead of a wrapped number.
int ToInt(const Json* v, int def) {
  if (!v || !v->IsInt()) return def;
  const int64_t i = v->AsInt();
  return i < INT32_MIN || i > INT32_MAX ? def : static_cast<int>(i);
}
}  // namespace

// --- engine store: ints, floats and strings; written by Save()
int EngineStore::GetInt(const std::string& key, int def) const { return ToInt(EngineFile().values.Get(key), def); }
float EngineStore::GetFloat(const std::string& key, float def) const {
  const Json* v = EngineFile().values.Get(key);
  return v && v->IsNumber() ? static_cast<float>(v->AsDouble()) : def;
}
std::string EngineStore::GetString(const std::string& key, const std::string& def) const {
  const Json* v = EngineFile().values.Get(key);
  return v && v->IsString() ? v->AsString() : def;
}
void EngineStore::SetInt(const std::string& key, int value) { EngineFile().values.Set(key, value); }
void EngineStore::SetFloat(const std::string& key, float value) {
  // Widening to double is exact, so the float reads back unchanged. NaN and infinity are dumped as
  // null and give the default after a reload.
  EngineFile().values.Set(key, static_cast<double>(value));
}
void EngineStore::SetString(const std::string& key, const std::string& value) { EngineFile().values.Set(key, value); }
bool EngineStore::HasKey(const std::string& key) const { return EngineFile().values.Has(key); }
void EngineStore::DeleteKey(const std::string& key) { EngineFile().Erase(key); }
void EngineStore::Save() { EngineFile().Write(); }

// --- typed store: int, bool, string; written by Flush()
int TypedStore::GetInt(const std::string& key, int def) const { return ToInt(TypedFile().values.Get(key), def); }
bool TypedStore::GetBool(const std::string& key, bool def) const {
  const Json* v = TypedFile().values.Get(key);
  // No conversion between types: a stored 1 is not a bool and gives def.
  return v && v->IsBool() ? v->AsBool() : def;
}
std::string TypedStore::GetString(const std::string& key, const std::string& def) const {
  const Json* v = TypedFile().values.Get(key);
  return v && v->IsString() ? v->AsString() : def;
}
void TypedStore::SetInt(const std::string& key, int value) { TypedFile().values.Set(key, value); }
void TypedStore::SetBool(const std::string& key, bool value) { TypedFile().values.Set(key, value); }
void TypedStore::SetString(const std::string& key, const std::string& value) { TypedFile().values.Set(key, value); }
bool TypedStore::HasKey(const std::string& key) const { return TypedFile().values.Has(key); }
void TypedStore::DeleteKey(const std::string& key) { TypedFile().Erase(key); }
void TypedStore::Flush() { TypedFile().Write(); }
std::vector<std::string> TypedStore::Keys() const {
  // The keys are copied, so a caller can delete entries while walking the result.
  std::vector<std::string> keys;
  for (const auto& [k, v] : TypedFile().values.AsObject()) keys.push_back(k);
  return keys;
}

EngineStore& Engine() {
  static EngineStore store;
  return store;
}
TypedStore& Typed() {
  static TypedStore store;
  return store;
}

void Reload() {
  EngineFile().Load();
  TypedFile().Load();
}

}  // namespace eng::prefs
