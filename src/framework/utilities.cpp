/*
 * Stateless helpers: two easing curves, a timer formatter, and a compact JSON writer that walks a
 * value recursively and appends each piece to a single output string.
 */
#include "framework/utilities.h"

#include <cmath>
#include <cstdio>

#include "platform/float_text.h"

namespace quorvel::Utilities {

float EaseIn(float t) { return t * t * t; }

// EaseIn mirrored: at t = 0.5 this gives 1 − 0.125 = 0.875 where EaseIn gives 0.125. Neither
// clamps t.
float EaseOut(float t) {
  const float u = 1 - t;
  return 1 - u * u * u;
}

std::string FormatTimer(int seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  // Minutes never roll over into hours; even the largest int, 35791394:07, fits the buffer.
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

namespace {

void WriteString(const std::string& s, std::string& out) {
  out += '"';
  for (const char ch : s) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the c < 0x20 test;
    // unsigned, they are copied through unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", c);
          out += esc;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void WriteFloat(double d, std::string& out) {
  const float f = static_cast<float>(d);
  // Checked after the narrowing, so a finite double too large for a float, such as 1e300, is also
  // written as 0.
  if (!std::isfinite(f)) {
    out += '0';
    return;
  }
  out += eng::float_text::ShortestFixed(f);
}

void Write(const eng::Json& v, std::string& out) {
  if (v.IsObject()) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : v.AsObject()) {
      if (!first) out += ',';
      first = false;
      WriteString(key, out);
      out += ':';
      Write(member, out);
    }
    out += '}';
  } else if (v.IsArray()) {
    out += '[';
    bool first = true;
    for (const auto& item : v.AsArray()) {
      if (!first) out += ',';
      first = false;
      Write(item, out);
    }
    out += ']';
  } else if (v.IsString()) {
    WriteString(v.AsString(), out);
  } else if (v.IsBool()) {
    out += v.AsBool() ? "true" : "false";
  } else if (v.IsInt()) {
    // Integers skip the 32-bit float path, where 16777217 would become 16777216.
    out += std::to_string(v.AsInt());
  } else if (v.IsNumber()) {
    WriteFloat(v.AsDouble(), out);
  } else {
    out += "null";  // sections never hold one; written as JSON's own empty value if they do
  }
}

}  // namespace

std::string ConvertToJsonString(const eng::Json& value) {
  std::string out;
  Write(value, out);
  return out;
}

}  // namespace quorvel::Utilities
