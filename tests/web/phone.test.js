// The web game in Debian's Chromium as a phone: a new player's first road by touch, the progress kept
// in the browser's storage across a reload (and equal to what ringdive-sim makes of the same input), a
// setting kept apart from it across a reload, the browser's back pausing the stage and going on, the
// game started offline from the service worker's cache, hidden and shown again, held upright (waiting
// under its veil) then turned, on a phone with a notch its buttons inside the safe area, and a save
// exported by the desktop game imported through the file picker and downloaded back byte for byte, and
// a stage's run shared from the results screen watched from its link in a fresh page and raced.
// No uncaught error or WebGL error may show in the console anywhere.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const h = require('./harness.js');

const date = '2026-03-15';
const sim = process.env.RINGDIVE_SIM || path.join(h.root, 'build/ringdive-sim');
const desktop = process.env.RINGDIVE_DESKTOP || path.join(h.root, 'build/ringdive');

/// Colour statistics of a screenshot region (PNG decoded by the page itself, so no image library).
async function regionStats(page, png, box) {
  return page.evaluate(async ({ data, box }) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const s = img.width / window.innerWidth;
    const px = g.getImageData(Math.round(box.x * s), Math.round(box.y * s), Math.max(1, Math.round(box.w * s)),
                              Math.max(1, Math.round(box.h * s))).data;
    const colours = new Set();
    let sum = 0, sumSq = 0;
    const n = px.length / 4;
    for (let i = 0; i < px.length; i += 4) {
      colours.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
      const l = 0.3 * px[i] + 0.59 * px[i + 1] + 0.11 * px[i + 2];
      sum += l;
      sumSq += l * l;
    }
    const mean = sum / n;
    return { colours: colours.size, spread: Math.sqrt(Math.max(0, sumSq / n - mean * mean)) };
  }, { data: png.toString('base64'), box });
}

async function expectDrawn(page, box, what) {
  const stats = await regionStats(page, await page.screenshot(), box);
  assert.ok(stats.colours >= 12 && stats.spread >= 6, `${what} is not drawn: ${JSON.stringify(stats)}`);
}

async function sceneIs(page, name, timeout = 120000) {
  await h.until(page, (n) => window.ringdive.scene() === n, name, timeout);
}

/// Taps the named button in its middle once the game shows it usable.
async function tapButton(page, name, timeout = 60000) {
  try {
    await h.until(page, (n) => window.ringdive.button(n) !== null, name, timeout);
  } catch (e) {
    const where = await page.evaluate(() => `${window.ringdive.scene()} at frame ${window.ringdive.frame()}`);
    throw new Error(`no usable button ${name} on ${where}: ${e.message}`);
  }
  const b = await page.evaluate((n) => window.ringdive.button(n), name);
  await h.tap(page, b.x + b.w / 2, b.y + b.h / 2);
  return b;
}

/// A finger held on the stage (not on a button) and let go: a charged leap.
async function holdAndRelease(page, cdp, x, y, ms) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

