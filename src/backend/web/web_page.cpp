/*
 * Forwards the game's notices and requests to functions in the page's JavaScript library, passing
 * strings as C pointers and turning frame times from seconds into milliseconds.
 */
#include "backend/web/web_page.h"

// page/page_library.js.
extern "C" {
void tessera_open_tab(const char* url);
void tessera_listen_visibility();
void tessera_first_frame();
void tessera_closed();
void tessera_frame_took(double ms);
}

namespace eng::web::page {

void OpenInNewTab(const std::string& url) { tessera_open_tab(url.c_str()); }
void ListenToVisibility() { tessera_listen_visibility(); }
void TellFirstFrame() { tessera_first_frame(); }
void TellClosed() { tessera_closed(); }
void TellFrameTook(double seconds) { tessera_frame_took(seconds * 1000.0); }

}  // namespace eng::web::page
