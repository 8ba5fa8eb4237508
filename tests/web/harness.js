// What the browser tests share: the built site served on the loopback address, Debian's Chromium
// through playwright-core, a phone on its side, and the page's own report of the game (window.ringdive).
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, spawn } = require('node:child_process');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '../..');
const site = process.env.RINGDIVE_SITE || path.join(root, 'build-web/site');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

/// Serves the site on 127.0.0.1 at a free port; resolves to { url, close, requests } (the paths asked
/// for, in order: the server's log).
function serve(folder = site) {
  const requests = [];
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    requests.push(name);
    let file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); }),
  })));
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('chromium is missing: run tools/install-deps.sh');
}

function browserArgs() {
  const args = ['--autoplay-policy=no-user-gesture-required', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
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
