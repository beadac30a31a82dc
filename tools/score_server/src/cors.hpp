// Answers for pages served from another origin (the browser build on its own web server): the
// Access-Control headers for the origins the operator named, and the answer to a browser's
// preflight (OPTIONS) before a POST of JSON. Nothing is allowed unless it is named: no "*".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace score_server {

// A browser's serialized origin: http or https, "://", a host of letters, digits, '.', '-'
// (or a bracketed IPv6 address), an optional ":port", nothing after it (no path, no slash).
bool valid_origin(std::string_view origin);

struct CorsRequest {
  std::string_view method;
  std::string_view origin;          // the Origin header; empty: not a cross-origin request
  std::string_view wanted_method;   // Access-Control-Request-Method (preflights only)
  std::string_view wanted_headers;  // Access-Control-Request-Headers (preflights only)
};

// The headers (each ending in CRLF) that let `allowed`'s pages read this request's answer;
// empty when the request names no origin or one not in the list.
std::string cors_headers(const std::vector<std::string>& allowed, const CorsRequest& request);

// A preflight: OPTIONS with Origin and Access-Control-Request-Method.
bool is_preflight(const CorsRequest& request);

// The status a preflight gets: 204 when the origin is allowed and it asks for GET or POST
// with no headers beyond Content-Type; 403 otherwise.
int preflight_status(const std::vector<std::string>& allowed, const CorsRequest& request);

}  // namespace score_server
