// What the browser tests share: the built site served on the loopback address, Debian's Chromium
// through playwright-core, a phone on its side, and the page's own report of the game (window.ringdive).
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, spawn } = require('node:child_process');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '../..');
const site = process.env.RINGDIVE_SITE || path.join(root, 'build-web/site');

const webServer = require('../../tools/web_server.js');

/// Serves the site as tools/web-serve.sh does (compressed, with its MIME types) on 127.0.0.1 at a free
/// port, optionally behind a slow line ({ latencyMs, bytesPerSecond }); resolves to { url, close,
/// requests, answers }: requests are the paths asked for, in order, and answers the server's log of them
/// (path, status, encoding, bytes sent).
async function serve(folder = site, line = {}) {
  const s = await webServer.serve({ folder, ...line });
  return { url: s.url, close: s.close, answers: s.requests, get requests() { return s.requests.map((r) => r.path); } };
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('chromium is missing: run tools/install-deps.sh');
}

function browserArgs() {
  // ringdive.test is this machine under a name that is not the loopback one: served there over plain
  // HTTP the page is not a secure context, as on a phone opening a computer's network address.
  const args = ['--autoplay-policy=no-user-gesture-required', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                '--host-resolver-rules=MAP ringdive.test 127.0.0.1'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

/// A browser with a fresh profile of its own (service workers and storage start empty).
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ringdive-chromium-'));
  const args = browserArgs();
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args,
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    serviceWorkers: 'allow',
  });
  const close = async () => { await context.close(); fs.rmSync(profile, { recursive: true, force: true }); };
  return { context, close };
}

/// A browser on the given profile that the test can kill as a crash would: SIGKILL to its whole process
/// group, so nothing of it gets to write anything more. Resolves to { context, page, kill }.
async function launchKillable(profile) {
  const child = spawn(chromiumPath(), [...browserArgs(), '--headless', '--no-first-run', '--no-default-browser-check',
                                       '--remote-debugging-port=0', `--user-data-dir=${profile}`, 'about:blank'],
                      { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  const endpoint = await new Promise((resolve, reject) => {
    let seen = '';
    child.stderr.on('data', (d) => {
      seen += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(seen);
      if (m) resolve(m[1]);
    });
    child.on('exit', () => reject(new Error(`chromium ended before it listened: ${seen}`)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  const context = browser.contexts()[0];
  const page = context.pages()[0] || (await context.newPage());
  await page.setViewportSize({ width: 844, height: 390 });
  const kill = async () => {
    try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone already */ }
    await exited;
    await browser.close().catch(() => {});
  };
  return { context, page, kill };
}

/// Collects what must never happen: uncaught errors, console errors, WebGL errors.
function watch(page) {
  const problems = [];
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message}`));
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error' || /WebGL|GL_INVALID|GL ERROR/i.test(text)) problems.push(`${m.type()}: ${text}`);
  });
  return problems;
}

/// Waits until the page reports a state; `what` is evaluated in the page.
async function until(page, what, arg, timeout = 60000) {
  await page.waitForFunction(what, arg, { timeout, polling: 50 });
}

async function open(page, url) {
  await page.goto(url);
  await until(page, () => window.ringdive && window.ringdive.ready);
}

/// A tap on the screen in CSS pixels, through the touch screen (touchstart, touchend).
async function tap(page, x, y) { await page.touchscreen.tap(x, y); }

/// Gives the page, before it loads, a gamepad with the standard mapping that the script holds
/// (navigator.getGamepads answers it); holdPad presses its buttons.
async function simulatePad(page) {
  await page.addInitScript(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = { id: 'Test Pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
      timestamp: 0, axes: [0, 0, 0, 0], buttons };
    window.testPadPress = (i, down) => {
      buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp = performance.now();
    };
    navigator.getGamepads = () => [pad];
  });
}

/// Presses the simulated pad's button (the standard mapping's index) and lets it go, each held until
/// the game has run two frames since: a pad is read once a frame, so a shorter press may never be seen.
async function holdPad(page, button) {
  for (const down of [true, false]) {
    const at = await page.evaluate(([b, d]) => { window.testPadPress(b, d); return window.ringdive.passes(); }, [button, down]);
    await until(page, (p) => window.ringdive.passes() >= p + 2, at);
  }
}

module.exports = { root, site, serve, launch, launchKillable, watch, until, open, tap, simulatePad, holdPad };
