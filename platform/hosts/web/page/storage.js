// Runs before the game's runtime (emscripten --pre-js): the saved progress in the browser's storage
// and the page's comings and goings.
//
// One game per browser profile: the page holds the Web Locks API's exclusive lock on its store from
// before the store is read until the page goes. A second tab of the site waits, showing that Ringdive
// is open in another tab, with a button that takes over: the first tab then saves, syncs, shows the
// same notice and stops, and lets go of the lock; the second tab reads the store only once it holds
// it, and never writes before.
//
// The store's folder /save is the browser's IndexedDB (IDBFS), read in before the game starts. Every
// store file the game writes is numbered (the store's write sequence) and kept twice: in the database,
// as a numbered copy beside the file (one sync at a time, another queued behind it, a failed one
// retried), and at once in localStorage, since the database write finishes a moment later and a tab
// closed in that moment must not lose it. Either may lag behind the other after a crash (Chromium
// writes localStorage to disk lazily), so at start-up the newest whole copy of the two wins, by its
// number, never simply one of them.
(function () {
  var folder = '/save';
  var file = folder + '/progress.store';
  // The numbered copy in the database: "RDSEQ <n>\n" then the store file's bytes. One database entry,
  // so the number and the bytes reach the disk together or not at all.
  var copyFile = folder + '/progress.copy';
  var mirrorKey = 'ringdive.progress.store';
  var lockName = 'ringdive-store';
  var inAnotherTab = 'Ringdive is open in another tab';
  var refused = null;
  var syncing = false, again = false, failing = false, retryTimer = null, retryMs = 1000;
  var seq = 0;             // the number of the newest store file kept
  var lastKept = null;     // its bytes
  var stopped = false;     // another tab took over: nothing more is written
  var releaseLock = null;  // lets go of the lock
  var afterSync = [];      // called once the sync running (or queued) now is done
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(lockName) : null;

  // What the page knows of its storage, for the browser tests.
  var report = Module.ringdiveStorage = { seq: 0, from: 'none', waiting: false, stopped: false, failures: 0 };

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

  function readFile(path) {
    try { return FS.readFile(path); } catch (e) { return null; }
  }

  // A store file's bytes look whole: its magic, and as long as its header says (the game checks the
  // checksum itself, falling back to its backup).
  function looksWhole(bytes) {
    if (!bytes || bytes.length < 20 || bytes[0] !== 82 || bytes[1] !== 68 || bytes[2] !== 80 || bytes[3] !== 83) return false;
    var payload = bytes[12] | (bytes[13] << 8) | (bytes[14] << 16) | (bytes[15] << 24);
    return bytes.length === 16 + payload + 4;
  }

  function databaseCopy() {
    var all = readFile(copyFile);
    if (!all) return null;
    var end = all.indexOf(10);
    if (end < 0 || end > 30) return null;
    var head = String.fromCharCode.apply(null, all.subarray(0, end)).split(' ');
    var n = Number(head[1]);
    var bytes = all.slice(end + 1);
    if (head[0] !== 'RDSEQ' || !(n >= 0) || !looksWhole(bytes)) return null;
    return { seq: n, bytes: bytes, from: 'database' };
  }

  function mirrorCopy() {
    var text = null;
    try { text = localStorage.getItem(mirrorKey); } catch (e) { return null; }
    if (!text) return null;
    try {
      // An earlier page kept the bare file, unnumbered: older than any numbered copy.
      var kept = text.charAt(0) === '{' ? JSON.parse(text) : { seq: -1, data: text };
      var bytes = fromText(kept.data);
      if (typeof kept.seq !== 'number' || !looksWhole(bytes)) return null;
      return { seq: kept.seq, bytes: bytes, from: 'mirror' };
    } catch (e) {
      return null;
    }
  }

  // The newest whole copy becomes the store file the game reads. A file in the database without a
  // numbered copy (kept by an earlier page) counts as older than any numbered one.
  function takeNewest() {
    var plain = readFile(file);
    var best = plain && looksWhole(plain) ? { seq: -1, bytes: plain, from: 'file' } : null;
    [databaseCopy(), mirrorCopy()].forEach(function (c) {
      if (c && (!best || c.seq > best.seq)) best = c;
    });
    if (!best) return;
    seq = Math.max(best.seq, 0);
    lastKept = best.bytes;
    report.seq = best.seq;
    report.from = best.from;
    if (!sameBytes(best.bytes, plain)) FS.writeFile(file, best.bytes);
  }

  function whenSynced(done) {
    if (!syncing && !again) done();
    else afterSync.push(done);
  }

  function sync() {
    if (refused || stopped) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        report.failures++;
        if (!failing) {
          // Told once for a run of failures; the newest copy is still in localStorage meanwhile.
          failing = true;
          console.warn('ringdive: saving to the browser\'s storage failed (' + (err.message || err) + ')');
          if (Module.ringdiveTell) Module.ringdiveTell('Progress could not be saved in this browser.');
        }
        // Tried again though nothing changes, spaced out, so a full disk that is cleared gets the newest.
        if (!retryTimer && !stopped) {
          retryTimer = setTimeout(function () { retryTimer = null; sync(); }, retryMs);
          retryMs = Math.min(retryMs * 2, 30000);
        }
      } else {
        if (failing) console.info('ringdive: progress is saved in the browser\'s storage again');
        failing = false;
        retryMs = 1000;
      }
      if (again) { again = false; sync(); return; }
      Module.ringdiveSyncs = (Module.ringdiveSyncs || 0) + 1;
      var waiting = afterSync;
      afterSync = [];
      waiting.forEach(function (done) { done(); });
    });
  }

  // The game calls this after every store file it writes.
  Module.ringdiveSync = function () {
    if (refused || stopped) return;
    var bytes = readFile(file);
    // Called again for the settings file or a sync alone: the same progress keeps its number.
    if (bytes && !sameBytes(bytes, lastKept)) {
      lastKept = bytes;
      report.seq = ++seq;
      var head = 'RDSEQ ' + seq + '\n', copy = new Uint8Array(head.length + bytes.length);
      for (var i = 0; i < head.length; ++i) copy[i] = head.charCodeAt(i);
      copy.set(bytes, head.length);
      try { FS.writeFile(copyFile, copy); } catch (e) { /* the mirror still has it */ }
      try { localStorage.setItem(mirrorKey, JSON.stringify({ seq: seq, data: toText(bytes) })); } catch (e) { /* the database copy still follows */ }
    }
    sync();
  };

  // The notice of a tab that does not hold the store, with the button that takes it over.
  var notice = null;
  function showNotice(onTakeOver) {
    if (!notice) {
      notice = document.createElement('div');
      notice.id = 'another-tab';
      notice.setAttribute('role', 'alert');
      notice.style.cssText = 'position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;align-items:center;' +
        'justify-content:center;gap:1.2em;background:#0b4f7a;color:#fff;font:20px/1.4 "DejaVu Sans",sans-serif;' +
        'text-align:center;padding:2em;touch-action:manipulation';
      var line = document.createElement('div');
      line.textContent = inAnotherTab;
      var button = document.createElement('button');
      button.id = 'take-over';
      button.textContent = 'Play here';
      button.style.cssText = 'font:inherit;padding:0.5em 1.4em;border:0;border-radius:0.5em;background:#ffd23f;color:#0b4f7a';
      notice.appendChild(line);
      notice.appendChild(button);
      document.body.appendChild(notice);
    }
    var b = notice.querySelector('button');
    b.disabled = false;
    b.onclick = function () { b.disabled = true; onTakeOver(); };
    notice.style.display = 'flex';
  }

  // Holds the lock until the page goes or another tab takes over; `granted` runs once it is held.
  function holdLock(options, granted) {
    return navigator.locks.request(lockName, options, function (lock) {
      if (!lock) return false;
      granted();
      return new Promise(function (resolve) { releaseLock = resolve; });
    }).then(function (got) { return got !== false; }, function (e) {
      // Stolen (a tab that took over without waiting): stop at once, writing nothing more.
      stopped = report.stopped = true;
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      showNotice(takeOver);
      return true;
    });
  }

  // This tab gives the store to another: saves, syncs, stops its frames, then lets go of the lock.
  var leaving = false;
  function giveUp() {
    if (leaving || stopped || !releaseLock) return;
    leaving = true;
    if (Module.calledRun && Module._ringdive_page_hidden) Module._ringdive_page_hidden(); // saves and syncs now
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    whenSynced(function () {
      stopped = report.stopped = true;
      clearTimeout(retryTimer);
      showNotice(takeOver);
      var free = releaseLock;
      releaseLock = null;
      free();
    });
  }

  function takeOver() {
    if (!stopped && releaseLock) return;
    // A page that has run its game once starts it afresh to read the store the other tab left.
    if (report.stopped) { location.reload(); return; }
    if (channel) channel.postMessage('take-over');
    // A tab that does not answer (frozen in the background, or gone) is taken from after a while.
    var stealTimer = setTimeout(function () {
      holdLock({ steal: true }, start);
    }, 5000);
    holdLock({}, function () { clearTimeout(stealTimer); start(); });
  }

  if (channel) channel.onmessage = function (e) { if (e.data === 'take-over') giveUp(); };

  var start = null; // set in preRun: reads the store and lets the game run
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(folder);
    addRunDependency('ringdive-save');
    var begun = false;
    start = function () {
      if (begun) return;
      begun = true;
      report.waiting = false;
      if (notice) notice.style.display = 'none';
      if (typeof indexedDB === 'undefined' || !indexedDB) { refuse('no IndexedDB'); removeRunDependency('ringdive-save'); return; }
      try { FS.mount(IDBFS, {}, folder); } catch (e) { refuse(e); removeRunDependency('ringdive-save'); return; }
      FS.syncfs(true, function (err) {
        if (err) refuse(err);
        else takeNewest();
        removeRunDependency('ringdive-save');
      });
    };
    if (!navigator.locks) { start(); }
    else {
      holdLock({ ifAvailable: true }, start).then(function (got) {
        if (got || begun) return;
        report.waiting = true;
        showNotice(takeOver);
      });
    }
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().then(function (kept) {
        if (!kept) console.info('ringdive: the browser may clear this page\'s storage when it runs short');
      }, function () {});
  });

  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    if (refused && Module._ringdive_storage_refused) Module.ccall('ringdive_storage_refused', null, ['string'], [refused]);
  });

  function hidden() { if (!stopped && !leaving && Module.calledRun && Module._ringdive_page_hidden) Module._ringdive_page_hidden(); }
  document.addEventListener('visibilitychange', function () {
    if (stopped || leaving) return;
    if (document.visibilityState === 'hidden') hidden();
    else if (Module.calledRun && Module._ringdive_page_shown) Module._ringdive_page_shown();
  });
  window.addEventListener('pagehide', hidden);
})();
