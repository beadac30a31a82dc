// The game's data folder (/data) kept in the browser's IndexedDB: every file is read into the
// page's memory before the game starts, and every change the game makes is written back at the
// end of the task that made it, in one transaction, committed at once (so a save made while
// the page is closing still reaches the store). A browser that refuses storage (a private
// window, storage blocked by the user) runs the game with a one-line notice: it plays, but
// forgets when the page closes. Loaded first, in the page's head, before the program's script
// (which brings FS and the run dependencies the functions below use once it runs).
(function() {
  const Module = window.Module = window.Module || {};
  const root = '/data';
  const dbName = 'tessera';
  const storeName = 'files';
  let db = null;
  let told = false;
  const dirty = new Set();
  let flushQueued = false;

  let unshown = null;  // a notice given before the page could show it
  function notice(text) {
    if (told) return;
    told = true;
    console.warn(text);
    unshown = text;
    showNotice();
  }
  function showNotice() {
    if (unshown === null || !Module.onStorageNotice) return;
    Module.onStorageNotice(unshown);
    unshown = null;
  }
  function refuse(why) {
    db = null;
    notice('Saves cannot be kept in this browser (' + why + '); the game will forget them when the page closes.');
  }
  function inRoot(path) { return typeof path === 'string' && path.startsWith(root + '/'); }

  function flush() {
    flushQueued = false;
    const paths = Array.from(dirty);
    dirty.clear();
    if (!db || paths.length === 0) return;
    let tx;
    try {
      tx = db.transaction(storeName, 'readwrite');
    } catch (e) {
      refuse(e.message || String(e));
      return;
    }
    const store = tx.objectStore(storeName);
    for (const path of paths) {
      let node = null;
      try {
        node = FS.lookupPath(path).node;
      } catch (e) {
      }
      if (node && FS.isFile(node.mode)) store.put(FS.readFile(path), path);
      else store.delete(path);
    }
    tx.onabort = function() {
      refuse(tx.error ? (tx.error.name + ': ' + tx.error.message) : 'the write was refused');
    };
    if (tx.commit) tx.commit();
  }
  function changed(path) {
    if (!inRoot(path)) return;
    dirty.add(path);
    if (!flushQueued) {
      flushQueued = true;
      Promise.resolve().then(flush);
    }
  }

  // Every call of the page's file system that changes a file names the path it changed.
  function watch(name, pathsOf) {
    const original = FS[name];
    FS[name] = function() {
      const result = original.apply(FS, arguments);
      for (const path of pathsOf(arguments, result)) changed(path);
      return result;
    };
  }
  function watchChanges() {
    const writes = 3;  // O_WRONLY | O_RDWR
    watch('open', function(a, stream) {
      return (typeof a[1] === 'number' && (a[1] & writes)) || (typeof a[1] === 'string' && a[1] !== 'r') ?
          [stream.path] : [];
    });
    watch('write', function(a) { return [a[0].path]; });
    watch('truncate', function(a) { return typeof a[0] === 'string' ? [a[0]] : []; });
    watch('ftruncate', function(a) {
      const stream = FS.getStream(a[0]);
      return stream ? [stream.path] : [];
    });
    watch('rename', function(a) { return [a[0], a[1]]; });
    watch('unlink', function(a) { return [a[0]]; });
  }

  function writeLocal(path, bytes) {
    const dir = path.substring(0, path.lastIndexOf('/'));
    FS.mkdirTree(dir);
    FS.writeFile(path, bytes);
  }

  function load(done) {
    let tx, keys, values;
    try {
      tx = db.transaction(storeName, 'readonly');
      const store = tx.objectStore(storeName);
      keys = store.getAllKeys();
      values = store.getAll();
    } catch (e) {
      refuse(e.message || String(e));
      done();
      return;
    }
    tx.oncomplete = function() { done({keys: keys.result, values: values.result}); };
    tx.onerror = function() {
      refuse(tx.error ? tx.error.message : 'cannot read the saved files');
      done();
    };
  }

  function open(done) {
    let request;
    try {
      request = indexedDB.open(dbName, 1);
    } catch (e) {
      refuse(e.message || String(e));
      done();
      return;
    }
    let created = false;
    request.onupgradeneeded = function() {
      request.result.createObjectStore(storeName);
      created = true;
    };
    request.onsuccess = function() {
      db = request.result;
      if (created) done({keys: [], values: []});  // a store made just now holds nothing to read
      else load(done);
    };
    request.onerror = function(event) {
      refuse(request.error ? request.error.message : 'no IndexedDB');
      event.preventDefault();
      done();
    };
    request.onblocked = function() {
      refuse('the store is held by another copy of the game');
      done();
    };
  }

  function restore(files) {
    if (!files) return;
    for (let i = 0; i < files.keys.length; ++i) {
      const path = files.keys[i];
      if (!inRoot(path) || !(files.values[i] instanceof Uint8Array)) continue;
      try {
        writeLocal(path, files.values[i]);
      } catch (e) {
        console.warn('cannot restore ' + path + ': ' + e);
      }
    }
  }

  // The store is opened and read at once, while the program still downloads and compiles; its
  // files are laid into the page's file system just before the game starts.
  const saved = new Promise(function(resolve) {
    let finished = false;
    const done = function(files) {
      if (finished) return;
      finished = true;
      resolve(files || null);
    };
    let available = false;
    try {
      available = typeof indexedDB !== 'undefined' && !!indexedDB;  // the getter itself may throw
    } catch (e) {
    }
    if (!available) {
      refuse('no IndexedDB');
      done();
      return;
    }
    open(done);
  });

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    showNotice();
    FS.mkdirTree(root);
    Module.addRunDependency('tessera-storage');
    saved.then(function(files) {
      restore(files);
      watchChanges();  // only changes from here on are the game's own
      Module.removeRunDependency('tessera-storage');
    });
  });
})();
