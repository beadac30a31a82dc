// Web requests in the browser (in place of http.cpp there): the page's fetch() carries each
// request and its answer comes back to tessera_http_answer between frames; the requests' ids,
// owners and callbacks are engine/http_requests.cpp's, as on the desktop. The browser follows
// redirects and enforces its cross-origin rules: a server on another origin must allow ours (the
// score server's --allow-origin).
#include <emscripten/emscripten.h>  // EMSCRIPTEN_KEEPALIVE

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/frame_steps.h"
#include "engine/http_requests.h"
#include "engine/runtime.h"

namespace {
constexpr size_t kMaxBody = 4 * 1024 * 1024;  // larger answers are refused, not buffered
}

// engine/http_web.js: fetch() on the page.
extern "C" {
void tessera_http_start(int id, const char* url, const char* body, int bodyLength, const char* contentType,
                        int timeoutMs, int maxBytes);
void tessera_http_abort(int id);
}

namespace eng::http {
namespace {

bool WebScheme(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

class FetchTransport final : public requests::Transport {
 public:
  bool Start(long id, const std::string& url, const std::string* post, const std::string& contentType,
             const Options& options, std::string& why) override {
    if (!WebScheme(url)) {
      why = "only http and https are fetched";
      return false;
    }
    const long timeout = std::max(1L, options.totalTimeoutMs);
    tessera_http_start(static_cast<int>(id), url.c_str(), post ? post->data() : nullptr,
                       post ? static_cast<int>(post->size()) : -1, contentType.c_str(), static_cast<int>(timeout),
                       static_cast<int>(kMaxBody));
    return true;
  }
  void Abort(long id) override { tessera_http_abort(static_cast<int>(id)); }
};

}  // namespace

requests::Transport& requests::TheTransport() {
  static FetchTransport t;
  return t;
}

// Only the headless loop calls this; the page runs no headless loop that waits on the network.
void GiveRealTime(double /*seconds*/) {}

}  // namespace eng::http

// The page's answer to tessera_http_start: takes over body and error (malloc'ed by the page).
extern "C" EMSCRIPTEN_KEEPALIVE void tessera_http_answer(int id, int status, char* body, int length, char* error) {
  eng::http::Response r;
  r.status = status;
  r.error = error ? error : "";
  if (r.error.empty()) {
    if (body && length > 0) r.body.assign(body, static_cast<size_t>(length));
    r.ok = status >= 200 && status < 300;
  }
  std::free(body);
  std::free(error);
  eng::http::requests::Finished(id, std::move(r));
  eng::RequestFrame();
}
