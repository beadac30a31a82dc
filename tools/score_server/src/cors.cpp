/*
 * Decides which cross-origin requests get permission, using a list of origins supplied by the
 * caller. cors_headers turns a match into header lines, adding the preflight ones when
 * is_preflight holds, while preflight_status picks the status. The two do not consult each other:
 * a preflight from a listed origin that asks for DELETE gets 403, yet the headers are still
 * produced for it. valid_origin checks only an origin's form and looks at no list.
 */
#include "cors.hpp"

#include <algorithm>
#include <cctype>

namespace score_server {
namespace {

constexpr int kPreflightSeconds = 600;  // how long a browser may keep a preflight's answer

bool iequal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char holding a byte above 127
           // can be, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The match is byte for byte, so an origin that differs only in letter case or in a spelled-out
// default port is not found.
bool allowed_origin(const std::vector<std::string>& allowed, std::string_view origin) {
  return !origin.empty() && std::find(allowed.begin(), allowed.end(), origin) != allowed.end();
}

// Content-Type is the only header the game sends (with a POST of JSON).
bool headers_allowed(std::string_view list) {
  // An empty list passes, and empty items are skipped. With "Content-Type, X-A" the first item
  // matches whatever its case, then " X-A" is trimmed and refuses the whole list.
  while (!list.empty()) {
    const auto comma = list.find(',');
    const std::string_view name = trim(list.substr(0, comma));
    if (!name.empty() && !iequal(name, "content-type")) return false;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return true;
}

}  // namespace

bool valid_origin(std::string_view origin) {
  std::string_view rest;
  if (origin.substr(0, 7) == "http://") {
    rest = origin.substr(7);
  } else if (origin.substr(0, 8) == "https://") {
    rest = origin.substr(8);
  } else {
    return false;
  }
  std::string_view host = rest;
  std::string_view port;
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    // A bracket at index 3 leaves two characters inside, the length of the shortest IPv6 address,
    // "::".
    if (close == std::string_view::npos || close < 3) return false;
    const std::string_view inside = rest.substr(1, close - 1);
    const bool hex = std::all_of(inside.begin(), inside.end(), [](char c) {
      return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    });
    if (!hex) return false;
    host = {};
    rest.remove_prefix(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
    port = rest.empty() ? rest : rest.substr(1);
    // A colon must bring a port with it: "[::1]" passes, "[::1]:" does not.
    if (!rest.empty() && port.empty()) return false;
  } else {
    const auto colon = rest.find(':');
    host = rest.substr(0, colon);
    if (colon != std::string_view::npos) {
      port = rest.substr(colon + 1);
      if (port.empty()) return false;
    }
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    const bool plain = std::all_of(host.begin(), host.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
    if (!plain) return false;
  }
  // Digits only, and at most five, keep stoi below from throwing; 65535 then passes the range test
  // and 65536 fails it.
  if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  return port.empty() || std::stoi(std::string(port)) <= 65535;
}

bool is_preflight(const CorsRequest& request) {
  return request.method == "OPTIONS" && !request.origin.empty() && !request.wanted_method.empty();
}

std::string cors_headers(const std::vector<std::string>& allowed, const CorsRequest& request) {
  if (!allowed_origin(allowed, request.origin)) return {};
  std::string out;
  // Names in order, as the other headers of an answer are.
  if (is_preflight(request)) out += "Access-Control-Allow-Headers: Content-Type\r\n";
  if (is_preflight(request)) out += "Access-Control-Allow-Methods: GET, POST\r\n";
  out += "Access-Control-Allow-Origin: ";
  out += request.origin;
  out += "\r\n";
  if (is_preflight(request)) out += "Access-Control-Max-Age: " + std::to_string(kPreflightSeconds) + "\r\n";
  return out;
}

int preflight_status(const std::vector<std::string>& allowed, const CorsRequest& request) {
  const std::string_view m = request.wanted_method;
  const bool method_ok = m == "GET" || m == "POST";
  return allowed_origin(allowed, request.origin) && method_ok && headers_allowed(request.wanted_headers) ? 204 : 403;
}

}  // namespace score_server
