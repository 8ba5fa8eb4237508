// The tools that put the built site in front of players, without a browser: the server behind
// tools/web-serve.sh (each file with its MIME type, compressed as the client accepts, revalidated, kept
// inside its folder, slowed as a line is when asked) and tools/web-package.sh (the portal zip, index.html
// at its root).
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const { serve } = require('../../tools/web_server.js');

const root = path.resolve(__dirname, '../..');

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.get(url, { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', reject);
  });
}

function decoded(r) {
  const e = r.headers['content-encoding'];
  return e === 'br' ? zlib.brotliDecompressSync(r.body) : e === 'gzip' ? zlib.gunzipSync(r.body) : r.body;
}

/// A small site in a folder of its own, beside a file the server must never hand out.
function fixtureSite() {
  const base = fs.mkdtempSync(path.join(os.tmpdir(), 'ringdive-site-'));
  const dir = path.join(base, 'site');
  fs.mkdirSync(path.join(dir, 'icons'), { recursive: true });
  fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html><title>t</title>' + 'ring '.repeat(400));
  fs.writeFileSync(path.join(dir, 'game.wasm'), Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d]), Buffer.alloc(20000, 7)]));
  fs.writeFileSync(path.join(dir, 'icons', 'noise.png'), require('node:crypto').randomBytes(4000)); // compresses to nothing smaller
  fs.writeFileSync(path.join(base, 'ringdive-outside.txt'), 'secret');
  return dir;
}

test('the site server', async (t) => {
  const dir = fixtureSite();
  const server = await serve({ folder: dir });
  try {
    await t.test('each file with its type, compressed as the client accepts, brotli first', async () => {
      const raw = fs.readFileSync(path.join(dir, 'game.wasm'));
      const cases = [
        ['gzip, deflate, br', 'br'], ['gzip, deflate', 'gzip'], ['br;q=0, gzip', 'gzip'], ['identity', undefined],
        ['', undefined], ['*', 'br'], ['gzip;q=0, *', 'br'], ['br;q=0, gzip;q=0', undefined],
      ];
      for (const [accept, want] of cases) {
        const r = await get(`${server.url}game.wasm`, { 'accept-encoding': accept });
        assert.equal(r.status, 200);
        assert.equal(r.headers['content-type'], 'application/wasm');
        assert.equal(r.headers['content-encoding'], want, `Accept-Encoding: ${accept}`);
        assert.equal(r.headers.vary, 'Accept-Encoding');
        assert.ok(decoded(r).equals(raw), `the same bytes for ${accept}`);
      }
      const page = await get(server.url, { 'accept-encoding': 'gzip' });
      assert.equal(page.headers['content-type'], 'text/html; charset=utf-8', 'the folder is its index.html');
      assert.ok(decoded(page).equals(fs.readFileSync(path.join(dir, 'index.html'))));
      const png = await get(`${server.url}icons/noise.png`, { 'accept-encoding': 'gzip, br' });
      assert.equal(png.headers['content-encoding'], undefined, 'sent as it is where compressing makes it bigger');
      assert.equal(png.headers['content-type'], 'image/png');
    });

    await t.test('a copy the browser has is revalidated, not sent again', async () => {
      const first = await get(`${server.url}game.wasm`);
      assert.equal(first.headers['cache-control'], 'no-cache');
      const again = await get(`${server.url}game.wasm`, { 'if-none-match': first.headers.etag });
      assert.equal(again.status, 304);
      assert.equal(again.body.length, 0);
    });

    await t.test('nothing outside the folder, nothing missing', async () => {
      for (const p of ['../ringdive-outside.txt', '..%2fringdive-outside.txt', '%2e%2e/ringdive-outside.txt', 'nothing.js', 'icons/', '%zz'])
        assert.equal((await get(`${server.url}${p}`)).status, 404, p);
    });

    await t.test('the log holds each answer with its encoding and the bytes sent', () => {
      const wasm = server.requests.filter((r) => r.path === '/game.wasm' && r.status === 200);
      assert.ok(wasm.some((r) => r.encoding === 'br' && r.bytes < 20004));
      assert.ok(wasm.some((r) => r.encoding === null && r.bytes === 20004));
    });
  } finally {
    await server.close();
  }

  await t.test('behind a slow line an answer waits a round trip and crosses at the line\'s rate', async () => {
    const slow = await serve({ folder: dir, latencyMs: 200, bytesPerSecond: 10000 });
    try {
      const started = Date.now();
      await Promise.all([get(`${slow.url}icons/noise.png`), get(`${slow.url}icons/noise.png`)]);
      // Two 4,000-byte answers share one 10,000 bytes/s line: 0.8 s, after the 0.2 s round trip.
      assert.ok(Date.now() - started >= 950, `took ${Date.now() - started} ms`);
    } finally {
      await slow.close();
    }
  });
  fs.rmSync(path.dirname(dir), { recursive: true, force: true });
});

test('the portal zip holds every file of the site with index.html at its root', () => {
  const dir = fixtureSite();
  const out = path.join(os.tmpdir(), `ringdive-package-${process.pid}.zip`);
  try {
    execFileSync(path.join(root, 'tools/web-package.sh'), [out], { env: { ...process.env, RINGDIVE_SITE: dir }, stdio: 'pipe' });
    const listed = execFileSync('python3', ['-c', `
import hashlib, sys, zipfile
for i in zipfile.ZipFile(sys.argv[1]).infolist():
    print(i.filename, hashlib.sha256(zipfile.ZipFile(sys.argv[1]).read(i)).hexdigest())`, out]).toString().trim().split('\n');
    const want = ['game.wasm', 'icons/noise.png', 'index.html']
      .map((f) => `${f} ${require('node:crypto').createHash('sha256').update(fs.readFileSync(path.join(dir, f))).digest('hex')}`);
    assert.deepEqual(listed, want);
  } finally {
    fs.rmSync(out, { force: true });
    fs.rmSync(path.dirname(dir), { recursive: true, force: true });
  }
});
