/*
 * Loads libcurl at run time and fills a table of function pointers from it. Curl() runs Open()
 * once and keeps the result, which is either a complete, initialised table or null after a logged
 * error.
 */
#include "engine/curl_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/log.h"

#ifndef TESSERA_CURL_SONAME
// Must be a string literal, because the log messages below join it to their text at compile time.
#define TESSERA_CURL_SONAME "libcurl.so.4"
#endif

namespace eng::http {
namespace {

// Fn is deduced from the table's member, so the symbol is cast to the type curl's header declares.
template <typename Fn>
bool Resolve(void* handle, const char* name, Fn& into) {
  into = reinterpret_cast<Fn>(dlsym(handle, name));
  return into != nullptr;
}

const CurlLibrary* Open() {
  void* handle = dlopen(TESSERA_CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    log::Error(std::string("HTTP is not available: ") + (why ? why : TESSERA_CURL_SONAME " could not be opened"));
    return nullptr;
  }
  // Static, because the returned pointer must outlive this call.
  static CurlLibrary lib;
  // Stops at the first missing symbol; the partly filled table is then never handed out.
  const bool all = Resolve(handle, "curl_global_init", lib.global_init) &&
                   Resolve(handle, "curl_easy_init", lib.easy_init) &&
                   Resolve(handle, "curl_easy_setopt", lib.easy_setopt) &&
                   Resolve(handle, "curl_easy_getinfo", lib.easy_getinfo) &&
                   Resolve(handle, "curl_easy_cleanup", lib.easy_cleanup) &&
                   Resolve(handle, "curl_easy_strerror", lib.easy_strerror) &&
                   Resolve(handle, "curl_multi_init", lib.multi_init) &&
                   Resolve(handle, "curl_multi_add_handle", lib.multi_add_handle) &&
                   Resolve(handle, "curl_multi_remove_handle", lib.multi_remove_handle) &&
                   Resolve(handle, "curl_multi_perform", lib.multi_perform) &&
                   Resolve(handle, "curl_multi_poll", lib.multi_poll) &&
                   Resolve(handle, "curl_multi_info_read", lib.multi_info_read) &&
                   Resolve(handle, "curl_multi_cleanup", lib.multi_cleanup) &&
                   Resolve(handle, "curl_slist_append", lib.slist_append) &&
                   Resolve(handle, "curl_slist_free_all", lib.slist_free_all);
  if (!all) {
    log::Error("HTTP is not available: " TESSERA_CURL_SONAME " lacks a function the game calls");
    return nullptr;  // the handle stays open: closing a half-used library gains nothing
  }
  // Has to succeed before callers get the table and make other libcurl calls.
  if (lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    log::Error("HTTP is not available: libcurl could not be initialised");
    return nullptr;
  }
  return &lib;
}

}  // namespace

// A failure is remembered too: later calls return null without another attempt or log line.
const CurlLibrary* Curl() {
  static const CurlLibrary* lib = Open();
  return lib;
}

}  // namespace eng::http
