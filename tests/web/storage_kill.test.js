// The browser killed (SIGKILL to all of it, as a crash or the system would) at 20 moments of a stage
// that keeps saving, and opened again on the same profile: the progress it comes back with is never
// older than the newest copy that reached either of the page's storages, IndexedDB or localStorage.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness.js');

// Before the page's own scripts: the numbers of the copies the storages hold, as the page finds them.
function noteKeptCopies() {
  window.keptCopies = { mirror: -2, database: -2 };
  try {
    const text = localStorage.getItem('ringdive.progress.store');
    if (text) window.keptCopies.mirror = text[0] === '{' ? JSON.parse(text).seq : -1;
  } catch { /* none */ }
  window.keptCopiesRead = new Promise((resolve) => {
    const req = indexedDB.open('/save');
    req.onerror = () => resolve();
    req.onsuccess = () => {
      const db = req.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/progress.copy');
      get.onsuccess = () => {
        db.close();
        if (get.result) window.keptCopies.database = Number(new TextDecoder().decode(get.result.contents.subarray(0, 24)).split(/[ \n]/)[1]);
        resolve();
      };
      get.onerror = () => { db.close(); resolve(); };
    };
  });
}

test('a browser killed during a stage never comes back with older progress', { timeout: 600000 }, async (t) => {
  const kills = 20;
  const server = await h.serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ringdive-killed-'));
  const address = `${server.url}?date=2026-03-15&scene=Lv4&bot&fixed-step&fast-forward&mute`;
  let browser = null;
  const comebacks = [];
  try {
    for (let run = 0; run <= kills; ++run) {
      browser = await h.launchKillable(profile);
      const page = browser.page;
      await page.addInitScript(noteKeptCopies);
      await h.open(page, address);
      const back = await page.evaluate(async () => {
        await window.keptCopiesRead;
        return { kept: window.keptCopies, seq: Module.ringdiveStorage.seq, from: Module.ringdiveStorage.from };
      });
      if (run > 0) {
        const newest = Math.max(back.kept.mirror, back.kept.database);
        assert.ok(newest >= 1, `run ${run}: something was kept before the kill (${JSON.stringify(back)})`);
        assert.equal(back.seq, newest, `run ${run}: started from an older copy than was kept (${JSON.stringify(back)})`);
        comebacks.push(back);
      }
      if (run === kills) break;
      // The moments spread over the first saves of the stage and the seconds after them.
      await h.until(page, () => Module.ringdiveStorage.seq >= 1 && window.ringdive.syncs() >= 1);
      await page.waitForTimeout(150 + (run * 4373) % 3000);
      await browser.kill();
      browser = null;
    }
    assert.equal(comebacks.length, kills);
    const ahead = (which) => comebacks.filter((b) => b.from === which).length;
    t.diagnostic(`came back from the database ${ahead('database')} times, from the localStorage mirror ${ahead('mirror')} times; ` +
                 `the two differed ${comebacks.filter((b) => b.kept.mirror !== b.kept.database).length} of ${kills} times`);
  } finally {
    if (browser) await browser.kill();
    await server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
