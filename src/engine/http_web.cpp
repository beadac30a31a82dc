// HTTP GET and POST in the browser (in place of http.cpp there): the page's fetch() carries the request,
// its answer comes back to tessera_http_answer between frames, and the callback runs on the
// next frame's HTTP step, as on the desktop. The browser follows redirects and enforces its
// cross-origin rules; a server on another origin must allow ours (the score server's
// --allow-origin).
#include <emscripten/emscripten.h>  // EMSCRIPTEN_KEEPALIVE

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/frame_steps.h"
#include "engine/runtime.h"
#include "engine/world.h"
#include "platform/http.h"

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

struct Request {
  uint64_t owner = 0;  // 0: none
  Callback callback;
};

struct Finished {
  long id;
  uint64_t owner;
  Callback callback;
  Response response;
};

struct State {
  std::map<long, Request> active;
  std::vector<Finished> done;  // run in the next HTTP step
  long nextId = 1;
};
State& S() {
  static State s;
  return s;
}

void Fail(Callback cb, uint64_t owner, const std::string& why) {
  Response r;
  r.error = why;
  S().done.push_back({0, owner, std::move(cb), std::move(r)});
}

bool WebScheme(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

namespace {
// A GET when post is null, else a POST of *post.
long Start(const std::string& url, const std::string* post, const std::string& contentType, Callback callback,
           SceneObject* owner, Options options) {
  const uint64_t ownerId = owner ? owner->id() : 0;
  if (url.empty() || !WebScheme(url)) {
    Fail(std::move(callback), ownerId, url.empty() ? "empty URL" : "only http and https are fetched");
    return 0;
  }
  State& s = S();
  const long id = s.nextId++;
  s.active[id] = {ownerId, std::move(callback)};
  const long timeout = std::max(1L, options.totalTimeoutMs);
  tessera_http_start(static_cast<int>(id), url.c_str(), post ? post->data() : nullptr,
                     post ? static_cast<int>(post->size()) : -1, contentType.c_str(), static_cast<int>(timeout),
                     static_cast<int>(kMaxBody));
  return id;
}
}  // namespace

long Get(const std::string& url, Callback callback, SceneObject* owner, Options options) {
  return Start(url, nullptr, "", std::move(callback), owner, options);
}

long Post(const std::string& url, const std::string& body, const std::string& contentType, Callback callback,
          SceneObject* owner, Options options) {
  return Start(url, &body, contentType, std::move(callback), owner, options);
}

void Cancel(long requestId) {
  State& s = S();
  if (s.active.erase(requestId)) tessera_http_abort(static_cast<int>(requestId));
  for (auto& f : s.done)
    if (f.id == requestId && requestId != 0) f.callback = nullptr;
}

int PendingCount() { return static_cast<int>(S().active.size() + S().done.size()); }
bool Transferring() { return !S().active.empty(); }
bool AnswersWaiting() { return !S().done.empty(); }

std::string UrlEncode(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

void Progress() {
  State& s = S();
  std::vector<long> orphaned;  // requests whose owner is gone stop here
  for (auto& [id, req] : s.active)
    if (req.owner != 0 && !World::Get().Lookup(req.owner)) orphaned.push_back(id);
  for (long id : orphaned) Cancel(id);
  if (s.done.empty()) return;
  // Callbacks may start new requests: those finish in a later frame.
  std::vector<Finished> ready;
  ready.swap(s.done);
  for (auto& f : ready) {
    if (!f.callback) continue;
    if (f.owner != 0 && !World::Get().Lookup(f.owner)) continue;  // owner gone: dropped silently
    f.callback(f.response);
  }
}

// Only the headless loop calls this; there is no headless loop in the browser.
void GiveRealTime(double /*seconds*/) {}

void Reset() {
  State& s = S();
  for (auto& [id, req] : s.active) tessera_http_abort(static_cast<int>(id));
  s.active.clear();
  s.done.clear();
}

}  // namespace eng::http

// The page's answer to tessera_http_start: takes over body and error (malloc'ed by the page).
extern "C" EMSCRIPTEN_KEEPALIVE void tessera_http_answer(int id, int status, char* body, int length, char* error) {
  using namespace eng::http;
  State& s = S();
  auto it = s.active.find(id);
  if (it != s.active.end()) {
    Response r;
    r.status = status;
    r.error = error ? error : "";
    if (r.error.empty()) {
      if (body && length > 0) r.body.assign(body, static_cast<size_t>(length));
      r.ok = status >= 200 && status < 300;
    }
    s.done.push_back({id, it->second.owner, std::move(it->second.callback), std::move(r)});
    s.active.erase(it);
    eng::RequestFrame();
  }
  std::free(body);
  std::free(error);
}
