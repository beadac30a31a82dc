#pragma once
// The two preference stores, each a JSON file in the data folder, written atomically
// (temporary file, flush, rename). A file that cannot be read is kept aside as
// "<file>.corrupt-<n>" and the store starts empty, with a log line.
//
//  EngineStore(): the engine's key-value store ("engine_prefs.json"): ints, floats, strings.
//    Writes are kept in memory until Save() (also done by the engine on pause and quit).
//  TypedStore(): the typed, file-backed store ("prefs.json"): int, bool, string, delete;
//    written to storage only by Flush().
#include <optional>
#include <string>
#include <vector>

namespace eng::prefs {

class EngineStore {
 public:
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void Save();
};

class TypedStore {
 public:
  int GetInt(const std::string& key, int def = 0) const;
  bool GetBool(const std::string& key, bool def = false) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int value);
  void SetBool(const std::string& key, bool value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void Flush();
  std::vector<std::string> Keys() const;
};

EngineStore& Engine();
TypedStore& Typed();

// Re-reads both stores from the current data folder (engine start, tests).
void Reload();

}  // namespace eng::prefs
