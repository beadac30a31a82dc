#pragma once
// The book-keeping of web requests that both transports share (libcurl on the desktop,
// engine/http.cpp; the page's fetch() in the browser, engine/http_web.cpp): request ids, their
// owners (a request whose owner is destroyed is cancelled without a callback), cancelling, and
// the queue of finished requests whose callbacks the frame's HTTP step runs (platform/http.h).
#include <string>

#include "platform/http.h"

namespace eng::http::requests {

// How requests travel. Each build links one (TheTransport()).
class Transport {
 public:
  virtual ~Transport() = default;
  // Starts request `id` (a GET when `post` is null, else a POST of *post with that content
  // type). False when it cannot start, with `why`: its callback then runs on the next frame
  // with that error. An answer comes later through Finished(id, ...).
  virtual bool Start(long id, const std::string& url, const std::string* post, const std::string& contentType,
                     const Options& options, std::string& why) = 0;
  // Forgets request `id` (cancelled, its owner gone, or a reset): no answer comes for it.
  virtual void Abort(long id) = 0;
  virtual void Step() {}   // moves transfers along, once a frame before the callbacks run
  virtual void Reset() {}  // every request has been aborted: idle connections may go too
};
Transport& TheTransport();

// The transport's answer to request `id`; nothing happens when it was cancelled meanwhile.
void Finished(long id, Response response);
bool AnyInFlight();

}  // namespace eng::http::requests
