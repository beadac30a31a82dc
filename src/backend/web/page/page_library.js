// The page side of backend/web/web_page.cpp. Linked with --js-library (cmake/web.cmake).
mergeInto(LibraryManager.library, {
  tessera_open_tab: function(url) { window.open(UTF8ToString(url), '_blank', 'noopener'); },

  // visibilitychange and pagehide reach tessera_page_hidden(1), showing again (0). The sound
  // is SDL's audio context (Module.SDL2.audioContext): suspended while hidden, resumed on return if it
  // was playing.
  tessera_listen_visibility: function() {
    const sound = function(on) {
      const ctx = Module['SDL2'] ? Module['SDL2'].audioContext : null;
      if (!ctx) return;
      if (on && ctx.state === 'suspended' && Module.tesseraSoundWasOn) ctx.resume();
      if (!on) {
        Module.tesseraSoundWasOn = ctx.state === 'running';
        if (ctx.state === 'running') ctx.suspend();
      }
    };
    let hidden = document.visibilityState === 'hidden';
    const tell = function(nowHidden) {
      if (nowHidden === hidden) return;
      hidden = nowHidden;
      sound(!hidden);
      Module['_tessera_page_hidden'](hidden ? 1 : 0);
    };
    document.addEventListener('visibilitychange', function() { tell(document.visibilityState === 'hidden'); });
    window.addEventListener('pagehide', function() { tell(true); });
    window.addEventListener('pageshow', function() { tell(document.visibilityState === 'hidden'); });
  },

  tessera_first_frame: function() {
    Module.tesseraFirstFrame = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
  },

  // How long each frame took (ms), kept while Module.tesseraFrameTimes is an array (the
  // benchmark bench/measure_web.mjs sets it).
  tessera_frame_took: function(ms) {
    if (Array.isArray(Module.tesseraFrameTimes) && Module.tesseraFrameTimes.length < 100000) {
      Module.tesseraFrameTimes.push(ms);
    }
  },

  tessera_closed: function() {
    if (Module.onGameClosed) Module.onGameClosed();
  },
});
