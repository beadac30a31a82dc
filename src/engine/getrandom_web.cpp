// The browser build's libc (emscripten 3.1) declares getrandom() but has none; this one draws
// from getentropy(), which it has (the page's crypto.getRandomValues). Used by atomic_file.cpp.
// <stddef.h> first: <sys/random.h> uses size_t without including it.
#include <stddef.h>
#include <sys/random.h>
#include <unistd.h>

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned /*flags*/) {
  // getentropy gives at most 256 bytes a call.
  auto* out = static_cast<unsigned char*>(buffer);
  size_t done = 0;
  while (done < length) {
    const size_t n = length - done < 256 ? length - done : 256;
    if (getentropy(out + done, n) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += n;
  }
  return static_cast<ssize_t>(done);
}
