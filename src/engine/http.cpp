// Web requests over libcurl's multi interface: transfers progress inside the frame loop, no
// threads. The requests' ids, owners and callbacks are engine/http_requests.cpp's; this file only
// carries them.
#include <chrono>
#include <cmath>
#include <map>
#include <memory>

#include "engine/curl_library.h"
#include "engine/frame_steps.h"
#include "engine/http_requests.h"

namespace eng::http {
namespace {
constexpr size_t kMaxBody = 4 * 1024 * 1024;  // larger answers are refused, not buffered

struct Transfer {
  CURL* easy = nullptr;
  std::string body;
  std::string sent;  // a POST's body: curl reads it while the request runs
  curl_slist* headers = nullptr;
  bool tooLarge = false;
  char errorBuf[CURL_ERROR_SIZE] = {};
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > kMaxBody) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

class CurlTransport final : public requests::Transport {
 public:
  bool Start(long id, const std::string& url, const std::string* post, const std::string& contentType,
             const Options& options, std::string& why) override {
    CURLM* multi = Multi();
    CURL* easy = multi ? Curl()->easy_init() : nullptr;
    if (!easy) {
      why = "HTTP is not available";
      return false;
    }
    auto t = std::make_unique<Transfer>();
    t->easy = easy;
    Curl()->easy_setopt(easy, CURLOPT_URL, url.c_str());
    if (post) {
      t->sent = *post;
      Curl()->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->sent.size()));
      Curl()->easy_setopt(easy, CURLOPT_POSTFIELDS, t->sent.c_str());
      t->headers = Curl()->slist_append(nullptr, ("Content-Type: " + contentType).c_str());
      Curl()->easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    } else {
      Curl()->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    Curl()->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl()->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnData);
    Curl()->easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    Curl()->easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuf);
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
      Release(*t);
      why = "request could not start";
      return false;
    }
    transfers_[id] = std::move(t);
    return true;
  }

  void Abort(long id) override {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Curl()->multi_remove_handle(multi_, it->second->easy);
    Release(*it->second);
    transfers_.erase(it);
  }

  void Step() override {
    if (!multi_ || transfers_.empty()) return;
    int running = 0;
    Curl()->multi_perform(multi_, &running);
    Collect();
  }

  // The connection cache goes too: a fresh engine start opens its own connections, and a
  // server being stopped is not kept waiting on an idle keep-alive socket.
  void Reset() override {
    for (auto& [id, t] : transfers_) {
      Curl()->multi_remove_handle(multi_, t->easy);
      Release(*t);
    }
    transfers_.clear();
    if (multi_) Curl()->multi_cleanup(multi_);
    multi_ = nullptr;
  }

  // Waits on curl's sockets for up to `seconds`, answering what finishes meanwhile.
  void Wait(double seconds) {
    if (!multi_ || transfers_.empty() || !(seconds > 0)) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() +
                                  std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
      Step();  // finished ones wait in the book for the next frame's callbacks
      if (transfers_.empty()) return;
      const double left = std::chrono::duration<double>(end - Clock::now()).count();
      if (left <= 0) return;
      // curl wakes early for socket activity and for its own timeouts; the loop then goes on
      // until the time is used up, so a silent server costs the caller the whole slice.
      Curl()->multi_poll(multi_, nullptr, 0, static_cast<int>(std::ceil(left * 1000.0)), nullptr);
    }
  }

 private:
  CURLM* Multi() {
    if (!Curl()) return nullptr;
    if (!multi_) multi_ = Curl()->multi_init();
    return multi_;
  }

  static void Release(Transfer& t) {
    Curl()->easy_cleanup(t.easy);
    if (t.headers) Curl()->slist_free_all(t.headers);
    t.headers = nullptr;
  }

  void Collect() {
    int left = 0;
    while (CURLMsg* msg = Curl()->multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = transfers_.begin();
      while (it != transfers_.end() && it->second->easy != msg->easy_handle) ++it;
      if (it == transfers_.end()) continue;
      Transfer& t = *it->second;
      Response resp;
      const CURLcode code = msg->data.result;
      if (code == CURLE_OK) {
        Curl()->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &resp.status);
        resp.body = std::move(t.body);
        resp.ok = resp.status >= 200 && resp.status < 300;
      } else {
        resp.error = t.tooLarge ? "answer larger than " + std::to_string(kMaxBody) + " bytes"
                                : (t.errorBuf[0] ? std::string(t.errorBuf) : Curl()->easy_strerror(code));
        if (t.tooLarge) Curl()->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &resp.status);
      }
      const long id = it->first;
      Curl()->multi_remove_handle(multi_, t.easy);
      Release(t);
      transfers_.erase(it);
      requests::Finished(id, std::move(resp));
    }
  }

  CURLM* multi_ = nullptr;
  std::map<long, std::unique_ptr<Transfer>> transfers_;
};

CurlTransport& Curls() {
  static CurlTransport t;
  return t;
}

}  // namespace

requests::Transport& requests::TheTransport() { return Curls(); }

void GiveRealTime(double seconds) { Curls().Wait(seconds); }

}  // namespace eng::http
