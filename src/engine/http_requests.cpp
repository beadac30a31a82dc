// Request ids, owners, cancelling and the finished-callback queue (engine/http_requests.h); the
// transport (http.cpp or http_web.cpp) only carries the bytes.
#include "engine/http_requests.h"

#include <map>
#include <vector>

#include "engine/frame_steps.h"
#include "engine/world.h"

namespace eng::http {
namespace {

struct InFlight {
  uint64_t owner = 0;  // 0: none
  Callback callback;
};

struct Finish {
  long id;
  uint64_t owner;
  Callback callback;
  Response response;
};

struct State {
  std::map<long, InFlight> active;
  std::vector<Finish> done;  // run in the next HTTP step
  long nextId = 1;
};
State& S() {
  static State s;
  return s;
}

// Queues the error under id 0 instead of calling back at once, so the caller gets its return value
// before Progress runs the callback. Cancel passes over id 0, so a failed start stays queued.
void Fail(Callback cb, uint64_t owner, const std::string& why) {
  Response r;
  r.error = why;
  S().done.push_back({0, owner, std::move(cb), std::move(r)});
}

bool OwnerGone(uint64_t owner) { return owner != 0 && !World::Get().Lookup(owner); }

// A GET when post is null, else a POST of *post.
long Start(const std::string& url, const std::string* post, const std::string& contentType, Callback callback,
           SceneObject* owner, Options options) {
  const uint64_t ownerId = owner ? owner->id() : 0;
  if (url.empty()) {
    Fail(std::move(callback), ownerId, "empty URL");
    return 0;
  }
  State& s = S();
  // A refused start uses up its id too. Counting from 1 leaves 0 free to mean that nothing was
  // started.
  const long id = s.nextId++;
  std::string why;
  if (!requests::TheTransport().Start(id, url, post, contentType, options, why)) {
    Fail(std::move(callback), ownerId, why);
    return 0;
  }
  s.active[id] = {ownerId, std::move(callback)};
  return id;
}

}  // namespace

namespace requests {

// Moves the entry from active to done, where its callback waits for Progress. A second answer for
// the same id then finds no entry and is dropped.
void Finished(long id, Response response) {
  State& s = S();
  auto it = s.active.find(id);
  if (it == s.active.end()) return;
  s.done.push_back({id, it->second.owner, std::move(it->second.callback), std::move(response)});
  s.active.erase(it);
}

bool AnyInFlight() { return !S().active.empty(); }

}  // namespace requests

long Get(const std::string& url, Callback callback, SceneObject* owner, Options options) {
  return Start(url, nullptr, "", std::move(callback), owner, options);
}

long Post(const std::string& url, const std::string& body, const std::string& contentType, Callback callback,
          SceneObject* owner, Options options) {
  return Start(url, &body, contentType, std::move(callback), owner, options);
}

void Cancel(long requestId) {
  State& s = S();
  // With the entry erased first, an answer still arriving for this id finds nothing in Finished. A
  // request that has already finished is no longer in active, so the loop below empties its
  // callback; it stays queued, and counted by PendingCount, until Progress passes over it.
  if (s.active.erase(requestId)) requests::TheTransport().Abort(requestId);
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
      // High half first, then low: '/' is 0x2F, so indexes 2 and 15 give %2F. The unsigned loop
      // variable keeps bytes above 127 from becoming negative indexes.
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
    if (OwnerGone(req.owner)) orphaned.push_back(id);
  // Cancel erases from active, which would invalidate the iterator of the loop above; hence the
  // ids are gathered first.
  for (long id : orphaned) Cancel(id);
  if (!s.active.empty()) requests::TheTransport().Step();
  if (s.done.empty()) return;
  // Callbacks may start new requests: those finish in a later frame.
  std::vector<Finish> ready;
  ready.swap(s.done);
  for (auto& f : ready) {
    // The owner is looked up again because an earlier callback in this batch may have destroyed
    // it.
    if (!f.callback || OwnerGone(f.owner)) continue;  // cancelled, or its owner is gone: dropped silently
    f.callback(f.response);
  }
}

// Leaves nextId alone, so an id kept from before the reset does not match a newer request. The
// transport's own reset comes last, once each request is aborted.
void Reset() {
  State& s = S();
  for (auto& [id, req] : s.active) requests::TheTransport().Abort(id);
  s.active.clear();
  s.done.clear();
  requests::TheTransport().Reset();
}

}  // namespace eng::http
