#include "backend/web/web_page.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(void, tessera_open_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

EM_JS(void, tessera_listen_visibility, (), {
  // SDL keeps its audio context in SDL2.audioContext (made when the game opens the sound).
  const sound = function(on) {
    const ctx = (typeof SDL2 != = "undefined") ? SDL2.audioContext : null;
    if (!ctx) return;
    if (on&& ctx.state == = "suspended" && Module.tesseraSoundWasOn) ctx.resume();
    if (!on) {
      Module.tesseraSoundWasOn = ctx.state == = "running";
      if (ctx.state == = "running") ctx.suspend();
    }
  };
  let hidden = document.visibilityState == = "hidden";
  const tell = function(nowHidden) {
    if (nowHidden == = hidden) return;
    hidden = nowHidden;
    sound(!hidden);
    Module._tessera_page_hidden(hidden ? 1 : 0);
  };
  document.addEventListener(
      "visibilitychange", function() { tell(document.visibilityState == = "hidden"); });
  window.addEventListener(
      "pagehide", function() { tell(true); });
  window.addEventListener(
      "pageshow", function() { tell(document.visibilityState == = "hidden"); });
});

EM_JS(void, tessera_first_frame, (), {
  Module.tesseraFirstFrame = performance.now();
  if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, tessera_closed, (), {
  if (Module.onGameClosed) Module.onGameClosed();
});

}  // namespace

namespace eng::web::page {

void OpenInNewTab(const std::string& url) { tessera_open_tab(url.c_str()); }
void ListenToVisibility() { tessera_listen_visibility(); }
void TellFirstFrame() { tessera_first_frame(); }
void TellClosed() { tessera_closed(); }

}  // namespace eng::web::page
