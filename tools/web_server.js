// Serves the built web game (build-web/site/) as a static HTTPS host should: every file with its MIME
// type (application/wasm for the engine, or browsers compile it the slow way), compressed with brotli or
// gzip where the browser accepts it (each file compressed once, at start, at the strongest settings),
// revalidated on every visit (the file names carry no version, so a new build must never be mixed with
// an old one's cached copy) and logged. Optionally behind a slow line, for measuring a first visit: each
// request waits a round trip before its answer, and every answer shares one line's bandwidth, the service
// worker's fetches as much as the page's.
//
// tools/web-serve.sh runs it; the browser tests and bench/web_budgets.js use serve() itself.
//   node tools/web_server.js --site DIR --host ADDRESS --port N [--latency MS] [--rate BYTES-PER-SECOND] [--quiet]
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.css': 'text/css; charset=utf-8', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8',
};

function typeOf(file) { return types[path.extname(file).toLowerCase()] || 'application/octet-stream'; }

/// Every file under `folder`, as the URL paths they are served at ("/index.html", "/icons/a.png").
function siteFiles(folder) {
  return fs.readdirSync(folder, { recursive: true })
    .filter((f) => fs.statSync(path.join(folder, f)).isFile())
    .map((f) => '/' + f.split(path.sep).join('/'))
    .sort();
}

const compressed = new Map(); // file -> { key, ready }: one compression per file content, shared by servers

/// The file's bytes, its gzip and brotli forms (each kept only where it is smaller), and its ETag.
function prepare(file) {
  const stat = fs.statSync(file);
  const key = `${stat.size}:${stat.mtimeMs}`;
  const known = compressed.get(file);
  if (known && known.key === key) return known.ready;
  const raw = fs.readFileSync(file);
  const text = /^text\/|json|javascript/.test(typeOf(file));
  const brotli = new Promise((resolve, reject) => zlib.brotliCompress(raw, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
    [zlib.constants.BROTLI_PARAM_MODE]: text ? zlib.constants.BROTLI_MODE_TEXT : zlib.constants.BROTLI_MODE_GENERIC,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length,
  } }, (e, out) => (e ? reject(e) : resolve(out))));
  const gzip = new Promise((resolve, reject) => zlib.gzip(raw, { level: 9 }, (e, out) => (e ? reject(e) : resolve(out))));
  const ready = Promise.all([brotli, gzip]).then(([br, gz]) => ({
    raw, type: typeOf(file),
    etag: '"' + crypto.createHash('sha256').update(raw).digest('hex').slice(0, 20) + '"',
    forms: { br: br.length < raw.length ? br : null, gzip: gz.length < raw.length ? gz : null },
  }));
  compressed.set(file, { key, ready });
  return ready;
}

/// The encoding to answer with: brotli before gzip, each only where the browser accepts it (q=0 refuses).
function chooseEncoding(acceptEncoding, forms) {
  const accepted = new Map();
  for (const part of (acceptEncoding || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = params.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    accepted.set(name, q ? parseFloat(q[1]) : 1);
  }
  const ok = (name) => (accepted.has(name) ? accepted.get(name) > 0 : (accepted.get('*') || 0) > 0);
  for (const name of ['br', 'gzip']) if (forms[name] && ok(name)) return name;
  return null;
}

/// One line's bandwidth shared by every answer: each chunk leaves when the line is free and takes its
/// size over the rate to cross.
class Line {
  constructor(bytesPerSecond) { this.rate = bytesPerSecond; this.freeAt = 0; }
  send(res, body, done) {
    const chunk = 4096;
    let at = 0;
    const next = () => {
      if (at >= body.length || res.destroyed) { res.end(); done(); return; }
      const piece = body.subarray(at, at + chunk);
      at += piece.length;
      const now = Date.now();
      this.freeAt = Math.max(this.freeAt, now) + (piece.length * 1000) / this.rate;
      setTimeout(() => { res.write(piece); next(); }, this.freeAt - now);
    };
    next();
  }
}

/// Serves `folder` on host:port (port 0: any free one). Resolves, once every file is compressed, to
/// { url, requests, close }: requests is the server's log, one { path, status, encoding, bytes } an answer.
/// `isolated` sends the headers that make the page cross-origin isolated, where the browser's clock
/// (performance.now) keeps microseconds instead of a tenth of a millisecond: for the benchmarks that
/// time the game's passes in the page.
async function serve({ folder, host = '127.0.0.1', port = 0, latencyMs = 0, bytesPerSecond = 0, log = null,
                       isolated = false } = {}) {
  const root = path.resolve(folder);
  await Promise.all(siteFiles(root).map((f) => prepare(path.join(root, f))));
  const line = bytesPerSecond > 0 ? new Line(bytesPerSecond) : null;
  const requests = [];
  const answer = async (req, res) => {
    let name;
    try { name = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch { name = null; }
    const file = name && path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    const entry = { path: name, status: 404, encoding: null, bytes: 0 };
    requests.push(entry);
    const finish = () => { if (log) log(`${entry.status} ${req.method} ${name} ${entry.encoding || 'identity'} ${entry.bytes}`); };
    if (req.method !== 'GET' && req.method !== 'HEAD') entry.status = 405;
    else if (file && (file === root || file.startsWith(root + path.sep)) && fs.existsSync(file) && fs.statSync(file).isFile()) entry.status = 200;
    if (entry.status !== 200) {
      res.writeHead(entry.status, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(entry.status === 404 ? 'not found\n' : 'only GET and HEAD\n');
      finish();
      return;
    }
    const f = await prepare(file);
    const headers = { 'Content-Type': f.type, 'Cache-Control': 'no-cache', ETag: f.etag, Vary: 'Accept-Encoding',
                      'X-Content-Type-Options': 'nosniff' };
    if (isolated) Object.assign(headers, { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' });
    if (req.headers['if-none-match'] === f.etag) {
      entry.status = 304;
      res.writeHead(304, headers);
      res.end();
      finish();
      return;
    }
    entry.encoding = chooseEncoding(req.headers['accept-encoding'], f.forms);
    const body = entry.encoding ? f.forms[entry.encoding] : f.raw;
    if (entry.encoding) headers['Content-Encoding'] = entry.encoding;
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') { res.end(); finish(); return; }
    entry.bytes = body.length;
    if (line) line.send(res, body, finish);
    else { res.end(body); finish(); }
  };
  const server = http.createServer((req, res) => {
    const go = () => answer(req, res).catch((e) => { res.destroy(e); });
    if (latencyMs > 0) setTimeout(go, latencyMs); else go();
  });
  await new Promise((resolve, reject) => { server.once('error', reject); server.listen(port, host, resolve); });
  const shown = host.includes(':') ? `[${host}]` : host;
  return {
    url: `http://${shown}:${server.address().port}/`,
    requests,
    close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); }),
  };
}

module.exports = { serve, siteFiles, chooseEncoding, types };

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const quiet = args.includes('--quiet');
  serve({
    folder: option('--site', 'build-web/site'), host: option('--host', '127.0.0.1'), port: Number(option('--port', '8765')),
    latencyMs: Number(option('--latency', '0')), bytesPerSecond: Number(option('--rate', '0')),
    log: quiet ? null : (line) => console.log(line),
  }).then((s) => console.log(`serving ${s.url} (Ctrl+C stops it)`), (e) => {
    console.error(`web-serve: ${e.message}`);
    process.exit(1);
  });
}
