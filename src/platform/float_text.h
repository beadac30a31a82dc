#pragma once
// The shortest text that reads back as the same floating-point number, as std::to_chars writes
// it. Where the standard library has no floating-point to_chars (the browser build's), the same
// text is found by printing with growing precision until it reads back.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <version>

namespace eng::float_text {

#if !defined(__cpp_lib_to_chars)
namespace detail {
// The shortest "%.<p><conv>" form of v that reads back as v.
template <class T>
std::string ShortestPrinted(T v, char conv) {
  char format[8] = {'%', '.', '*', conv, 0};
  char buf[400];
  for (int p = 0; p < 120; ++p) {
    std::snprintf(buf, sizeof buf, format, p, static_cast<double>(v));
    const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(buf, nullptr))
                                              : static_cast<T>(std::strtod(buf, nullptr));
    if (back == v) return buf;
  }
  return buf;
}
}  // namespace detail
#endif

// std::to_chars(first, last, v): fixed or scientific, whichever is shorter.
inline std::string Shortest(double v) {
#if defined(__cpp_lib_to_chars)
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
#else
  const std::string fixed = detail::ShortestPrinted(v, 'f'), sci = detail::ShortestPrinted(v, 'e');
  return sci.size() < fixed.size() ? sci : fixed;
#endif
}

// std::to_chars(first, last, v, std::chars_format::fixed).
inline std::string ShortestFixed(float v) {
#if defined(__cpp_lib_to_chars)
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
#else
  return detail::ShortestPrinted(v, 'f');
#endif
}

}  // namespace eng::float_text
