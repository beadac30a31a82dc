#pragma once
// libcurl, opened on the first web request instead of at start: the library and the TLS, Kerberos
// and LDAP stacks it pulls in (some 25 shared objects) then cost the dynamic loader nothing
// before the first frame. The functions are called through this table; the types and constants
// still come from curl's header.
#include <curl/curl.h>

namespace eng::http {

struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_slist_append) slist_append;  // a POST's Content-Type header
  decltype(&curl_slist_free_all) slist_free_all;
};

// The library, opened and initialised on the first call (main thread only). Null, with one log
// line, when it cannot be opened or lacks a function: web requests then fail with an error
// and the game plays offline.
const CurlLibrary* Curl();

}  // namespace eng::http
