#!/usr/bin/env node
// Dynamic resolution in a phone's browser: the built site (tools/web-build.sh) in Debian's Chromium as
// the browser tests open it (a phone on its side, 844x390 CSS pixels at a pixel ratio of 2, WebGL on
// SwiftShader), the page's scripts slowed by CDP's CPU throttling, a screen left to run by itself (no
// bot: the bot fixes the step, and a fixed step keeps the full size). After the controller has had
// time to settle, it samples for a while how many frames the page draws a second and the share of the
// canvas's width the world is drawn at, and prints both with the canvas size. SwiftShader draws on the
// machine's CPU: the figures follow its load, printed with them.
//
// Usage: node bench/web_resolution.js [--scene Lv1] [--cpu 4] [--settle 20] [--seconds 10]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const h = require('../tests/web/harness.js');

function option(name, fallback) {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

async function main() {
  const scene = option('scene', 'Lv1');
  const cpu = Number(option('cpu', '4'));
  const settle = Number(option('settle', '20'));
  const seconds = Number(option('seconds', '10'));
  const loadAverage = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
  const server = await h.serve();
  const browser = await h.launch();
  try {
    const page = await browser.context.newPage();
    const problems = h.watch(page);
    if (cpu > 1) await (await browser.context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: cpu });
    await h.open(page, `${server.url}?date=2026-03-15&mute&scene=${scene}`);
    await h.until(page, (s) => window.ringdive.scene() === s, scene);
    await page.waitForTimeout(settle * 1000);
    // Frames the page drew (its passes) over the wall clock, and the scale at each of twenty looks.
    const sample = await page.evaluate(async (ms) => {
      const scales = [];
      const passes0 = window.ringdive.passes(), t0 = performance.now();
      for (let i = 0; i < 20; ++i) {
        await new Promise((r) => setTimeout(r, ms / 20));
        scales.push(Module._ringdive_scene_scale());
      }
      const fps = (window.ringdive.passes() - passes0) / ((performance.now() - t0) / 1000);
      return { fps, scales, canvas: window.ringdive.canvasSize(), scene: window.ringdive.scene() };
    }, seconds * 1000);
    const lo = Math.min(...sample.scales), hi = Math.max(...sample.scales);
    const mean = sample.scales.reduce((a, b) => a + b, 0) / sample.scales.length;
    console.log(`web dynamic resolution: ${sample.scene} in a ${sample.canvas.join('x')} canvas, CPU ${cpu}x slower, ` +
                `after ${settle} s: ${sample.fps.toFixed(1)} frames a second, world at ${mean.toFixed(2)} of the ` +
                `canvas (${lo.toFixed(2)}-${hi.toFixed(2)} over ${seconds} s); load average ${loadAverage()}`);
    if (problems.length) console.log(`page problems: ${problems.join('; ')}`);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
