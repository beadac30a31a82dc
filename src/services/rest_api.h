#pragma once
// A small GET utility: one request routine per call, run by a carrier object that survives
// scene changes. Exactly one of the two callbacks runs, on a later frame, on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/http.h"
#include "platform/json.h"

namespace Pelloride {

class RestAPI {
 public:
  // The parsed body of a successful answer (null when the body is not JSON).
  using SuccessCallback = std::function<void(const eng::Json& response)>;
  // The HTTP status (0 when no answer came) and the transport's error text.
  using FailCallback = std::function<void(int64_t responseCode, const std::string& error)>;

  // http:// and https:// go through the engine's HTTP; a file:// URL (or an absolute path) is
  // read from disk, which is how the bundled configuration is served offline.
  static void GET(const std::string& url, SuccessCallback onSuccessCallBack, FailCallback onFailCallBack);
  static bool Initialized();
  static void Initialize();  // creates "WebRequestObject"

  static eng::http::Options options;  // timeouts of every request
};

// Bodies nested deeper than this are not parsed (they read as "not JSON").
constexpr int kMaxJsonDepth = 128;
// Local files larger than this are refused, like over-long HTTP answers.
constexpr size_t kMaxFileBody = 4 * 1024 * 1024;
// The JSON reader the utility uses: nullopt for text that is not JSON or nests too deep.
std::optional<eng::Json> ParseBody(const std::string& body);

}  // namespace Pelloride
