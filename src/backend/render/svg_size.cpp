/*
 * Finds an SVG's root tag by plain text search, reads its size and viewBox from it, and builds new
 * SVG texts in which just that tag differs. ReadSvgSize comes first: the offsets in its SvgSize
 * index the text it was given, so SvgBand and SvgStretched need that same text. Both strip the
 * tag's size attributes, append their own and copy the rest as it is. Nothing is kept between
 * calls, and failure is an empty string or a zero size.
 */
#include "backend/render/svg_size.h"

#include <cctype>
#include <cmath>
#include <cstdio>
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
    // A hit inside a longer name, or inside another attribute's value, usually lacks the space
    // before or the '=' after, so the search moves on.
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
  // strtof needs a terminating zero, which a view into the tag does not have, hence the copy.
  const std::string s(text);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end == s.c_str()) return 0;
  std::string_view unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
  // "12px " gives 12, while "50%" leaves "%" as its unit and gives 0. A NaN fails v > 0 and an
  // infinity fails the upper bound.
  return (unit.empty() || unit == "px") && v > 0 && v < 1e6f ? v : 0;
}

// The root tag without the attributes a band replaces.
std::string WithoutSizeAttributes(std::string_view tag) {
  std::string out;
  size_t p = 0;
  while (p < tag.size()) {
    // One token per pass: a bare word such as "<svg", or a name with its value. Dropping one also
    // drops the space after it, so <svg width="10" fill="red" becomes <svg fill="red".
    const size_t nameStart = p;
    while (p < tag.size() && !std::isspace(static_cast<unsigned char>(tag[p])) && tag[p] != '=') ++p;
    const std::string_view name = tag.substr(nameStart, p - nameStart);
    size_t q = p;
    while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
    size_t end = p;
    if (q < tag.size() && tag[q] == '=') {
      ++q;
      while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
      if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
        const size_t close = tag.find(tag[q], q + 1);
        // An unclosed quote takes the rest of the tag, so the loop still ends.
        end = close == std::string_view::npos ? tag.size() : close + 1;
      } else {
        end = q;
      }
    }
    const bool drop = name == "width" || name == "height" || name == "viewBox" || name == "preserveAspectRatio";
    if (!drop) out.append(tag.substr(nameStart, end - nameStart));
    p = end;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) {
      if (!drop) out.push_back(tag[p]);
      ++p;
    }
  }
  return out;
}

}  // namespace

std::string SvgBand(std::string_view svg, const SvgSize& size, double top, double height) {
  if (!size.Known() || size.viewW <= 0 || size.viewH <= 0 || size.rootEnd <= size.rootBegin) return {};
  const double kx = size.viewW / size.w, ky = size.viewH / size.h;  // view units per declared unit
  // One scale must serve both axes, or rows could not be mapped by ky alone; the tolerance absorbs
  // float rounding. At 200 x 100 with viewBox 0 0 100 50 both factors are 0.5, so a band at top 20
  // of height 10 gets viewBox 0 10 100 5.
  if (std::fabs(kx - ky) > 1e-4 * kx) return {};
  std::string tag = WithoutSizeAttributes(svg.substr(size.rootBegin, size.rootEnd - size.rootBegin));
  while (!tag.empty() && (std::isspace(static_cast<unsigned char>(tag.back())) || tag.back() == '/')) tag.pop_back();
  char attrs[256];
  std::snprintf(attrs, sizeof attrs, " width=\"%.9g\" height=\"%.9g\" viewBox=\"%.9g %.9g %.9g %.9g\"",
                static_cast<double>(size.w), height, static_cast<double>(size.viewX), size.viewY + top * ky,
                static_cast<double>(size.viewW), height * ky);
  std::string out;
  out.reserve(svg.size() + 64);
  out.append(svg.substr(0, size.rootBegin)).append(tag).append(attrs);
  // rootEnd is the position of the tag's own '>', which closes the rewritten tag here.
  out.append(svg.substr(size.rootEnd));
  return out;
}

std::string SvgStretched(std::string_view svg, const SvgSize& size, int w, int h) {
  if (!size.Known() || w <= 0 || h <= 0 || size.rootEnd <= size.rootBegin) return {};
  // Without a viewBox the declared size takes its place; otherwise the new width and height would
  // change the visible area instead of scaling the drawing.
  const bool box = size.viewW > 0 && size.viewH > 0;
  std::string tag = WithoutSizeAttributes(svg.substr(size.rootBegin, size.rootEnd - size.rootBegin));
  while (!tag.empty() && (std::isspace(static_cast<unsigned char>(tag.back())) || tag.back() == '/')) tag.pop_back();
  char attrs[256];
  std::snprintf(attrs, sizeof attrs,
                " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" preserveAspectRatio=\"none\"", w, h,
                static_cast<double>(box ? size.viewX : 0), static_cast<double>(box ? size.viewY : 0),
                static_cast<double>(box ? size.viewW : size.w), static_cast<double>(box ? size.viewH : size.h));
  std::string out;
  out.reserve(svg.size() + 96);
  out.append(svg.substr(0, size.rootBegin)).append(tag).append(attrs);
  out.append(svg.substr(size.rootEnd));
  return out;
}

SvgSize ReadSvgSize(std::string_view svg) {
  size_t open = svg.find("<svg");
  // Skips longer element names that merely begin with "<svg".
  while (open != std::string_view::npos && open + 4 < svg.size() &&
         !std::isspace(static_cast<unsigned char>(svg[open + 4])))
    open = svg.find("<svg", open + 4);
  if (open == std::string_view::npos) return {};
  const size_t close = svg.find('>', open);
  if (close == std::string_view::npos) return {};
  const std::string_view tag = svg.substr(open, close - open);
  SvgSize size;
  size.w = Pixels(Attribute(tag, "width"));
  size.h = Pixels(Attribute(tag, "height"));
  size.rootBegin = open;
  size.rootEnd = close;
  const std::string box(Attribute(tag, "viewBox"));
  float v[4] = {0, 0, 0, 0};
  const char* p = box.c_str();
  bool boxOk = !box.empty();
  // Numbers may be parted by commas or spaces. When one cannot be read, p stays where it is, so
  // the remaining ones fail too and the viewBox is not used.
  for (float& f : v) {
    while (*p == ',' || std::isspace(static_cast<unsigned char>(*p))) ++p;
    char* end = nullptr;
    f = std::strtof(p, &end);
    if (end == p) boxOk = false;
    p = end;
  }
  boxOk = boxOk && v[2] > 0 && v[3] > 0 && v[2] < 1e6f && v[3] < 1e6f;
  // Both sides are replaced even if one was declared: width 50 with viewBox 0 0 100 200 gives 100
  // x 200, not a mix of the two.
  if (!size.Known() && boxOk) size.w = v[2], size.h = v[3];
  if (!size.Known()) return {};
  // With no usable viewBox the origin stays 0 and the view equals the declared size, so SvgBand
  // works with a factor of 1.
  if (boxOk) size.viewX = v[0], size.viewY = v[1], size.viewW = v[2], size.viewH = v[3];
  else size.viewW = size.w, size.viewH = size.h;
  return size;
}

}  // namespace eng::sdl
