// The web engine plays as the native one does: ringdive-sim built for node (tools/web-build.sh) and the
// native build's ringdive-sim play stages of each look with the bot to the results screen, and their
// traces must match byte for byte. No browser: the engine alone, so a difference points at the compiler
// or the web build's settings, not at the page.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const root = path.resolve(__dirname, '../..');
const nodeSim = path.join(root, 'build-web/ringdive-sim.js');
const nativeSim = path.join(process.env.RINGDIVE_NATIVE_BUILD || path.join(root, 'build'), 'ringdive-sim');

function trace(command, stage) {
  const args = ['--data', root, '--scene', stage, '--bot', '--date', '2026-03-15', '--frames', '100000',
    '--until-scene', 'Score', '--trace', '-'];
  return execFileSync(command[0], [...command.slice(1), ...args], { maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'ignore'] });
}

for (const stage of ['Lv1', 'Lv10', 'Lv19']) {
  test(`${stage} traces the same under node as natively`, () => {
    const native = trace([nativeSim], stage);
    const web = trace([process.execPath, nodeSim], stage);
    assert.ok(native.toString().includes('"name":"Score"'), 'the native run reaches the results screen');
    assert.ok(web.equals(native), `the node build's trace differs from the native one (${web.length} vs ${native.length} bytes)`);
  });
}
