#pragma once
// The game's log. Lines go to standard error and to any capture installed by tests.
#include <functional>
#include <string>
#include <vector>

namespace eng::log {

enum class Level { Info, Warning, Error };

void Info(const std::string& line);
void Warning(const std::string& line);
void Error(const std::string& line);

// Tests and automation: every line logged while a capture lives is appended to it.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(const std::string& fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Emit(Level, const std::string&);
  std::vector<std::string> lines_;
};

void Emit(Level level, const std::string& line);
void SetQuiet(bool quiet);  // tests: keep standard error clean

}  // namespace eng::log
