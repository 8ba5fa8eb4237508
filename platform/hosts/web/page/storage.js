// Runs before the game's runtime (emscripten --pre-js): the saved progress in the browser's storage
// and the page's comings and goings.
//
// The store's folder /save is the browser's IndexedDB (IDBFS), read in before the game starts. Every
// store file the game writes is sent to the database (one sync at a time, another queued behind it),
// and copied at once into localStorage: the database write finishes a moment later, and a tab closed
// or reloaded in that moment must not lose it, so at the next start a copy newer than the database's
// file is put back first.
(function () {
  var folder = '/save';
  var file = folder + '/progress.store';
  var mirrorKey = 'ringdive.progress.store';
  var refused = null;
  var syncing = false, again = false, failedOnce = false;

  function refuse(why) {
    if (refused) return;
    refused = String(why && why.message ? why.message : why);
    console.warn('ringdive: the browser keeps no storage for this page (' + refused + ')');
    if (Module.ringdiveTell) Module.ringdiveTell('Progress will not be kept in this browser.');
    if (Module.calledRun && Module._ringdive_storage_refused) Module.ccall('ringdive_storage_refused', null, ['string'], [refused]);
  }

  function toText(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }

  function fromText(text) {
    var s = atob(text), bytes = new Uint8Array(s.length);
    for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
    return bytes;
  }

  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function readFile() {
    try { return FS.readFile(file); } catch (e) { return null; }
  }

  function restoreMirror() {
    var text = null;
    try { text = localStorage.getItem(mirrorKey); } catch (e) { return; }
    if (!text) return;
    var bytes;
    try { bytes = fromText(text); } catch (e) { return; }
    if (!sameBytes(bytes, readFile())) FS.writeFile(file, bytes);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(folder);
    if (typeof indexedDB === 'undefined' || !indexedDB) { refuse('no IndexedDB'); return; }
    try { FS.mount(IDBFS, {}, folder); } catch (e) { refuse(e); return; }
    addRunDependency('ringdive-save');
    FS.syncfs(true, function (err) {
      if (err) refuse(err);
      else restoreMirror();
      removeRunDependency('ringdive-save');
    });
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().then(function (kept) {
        if (!kept) console.info('ringdive: the browser may clear this page\'s storage when it runs short');
      }, function () {});
  });

  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    if (refused && Module._ringdive_storage_refused) Module.ccall('ringdive_storage_refused', null, ['string'], [refused]);
  });

  // The game calls this after every store file it writes.
  Module.ringdiveSync = function () {
    if (refused) return;
    var bytes = readFile();
    if (bytes) {
      try { localStorage.setItem(mirrorKey, toText(bytes)); } catch (e) { /* the database copy still follows */ }
    }
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err && !failedOnce) {
        failedOnce = true;
        console.warn('ringdive: saving to the browser\'s storage failed (' + (err.message || err) + ')');
        if (Module.ringdiveTell) Module.ringdiveTell('Progress could not be saved in this browser.');
      }
      if (again) { again = false; Module.ringdiveSync(); return; }
      Module.ringdiveSyncs = (Module.ringdiveSyncs || 0) + 1;
    });
  };

  function hidden() { if (Module.calledRun && Module._ringdive_page_hidden) Module._ringdive_page_hidden(); }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
    else if (Module.calledRun && Module._ringdive_page_shown) Module._ringdive_page_shown();
  });
  window.addEventListener('pagehide', hidden);
})();
