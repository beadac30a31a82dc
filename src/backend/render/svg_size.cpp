#include "backend/render/svg_size.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace eng::sdl {
namespace {

// The value of attribute `name` in the tag text, or empty. The name must start the attribute
// (so "width" does not match "stroke-width").
std::string_view Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (!starts || p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return {};
    const size_t end = tag.find(tag[p], p + 1);
    if (end == std::string_view::npos) return {};
    return tag.substr(p + 1, end - p - 1);
  }
  return {};
}

// A length in pixels: a plain number or one in px. Anything else gives 0.
float Pixels(std::string_view text) {
  const std::string s(text);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end == s.c_str()) return 0;
  std::string_view unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
  return (unit.empty() || unit == "px") && v > 0 && v < 1e6f ? v : 0;
}

}  // namespace

SvgSize ReadSvgSize(std::string_view svg) {
  size_t open = svg.find("<svg");
  while (open != std::string_view::npos && open + 4 < svg.size() &&
         !std::isspace(static_cast<unsigned char>(svg[open + 4])))
    open = svg.find("<svg", open + 4);
  if (open == std::string_view::npos) return {};
  const size_t close = svg.find('>', open);
  if (close == std::string_view::npos) return {};
  const std::string_view tag = svg.substr(open, close - open);
  SvgSize size{Pixels(Attribute(tag, "width")), Pixels(Attribute(tag, "height"))};
  if (size.Known()) return size;
  const std::string box(Attribute(tag, "viewBox"));
  float v[4] = {0, 0, 0, 0};
  const char* p = box.c_str();
  for (float& f : v) {
    while (*p == ',' || std::isspace(static_cast<unsigned char>(*p))) ++p;
    char* end = nullptr;
    f = std::strtof(p, &end);
    if (end == p) return {};
    p = end;
  }
  if (v[2] > 0 && v[3] > 0 && v[2] < 1e6f && v[3] < 1e6f) return {v[2], v[3]};
  return {};
}

}  // namespace eng::sdl
