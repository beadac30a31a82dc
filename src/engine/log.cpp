/*
 * Writes log lines to stderr with a prefix for their level and hands a copy to each live Capture,
 * which enters a shared list when constructed and leaves it when destroyed.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace eng::log {
namespace {
std::vector<Capture*>& Captures() {
  static std::vector<Capture*> captures;
  return captures;
}
bool gQuiet = false;
}  // namespace

Capture::Capture() { Captures().push_back(this); }
Capture::~Capture() {
  auto& c = Captures();
  // Emit writes through these raw pointers, so an entry left behind would dangle.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool Capture::Contains(const std::string& fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

void Emit(Level level, const std::string& line) {
  // Captures are fed before the quiet check, so they still receive lines that are kept off stderr.
  for (Capture* c : Captures()) c->lines_.push_back(line);
  if (gQuiet) return;
  const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

void Info(const std::string& line) { Emit(Level::Info, line); }
void Warning(const std::string& line) { Emit(Level::Warning, line); }
void Error(const std::string& line) { Emit(Level::Error, line); }
void SetQuiet(bool quiet) { gQuiet = quiet; }

}  // namespace eng::log
