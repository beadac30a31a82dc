// HTTP GET over libcurl's multi interface: transfers progress inside the frame loop, no threads;
// finished requests' callbacks run on the main thread in the frame's HTTP step.
#include "platform/http.h"

#include <chrono>
#include <cmath>
#include <map>
#include <memory>

#include "engine/curl_library.h"
#include "engine/frame_steps.h"
#include "engine/world.h"
#include "platform/log.h"

namespace eng::http {
namespace {
constexpr size_t kMaxBody = 4 * 1024 * 1024;  // larger answers are refused, not buffered

struct Request {
  long id = 0;
  CURL* easy = nullptr;
  uint64_t owner = 0;  // 0: none
  Callback callback;
  std::string body;
  std::string sent;  // a POST's body: curl reads it while the request runs
  curl_slist* headers = nullptr;
  bool tooLarge = false;
  char errorBuf[CURL_ERROR_SIZE] = {};
};

struct Finished {
  long id;
  uint64_t owner;
  Callback callback;
  Response response;
};

struct State {
  CURLM* multi = nullptr;
  std::map<long, std::unique_ptr<Request>> active;
  std::vector<Finished> done;  // run in the next HTTP step
  long nextId = 1;
};
State& S() {
  static State s;
  return s;
}

CURLM* Multi() {
  if (!Curl()) return nullptr;
  if (!S().multi) S().multi = Curl()->multi_init();
  return S().multi;
}

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Request*>(user);
  const size_t n = size * count;
  if (r->body.size() + n > kMaxBody) {
    r->tooLarge = true;
    return 0;  // aborts the transfer
  }
  r->body.append(data, n);
  return n;
}

void Fail(Callback cb, uint64_t owner, const std::string& why) {
  Response r;
  r.error = why;
  S().done.push_back({0, owner, std::move(cb), std::move(r)});
}

void Release(Request& req) {
  Curl()->easy_cleanup(req.easy);
  if (req.headers) Curl()->slist_free_all(req.headers);
  req.headers = nullptr;
}

void Collect() {
  State& s = S();
  int left = 0;
  while (CURLMsg* msg = Curl()->multi_info_read(s.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    long id = 0;
    for (auto& [rid, req] : s.active)
      if (req->easy == msg->easy_handle) id = rid;
    auto it = s.active.find(id);
    if (it == s.active.end()) continue;
    Request& req = *it->second;
    Response resp;
    const CURLcode code = msg->data.result;
    if (code == CURLE_OK) {
      Curl()->easy_getinfo(req.easy, CURLINFO_RESPONSE_CODE, &resp.status);
      resp.body = std::move(req.body);
      resp.ok = resp.status >= 200 && resp.status < 300;
    } else {
      resp.error = req.tooLarge ? "answer larger than " + std::to_string(kMaxBody) + " bytes"
                                : (req.errorBuf[0] ? std::string(req.errorBuf) : Curl()->easy_strerror(code));
      if (req.tooLarge) Curl()->easy_getinfo(req.easy, CURLINFO_RESPONSE_CODE, &resp.status);
    }
    s.done.push_back({id, req.owner, std::move(req.callback), std::move(resp)});
    Curl()->multi_remove_handle(s.multi, req.easy);
    Release(req);
    s.active.erase(it);
  }
}
}  // namespace

namespace {
long Start(const std::string& url, const std::string* post, const std::string& contentType, Callback callback,
           SceneObject* owner, Options options) {
  const uint64_t ownerId = owner ? owner->id() : 0;
  CURLM* multi = Multi();
  CURL* easy = multi && !url.empty() ? Curl()->easy_init() : nullptr;
  if (!easy) {
    Fail(std::move(callback), ownerId, url.empty() ? "empty URL" : "HTTP is not available");
    return 0;
  }
  auto req = std::make_unique<Request>();
  req->id = S().nextId++;
  req->easy = easy;
  req->owner = ownerId;
  req->callback = std::move(callback);
  Curl()->easy_setopt(easy, CURLOPT_URL, url.c_str());
  if (post) {
    req->sent = *post;
    Curl()->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req->sent.size()));
    Curl()->easy_setopt(easy, CURLOPT_POSTFIELDS, req->sent.c_str());
    req->headers = Curl()->slist_append(nullptr, ("Content-Type: " + contentType).c_str());
    Curl()->easy_setopt(easy, CURLOPT_HTTPHEADER, req->headers);
  } else {
    Curl()->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  Curl()->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  Curl()->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnData);
  Curl()->easy_setopt(easy, CURLOPT_WRITEDATA, req.get());
  Curl()->easy_setopt(easy, CURLOPT_ERRORBUFFER, req->errorBuf);
  Curl()->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, options.connectTimeoutMs));
  Curl()->easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, options.totalTimeoutMs));
  Curl()->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl()->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  Curl()->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  Curl()->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
#if LIBCURL_VERSION_NUM >= 0x075500
  Curl()->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl()->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  Curl()->easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  Curl()->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  Curl()->easy_setopt(easy, CURLOPT_USERAGENT, "Tessera");
  if (Curl()->multi_add_handle(multi, easy) != CURLM_OK) {
    Release(*req);
    Fail(std::move(req->callback), ownerId, "request could not start");
    return 0;
  }
  const long id = req->id;
  S().active[id] = std::move(req);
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
  auto it = s.active.find(requestId);
  if (it != s.active.end()) {
    Curl()->multi_remove_handle(s.multi, it->second->easy);
    Release(*it->second);
    s.active.erase(it);
  }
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
    if (req->owner != 0 && !World::Get().Lookup(req->owner)) orphaned.push_back(id);
  for (long id : orphaned) Cancel(id);
  if (s.multi && !s.active.empty()) {
    int running = 0;
    Curl()->multi_perform(s.multi, &running);
    Collect();
  }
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

void GiveRealTime(double seconds) {
  State& s = S();
  if (!s.multi || s.active.empty() || !(seconds > 0)) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() +
                                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (;;) {
    int running = 0;
    Curl()->multi_perform(s.multi, &running);
    Collect();  // finished ones wait in `done` for the next frame's callbacks
    if (s.active.empty()) return;
    const double left = std::chrono::duration<double>(end - Clock::now()).count();
    if (left <= 0) return;
    // curl wakes early for socket activity and for its own timeouts; the loop then goes on
    // until the time is used up, so a silent server costs the caller the whole slice.
    Curl()->multi_poll(s.multi, nullptr, 0, static_cast<int>(std::ceil(left * 1000.0)), nullptr);
  }
}

void Reset() {
  State& s = S();
  for (auto& [id, req] : s.active) {
    Curl()->multi_remove_handle(s.multi, req->easy);
    Curl()->easy_cleanup(req->easy);
  }
  s.active.clear();
  s.done.clear();
  // The connection cache goes too: a fresh engine start opens its own connections, and a
  // server being stopped is not kept waiting on an idle keep-alive socket.
  if (s.multi) Curl()->multi_cleanup(s.multi);
  s.multi = nullptr;
}

}  // namespace eng::http
