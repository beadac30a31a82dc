// The page side of engine/http_web.cpp: fetch() for each request, the answer handed back to
// tessera_http_answer. Linked with --js-library (cmake/web.cmake).
mergeInto(LibraryManager.library, {
  // Starts fetch(url): a GET when bodyLength < 0, else a POST of those bytes with that
  // Content-Type. The outcome arrives as tessera_http_answer(id, status, body, length, error),
  // body and error malloc'ed here and freed there. Aborted after timeoutMs, or by
  // tessera_http_abort(id).
  tessera_http_start: function(id, url, body, bodyLength, contentType, timeoutMs, maxBytes) {
    const target = UTF8ToString(url);
    const request = {method: 'GET', cache: 'no-store', credentials: 'omit'};
    if (bodyLength >= 0) {
      request.method = 'POST';
      request.body = HEAPU8.slice(body, body + bodyLength);
      const type = UTF8ToString(contentType);
      if (type) request.headers = {'Content-Type': type};
    }
    const abort = new AbortController();
    Module.tesseraRequests = Module.tesseraRequests || new Map();
    Module.tesseraRequests.set(id, abort);
    let timedOut = false;
    const timer = setTimeout(function() {
      timedOut = true;
      abort.abort();
    }, timeoutMs);
    const answer = function(status, bytes, error) {
      clearTimeout(timer);
      if (!Module.tesseraRequests.delete(id)) return;  // cancelled meanwhile
      const n = bytes ? bytes.length : 0;
      const body = n ? _malloc(n) : 0;
      if (n) HEAPU8.set(bytes, body);
      const errLen = lengthBytesUTF8(error) + 1;
      const err = _malloc(errLen);
      stringToUTF8(error, err, errLen);
      Module['_tessera_http_answer'](id, status, body, n, err);
    };
    const tooLarge = 'answer larger than ' + maxBytes + ' bytes';
    request.signal = abort.signal;
    fetch(target, request)
        .then(function(r) {
          if (Number(r.headers.get('Content-Length') || 0) > maxBytes) {
            abort.abort();
            answer(r.status, null, tooLarge);
            return;
          }
          return r.arrayBuffer().then(function(buf) {
            if (buf.byteLength > maxBytes) answer(r.status, null, tooLarge);
            else answer(r.status, new Uint8Array(buf), '');
          });
        })
        .catch(function(e) {
          answer(0, null, timedOut ? 'timed out after ' + timeoutMs + ' ms' : String(e && e.message ? e.message : e));
        });
  },
  tessera_http_start__deps: ['malloc'],

  tessera_http_abort: function(id) {
    const requests = Module.tesseraRequests;
    if (!requests || !requests.has(id)) return;
    const abort = requests.get(id);
    requests.delete(id);
    abort.abort();
  },
});
