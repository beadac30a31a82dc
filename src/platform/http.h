#pragma once
// HTTP GET and POST. Requests progress inside the frame loop (no threads) and the callback runs on the
// main thread during a later frame. TLS is verified. A request bound to an owner object is
// cancelled silently when the owner is destroyed.
#include <functional>
#include <string>

#include "platform/scene.h"

namespace eng::http {

struct Response {
  bool ok = false;  // transport succeeded and status is 2xx
  long status = 0;  // HTTP status, 0 when no answer came
  std::string body;
  std::string error;  // transport error text, empty when an answer came
};

struct Options {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;
};

using Callback = std::function<void(const Response&)>;
// Returns a request id (> 0), or 0 when the request could not even start (the callback then
// still runs, on the next frame, with ok = false).
long Get(const std::string& url, Callback callback, SceneObject* owner = nullptr, Options options = {});
// The same as Get, sending `body` as a POST (the caller names its type, e.g. "application/json").
long Post(const std::string& url, const std::string& body, const std::string& contentType, Callback callback,
          SceneObject* owner = nullptr, Options options = {});
void Cancel(long requestId);
int PendingCount();
// Percent-encodes a query value (RFC 3986 unreserved characters stay as they are).
std::string UrlEncode(const std::string& value);

}  // namespace eng::http