test('the web game on a phone', { timeout: 540000 }, async (t) => {
  const server = await h.serve();
  const { context, close } = await h.launch();
  const page = context.pages()[0] || (await context.newPage());
  const problems = h.watch(page);
  const cdp = await context.newCDPSession(page);
  const address = `${server.url}?date=${date}&fixed-step&fast-forward&record&bot&mute`;
  let road = null;
  try {
    await t.test('a new player plays the first road by touch', async () => {
      await h.open(page, address);
      await sceneIs(page, 'Menu');
      // A page cannot close itself: the menu has no QUIT here.
      await h.until(page, () => window.ringdive.shown('StartButton') && !window.ringdive.shown('QuitButton'));
      await tapButton(page, 'StartButton');
      await sceneIs(page, 'Training');
      // The first-run screen pages through its tips, a touch anywhere for each, then offers its button.
      await h.until(page, () => window.ringdive.shown('Info'));
      for (let i = 0; i < 8 && (await page.evaluate(() => window.ringdive.button('GoButton'))) === null; ++i) {
        const at = await page.evaluate(() => window.ringdive.frame());
        await h.tap(page, 422, 200);
        await h.until(page, (f) => window.ringdive.frame() > f + 2, at);
      }
      await tapButton(page, 'GoButton');
      await sceneIs(page, 'Map');
      await tapButton(page, 'Stage1');
      await sceneIs(page, 'Lv1');
      await page.waitForTimeout(300);
      await holdAndRelease(page, cdp, 300, 250, 250); // the bot plays on; this leap is the finger's
      await expectDrawn(page, { x: 0, y: 0, w: 844, h: 390 }, 'the stage');
      // The browser's back pauses the stage under its panel; back again is the panel's RESUME.
      await page.evaluate(() => history.back());
      await h.until(page, () => window.ringdive.paused() && window.ringdive.shown('PausePanel'));
      const pausedAt = await page.evaluate(() => window.ringdive.frame());
      await page.waitForTimeout(300);
      assert.equal(await page.evaluate(() => window.ringdive.frame()), pausedAt, 'no frames run while paused');
      await page.evaluate(() => history.back());
      await h.until(page, (f) => !window.ringdive.paused() && window.ringdive.frame() > f, pausedAt);
      await sceneIs(page, 'Score');
      await h.until(page, () => window.ringdive.button('BtnMenu') !== null, undefined, 120000);
      await expectDrawn(page, { x: 0, y: 0, w: 844, h: 120 }, 'the results title');
      await tapButton(page, 'BtnMenu');
      await sceneIs(page, 'Map');
      await page.waitForTimeout(500);
      await expectDrawn(page, { x: 0, y: 60, w: 844, h: 270 }, 'the map');
      road = await page.evaluate(() => ({ passes: window.ringdive.passes(), store: window.ringdive.store(),
                                         log: window.ringdive.inputLog(), canvas: window.ringdive.canvasSize() }));
      assert.ok(road.store.StarGet >= 1, 'the bot wins stage 1');
      assert.ok(road.store.RingSaveOld > 0, 'the rings are banked');
      assert.deepEqual(road.canvas, [1688, 780], 'the canvas is drawn at the device pixel ratio');
    });

    await t.test('a first visit fetches every file once, compressed, the service worker filling its cache from what the page fetched', { skip: !road }, async () => {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await h.until(page, () => caches.keys().then((k) => k.some((n) => n.startsWith('ringdive-'))), undefined, 20000);
      const files = fs.readdirSync(h.site, { recursive: true }).filter((f) => fs.statSync(path.join(h.site, f)).isFile());
      const log = server.answers;
      const shown = JSON.stringify(log.map((a) => `${a.path} ${a.status} ${a.encoding}`));
      // The worker, installed once the game has started, asks the server for nothing the page had; the
      // page was opened at the folder's address, which is index.html.
      assert.ok(server.requests.indexOf('/sw.js') > server.requests.indexOf('/ringdive.wasm'), `the worker is installed after the game's files: ${shown}`);
      for (const f of files) {
        const names = f === 'index.html' ? ['/', '/index.html'] : ['/' + f.split(path.sep).join('/')];
        const sent = log.filter((a) => names.includes(a.path) && a.status === 200);
        assert.equal(sent.length, 1, `${f} crosses the line once: ${shown}`);
        // A PNG is compressed already: brotli or gzip may not make it smaller.
        if (!f.endsWith('.png')) assert.ok(sent[0].encoding === 'br' || sent[0].encoding === 'gzip', `${f} compressed: ${shown}`);
      }
      const cached = await page.evaluate(async () => {
        const cache = await caches.open((await caches.keys()).find((n) => n.startsWith('ringdive-')));
        return (await cache.keys()).length;
      });
      assert.equal(cached, files.length, 'the worker keeps every file but itself, and the folder');
    });

    await t.test('the store equals what ringdive-sim makes of the same input', { skip: !road }, () => {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ringdive-web-'));
      try {
        fs.writeFileSync(path.join(dir, 'input.txt'), road.log);
        const out = execFileSync(sim, ['--date', date, '--bot', '--screen', `${road.canvas[0]}x${road.canvas[1]}`,
                                       '--frames', String(road.passes), '--script', path.join(dir, 'input.txt'),
                                       '--trace', '-'], { maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'ignore'] });
        const lines = out.toString().trim().split('\n');
        const last = JSON.parse(lines[lines.length - 1]);
        assert.equal(last.event, 'store');
        assert.deepEqual(road.store, last.values);
      } finally {
        fs.rmSync(dir, { recursive: true, force: true });
      }
    });

    await t.test('hidden and shown again, the game pauses and goes on', { skip: !road }, async () => {
      const before = await page.evaluate(() => ({ frame: window.ringdive.frame(), store: window.ringdive.store(),
                                                  syncs: window.ringdive.syncs() }));
      const setVisibility = (state) => page.evaluate((s) => {
        Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
        Object.defineProperty(document, 'hidden', { value: s === 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, state);
      await setVisibility('hidden');
      assert.ok(await page.evaluate(() => window.ringdive.paused()));
      const hiddenAt = await page.evaluate(() => window.ringdive.frame());
      await page.waitForTimeout(700);
      assert.equal(await page.evaluate(() => window.ringdive.frame()), hiddenAt, 'no frames run while hidden');
      await setVisibility('visible');
      await page.waitForTimeout(300);
      assert.ok(await page.evaluate(() => window.ringdive.paused()), 'the veil waits for a touch');
      await expectDrawn(page, { x: 200, y: 100, w: 444, h: 190 }, 'the paused veil');
      await h.tap(page, 20, 370);
      await h.until(page, (f) => !window.ringdive.paused() && window.ringdive.frame() > f + 10, hiddenAt);
      const after = await page.evaluate(() => ({ store: window.ringdive.store(), syncs: window.ringdive.syncs() }));
      assert.ok(hiddenAt >= before.frame, 'frames counted before the pause are kept');
      assert.deepEqual(after.store, before.store, 'no write is lost or undone by the pause');
    });

    await t.test('a reload keeps the stars and the ring bank', { skip: !road }, async () => {
      await page.goto(`${server.url}?date=${date}&mute`);
      await h.until(page, () => window.ringdive && window.ringdive.ready);
      const store = await page.evaluate(() => window.ringdive.store());
      for (const key of ['Star1', 'StarGet', 'StarAll', 'RingSaveOld', 'AllSaveGreenRings', 'FristPlay'])
        assert.equal(store[key], road.store[key], `${key} came back from the browser's storage`);
    });

    await t.test('a setting changed on the settings panel comes back after a reload, outside the progress', { skip: !road }, async () => {
      await page.goto(`${server.url}?date=${date}&mute&scene=Menu`);
      await h.until(page, () => window.ringdive && window.ringdive.ready);
      await tapButton(page, 'SettingsButton');
      // Counted before the tap: the game may save and sync the settings before a count taken after it.
      const syncs = await page.evaluate(() => window.ringdive.syncs());
      await tapButton(page, 'RingMarksButton');
      await h.until(page, (n) => window.ringdive.syncs() > n, syncs, 10000);
      await page.goto(`${server.url}?date=${date}&mute&scene=Lv4`);
      await h.until(page, () => window.ringdive && window.ringdive.ready && window.ringdive.frame() > 2);
      assert.ok(await page.evaluate(() => window.ringdive.shown('Mark')), 'the rings carry their marks');
      const store = await page.evaluate(() => window.ringdive.store());
      assert.equal(store.RingMarks, undefined, 'no setting goes into the progress store');
      assert.equal(store.RingSaveOld, road.store.RingSaveOld);
    });

    await t.test('offline after the first visit the game still starts and the gate shows its panel', { skip: !road }, async () => {
      await h.until(page, () => navigator.serviceWorker.controller !== null, undefined, 30000);
      await context.setOffline(true);
      try {
        await page.goto(`${server.url}?date=${date}&mute`);
        await h.until(page, () => window.ringdive && window.ringdive.ready);
        await h.until(page, () => window.ringdive.drawn.Launch !== undefined);
        // Chromium's emulated offline state does not always carry over to a document the worker
        // served; said again, the page sees it, and so must the game by its next frames.
        await context.setOffline(false);
        await context.setOffline(true);
        await h.until(page, () => !navigator.onLine && !window.ringdive.reachable(), undefined, 10000);
        await h.until(page, () => window.ringdive.shown('NoConnection'), undefined, 10000);
        await context.setOffline(false);
        await h.until(page, () => window.ringdive.reachable() && !window.ringdive.shown('NoConnection'), undefined, 10000);
      } finally {
        await context.setOffline(false);
      }
    });

    await t.test('a keyboard and a gamepad move the focus and open and close the settings panel', async () => {
      // One tab holds the store at a time: the first page's game is done, so it leaves the site.
      await page.goto('about:blank');
      const keys = await context.newPage();
      const seen = h.watch(keys);
      await h.simulatePad(keys);
      try {
        await h.open(keys, `${server.url}?date=${date}&scene=Menu&mute`);
        await h.until(keys, () => window.ringdive.drawn.Menu !== undefined);
        const focusOn = (name) => h.until(keys, (n) => window.ringdive.focused() === n, name, 10000);
        const settings = (open) => h.until(keys, (o) => window.ringdive.shown('SettingsPanel') === o, open, 10000);
        // The first key only shows the focus, on PLAY; up is SETTINGS above it; Enter opens its panel,
        // which takes the focus; Escape closes it and the focus is back on SETTINGS.
        await keys.keyboard.press('Enter');
        await focusOn('StartButton');
        await keys.keyboard.press('ArrowUp');
        await focusOn('SettingsButton');
        await keys.keyboard.press('Enter');
        await settings(true);
        await focusOn('MusicDownButton');
        await keys.keyboard.press('Escape');
        await settings(false);
        await focusOn('SettingsButton');
        // The pad: its south button presses the focused button, its east button goes back; its d-pad
        // moves the focus down from SETTINGS to the row under it, on TROPHIES.
        await h.holdPad(keys, 0);
        await settings(true);
        await h.holdPad(keys, 1);
        await settings(false);
        await h.holdPad(keys, 13);
        await focusOn('TrophiesButton');
        assert.equal(await keys.evaluate(() => window.ringdive.scene()), 'Menu');
        assert.deepEqual(seen, []);
      } finally {
        await keys.close();
      }
    });

    await t.test('upright the game waits under a veil, and goes on after a turn without a reload', async () => {
      // One tab holds the store at a time: the first page's game is done, so it leaves the site.
      await page.goto('about:blank');
      const upright = await context.newPage();
      const seen = h.watch(upright);
      await upright.setViewportSize({ width: 390, height: 844 });
      await h.open(upright, `${server.url}?date=${date}&scene=Menu&mute`);
      await h.until(upright, () => window.ringdive.drawn.Menu !== undefined);
      await upright.waitForTimeout(300);
      assert.deepEqual(await upright.evaluate(() => window.ringdive.canvasSize()), [780, 1688]);
      assert.equal(await upright.evaluate(() => window.ringdive.veil()), 'upright');
      assert.ok(await upright.evaluate(() => window.ringdive.paused()), 'held upright the game waits');
      await expectDrawn(upright, { x: 0, y: 200, w: 390, h: 400 }, 'the turn-your-phone veil');
      await h.tap(upright, 195, 600);
      assert.equal(await upright.evaluate(() => window.ringdive.veil()), 'upright', 'only a turn ends it');
      await upright.evaluate(() => { window.notReloaded = true; });
      await upright.setViewportSize({ width: 844, height: 390 });
      await h.until(upright, () => window.ringdive.canvasSize()[0] === 1688 && window.ringdive.canvasSize()[1] === 780);
      assert.equal(await upright.evaluate(() => window.notReloaded), true);
      await h.until(upright, () => window.ringdive.veil() === 'paused');
      await h.tap(upright, 20, 370);
      await h.until(upright, () => !window.ringdive.paused() && window.ringdive.veil() === '');
      await expectDrawn(upright, { x: 0, y: 0, w: 844, h: 390 }, 'the menu turned');
      problems.push(...seen);
      await upright.close();
    });
    await t.test('a 3x screen is drawn at 2 canvas pixels a CSS pixel, without multisampling', async () => {
      const sharp = await context.newPage();
      const seen = h.watch(sharp);
      const cdp = await context.newCDPSession(sharp);
      await cdp.send('Emulation.setDeviceMetricsOverride', { width: 844, height: 390, deviceScaleFactor: 3, mobile: true });
      await h.open(sharp, `${server.url}?date=${date}&scene=Menu&mute`);
      await h.until(sharp, () => window.ringdive.drawn.Menu !== undefined);
      assert.equal(await sharp.evaluate(() => window.devicePixelRatio), 3);
      assert.deepEqual(await sharp.evaluate(() => window.ringdive.canvasSize()), [1688, 780]);
      assert.equal(await sharp.evaluate(() => Module.canvas.getContext('webgl2').getContextAttributes().antialias), false);
      await expectDrawn(sharp, { x: 0, y: 0, w: 844, h: 390 }, 'the menu at 3x');
      problems.push(...seen);
      await cdp.detach();
      await sharp.close();
    });
    await t.test('over plain HTTP from another machine the game plays and says the offline copy and install need HTTPS', async () => {
      const lan = await context.newPage();
      const seen = h.watch(lan);
      try {
        await h.open(lan, `${server.url.replace('127.0.0.1', 'ringdive.test')}?date=${date}&scene=Menu&mute`);
        await h.until(lan, () => window.ringdive.drawn.Menu !== undefined);
        assert.equal(await lan.evaluate(() => window.isSecureContext), false);
        assert.deepEqual(await lan.evaluate(() => window.ringdive.told.filter((t) => /HTTPS/.test(t))),
                         ['Served over plain HTTP: the game plays, but installing it and playing offline need HTTPS.']);
        await tapButton(lan, 'StartButton');
        await sceneIs(lan, 'Training');
        problems.push(...seen);
      } finally {
        await lan.close();
      }
    });
    await t.test('on a phone with a notch the buttons keep out of its safe-area insets', async () => {
      const notched = await context.newPage();
      const seen = h.watch(notched);
      await h.open(notched, `${server.url}?date=${date}&scene=Map&mute`);
      // The insets a notch on the left, rounded corners on the right and a home bar give, as the page reads them.
      await notched.addStyleTag({ content: '#safe-area { padding: 0 47px 21px 47px !important; }' });
      await h.until(notched, () => {
        const b = window.ringdive.button('BackButton');
        return b !== null && b.x >= 47;
      });
      for (const name of ['BackButton', 'Stage1', 'Stage5', 'Stage16', 'Stage19']) {
        const b = await notched.evaluate((n) => window.ringdive.button(n), name);
        assert.ok(b.x >= 47 && b.x + b.w <= 844 - 47 && b.y >= 0 && b.y + b.h <= 390 - 21, `${name} at ${JSON.stringify(b)}`);
      }
      await tapButton(notched, 'BackButton');
      await sceneIs(notched, 'Menu');
      problems.push(...seen);
      await notched.close();
    });
    await t.test('a save the desktop game exported imports through the file picker and exports back the same', async () => {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ringdive-save-'));
      const saves = await context.newPage();
      const seen = h.watch(saves);
      try {
        const store = path.join(dir, 'progress.store'), file = path.join(dir, 'ringdive-save.rdsave');
        execFileSync(sim, ['--store', store, '--set', 'Star1=3', '--set', 'Star2=2', '--set', 'RingSaveOld=777',
                           '--set', 'Skin4=1', '--set', 'USESkin=4', '--frames', '0'], { stdio: 'ignore' });
        execFileSync(desktop, ['--store', store, '--export-save', file], { stdio: 'ignore' });
        await h.open(saves, `${server.url}?date=${date}&scene=Menu&mute`);
        await tapButton(saves, 'SettingsButton');
        await tapButton(saves, 'SaveFileButton');
        const [chooser] = await Promise.all([saves.waitForEvent('filechooser'), tapButton(saves, 'ImportSaveButton')]);
        await chooser.setFiles(file);
        await h.until(saves, () => window.ringdive.shown('ImportConfirm'));
        await tapButton(saves, 'ReplaceProgressButton');
        await h.until(saves, () => !window.ringdive.shown('ImportConfirm'));
        assert.deepEqual(await saves.evaluate(() => window.ringdive.store()),
                         { Star1: 3, Star2: 2, RingSaveOld: 777, Skin4: 1, USESkin: 4 });
        const [download] = await Promise.all([saves.waitForEvent('download'), tapButton(saves, 'ExportSaveButton')]);
        assert.equal(download.suggestedFilename(), 'ringdive-save.rdsave');
        assert.deepEqual(fs.readFileSync(await download.path()), fs.readFileSync(file), 'the same bytes as the desktop\'s');
      } finally {
        problems.push(...seen);
        await saves.close();
        fs.rmSync(dir, { recursive: true, force: true });
      }
    });
    await t.test('a second tab waits writing nothing, takes over with the first tab\'s last writes and keeps its own', async () => {
      const stage = `${server.url}?date=${date}&scene=Lv4&bot&fixed-step&fast-forward&mute`;
      const first = await context.newPage(), second = await context.newPage();
      const seen = [...[first, second].map(h.watch)];
      try {
        await h.open(first, stage);
        await h.until(first, () => window.ringdive.syncs() >= 1);
        await second.goto(stage);
        await h.until(second, () => window.Module && Module.ringdiveStorage && Module.ringdiveStorage.waiting);
        assert.match(await second.textContent('#another-tab'), /Ringdive is open in another tab/);
        const seqAtSecond = await first.evaluate(() => Module.ringdiveStorage.seq);
        await h.until(first, (n) => Module.ringdiveStorage.seq > n, seqAtSecond); // the first plays on, saving
        assert.deepEqual(await second.evaluate(() => [window.ringdive.ready, Module.ringdiveStorage.seq, Module.ringdiveSyncs]),
                         [false, 0, undefined], 'the waiting tab runs nothing and writes nothing');

        await second.tap('#take-over');
        await h.until(second, () => window.ringdive.ready);
        await h.until(first, () => Module.ringdiveStorage.stopped);
        const last = await first.evaluate(() => ({ seq: Module.ringdiveStorage.seq, store: window.ringdive.store(),
                                                   frame: window.ringdive.frame() }));
        assert.equal(await second.evaluate(() => Module.ringdiveStorage.seq), last.seq, 'the second starts from the first\'s last save');
        const took = await second.evaluate(() => window.ringdive.store());
        for (const key of ['RingSaveOld', 'AllSaveGreenRings', 'Star4']) assert.equal(took[key], last.store[key], key);
        assert.match(await first.textContent('#another-tab'), /Ringdive is open in another tab/);
        await first.waitForTimeout(400);
        assert.equal(await first.evaluate(() => window.ringdive.frame()), last.frame, 'the first tab runs no more frames');

        await h.until(second, (n) => Module.ringdiveStorage.seq > n, last.seq);
        await second.close({ runBeforeUnload: true });
        const mine = await first.evaluate(() => Module.ringdiveStorage.seq);
        assert.equal(mine, last.seq, 'the stopped tab wrote nothing after it gave up');
        const third = await context.newPage();
        seen.push(h.watch(third));
        await h.open(third, `${server.url}?date=${date}&scene=Menu&mute`);
        assert.ok(await third.evaluate((n) => Module.ringdiveStorage.seq > n, last.seq), 'the second tab\'s writes were kept');
        await third.close();
      } finally {
        seen.forEach((s) => problems.push(...s));
        await first.close();
        if (!second.isClosed()) await second.close();
      }
    });

    await t.test('a full IndexedDB is told once, loses nothing kept, and the next good sync carries the newest', async () => {
      const q = await context.newPage();
      const seen = h.watch(q);
      const warnings = [];
      q.on('console', (m) => { if (/saving to the browser's storage failed/.test(m.text())) warnings.push(m.text()); });
      await q.addInitScript(() => {
        window.quotaFull = false;
        const put = IDBObjectStore.prototype.put;
        // As a real full disk does: the whole transaction fails, nothing of it is kept.
        IDBObjectStore.prototype.put = function (...a) {
          if (!window.quotaFull) return put.apply(this, a);
          try { this.transaction.abort(); } catch { /* aborted already */ }
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      });
      const keptSeq = (page) => page.evaluate(() => new Promise((resolve) => {
        const req = indexedDB.open('/save');
        req.onsuccess = () => {
          const get = req.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/progress.copy');
          get.onsuccess = () => {
            req.result.close();
            resolve(get.result ? Number(new TextDecoder().decode(get.result.contents.subarray(0, 24)).split(/[ \n]/)[1]) : -1);
          };
        };
      }));
      try {
        await h.open(q, `${server.url}?date=${date}&scene=Lv4&bot&fixed-step&fast-forward&mute`);
        await h.until(q, () => window.ringdive.syncs() >= 1 && Module.ringdiveStorage.seq >= 2);
        await q.evaluate(() => { window.quotaFull = true; });
        const before = await q.evaluate(() => Module.ringdiveStorage.seq);
        await h.until(q, () => Module.ringdiveStorage.failures >= 2, undefined, 60000);
        // Hidden, the game saves once more and stops: only the retries can carry that save now.
        await q.evaluate(() => {
          Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        });
        const newest = await q.evaluate(() => Module.ringdiveStorage.seq);
        assert.ok(newest > before);
        assert.ok((await keptSeq(q)) < newest, 'the full database kept the older copy');
        assert.deepEqual(await q.evaluate(() => window.ringdive.told.filter((t) => /could not be saved/.test(t))),
                         ['Progress could not be saved in this browser.']);
        assert.equal(warnings.length, 1, 'told once for the whole run of failures');
        await q.evaluate(() => { window.quotaFull = false; });
        // Nothing is written any more: only the store's retries can get the newest copy through.
        for (const deadline = Date.now() + 40000; (await keptSeq(q)) !== newest;) {
          assert.ok(Date.now() < deadline, 'the newest copy never reached the database');
          await q.waitForTimeout(250);
        }
        const store = await q.evaluate(() => window.ringdive.store());
        await q.evaluate(() => localStorage.clear()); // the database alone must hold it now
        await q.goto('about:blank');
        await h.open(q, `${server.url}?date=${date}&scene=Menu&mute`);
        assert.equal(await q.evaluate(() => [Module.ringdiveStorage.seq, Module.ringdiveStorage.from].join(' ')), `${newest} database`);
        const back = await q.evaluate(() => window.ringdive.store());
        for (const key of ['RingSaveOld', 'AllSaveGreenRings', 'Star4']) assert.equal(back[key], store[key], key);
      } finally {
        problems.push(...seen.filter((p) => !/QuotaExceeded|quota has been exceeded/i.test(p)));
        await q.close();
      }
    });
    await t.test('a run shared from the results screen plays from its link in a fresh page, and is raced as a ghost', async () => {
      // Two more addresses, so two more origins: each page starts with a storage of its own, empty.
      const finisher = await h.serve(), friend = await h.serve();
      const pages = [];
      try {
        const a = await context.newPage();
        pages.push(a);
        problems.push(...h.watch(a));
        await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(finisher.url).origin });
        const at = `${finisher.url}?date=${date}&scene=Lv1&bot&fixed-step&fast-forward&mute`;
        await h.open(a, at);
        await sceneIs(a, 'Score');
        await tapButton(a, 'BtnShare', 120000); // a first finish is the stage's best
        await h.until(a, () => window.ringdive.shared !== undefined);
        const link = await a.evaluate(() => window.ringdive.shared);
        assert.ok(link.startsWith(`${at}#run=`), link);
        // This browser has no share sheet: the link went to the clipboard. Where there is one, it goes there.
        assert.equal(await a.evaluate(() => navigator.clipboard.readText()), link);
        await a.evaluate(() => { navigator.share = (data) => { window.sheet = data; return Promise.resolve(); }; });
        await tapButton(a, 'BtnShare');
        await h.until(a, () => window.sheet !== undefined);
        assert.equal(await a.evaluate(() => window.sheet.url), link);
        await a.close();

        const b = await context.newPage();
        pages.push(b);
        problems.push(...h.watch(b));
        await h.open(b, `${friend.url}?date=${date}&fixed-step&fast-forward&mute${link.slice(link.indexOf('#'))}`);
        await sceneIs(b, 'Watch');
        await expectDrawn(b, { x: 0, y: 120, w: 844, h: 150 }, 'the watched stage');
        await h.until(b, () => window.ringdive.shown('FinishPanel'), undefined, 180000);
        assert.deepEqual(await b.evaluate(() => window.ringdive.store().RingGet || 0), 0, 'watching wins nothing');
        await tapButton(b, 'RaceButton');
        await sceneIs(b, 'Map');
        await tapButton(b, 'Stage1');
        await sceneIs(b, 'Lv1');
        await h.until(b, () => Module._ringdive_ghost() === 2); // the friend's run races as the ghost
      } finally {
        for (const p of pages) if (!p.isClosed()) await p.close();
        await finisher.close();
        await friend.close();
      }
    });
    assert.deepEqual(problems, [], 'no uncaught error or WebGL error in the console');
  } finally {
    await close();
    await server.close();
  }
});
