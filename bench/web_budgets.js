// Measures the web game's budgets in headless Chromium (see web_budgets.sh): a first visit on the loopback
// address (to the first drawn frame and the first drawn menu); a first visit as a phone on a "Fast 3G" line
// (562 ms round trips, 180,000 bytes/s, slowed at the server so the service worker's fetches share the
// line) with its CPU slowed 4x, several times, with the bytes that crossed the line; and the engine's time
// per stage frame. Prints one line per figure.
// Usage: node bench/web_budgets.js [slow-visits]   (default 5)
'use strict';
const h = require('../tests/web/harness.js');

const FAST_3G = { latencyMs: 562, bytesPerSecond: 180000 };
const CPU_SLOWDOWN = 4;
const GOAL_MS = 6000;

async function firstVisit(server, slow) {
  const { context, close } = await h.launch(); // a first visit: empty profile, no cache
  try {
    const page = context.pages()[0] || (await context.newPage());
    if (slow) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
    await page.goto(`${server.url}?date=2026-03-15&mute`, { timeout: 120000 });
    const what = slow ? () => window.ringdive && window.ringdive.drawn.Launch !== undefined
                      : () => window.ringdive && window.ringdive.drawn.Menu !== undefined;
    await h.until(page, what, undefined, 120000);
    const drawn = await page.evaluate(() => window.ringdive.drawn);
    if (slow) {
      // What else a first visit moves: the service worker filling its cache once the game has started.
      await page.evaluate(() => navigator.serviceWorker.ready);
    }
    return drawn;
  } finally {
    await close();
  }
}

(async () => {
  const visits = Number(process.argv[2] || 5);
  const server = await h.serve();
  try {
    for (const run of [1, 2]) {
      const drawn = await firstVisit(server, false);
      console.log(`first visit ${run}: first frame drawn ${drawn.Launch.toFixed(0)} ms, first menu frame ${drawn.Menu.toFixed(0)} ms after navigation`);
    }
  } finally {
    await server.close();
  }

  const times = [];
  for (let run = 1; run <= visits; ++run) {
    const slow = await h.serve(h.site, FAST_3G);
    try {
      const drawn = await firstVisit(slow, true);
      const sent = slow.answers.reduce((sum, a) => sum + a.bytes, 0);
      const twice = slow.answers.filter((a, i) => a.status === 200 && slow.answers.findIndex((b) => b.path === a.path && b.status === 200) !== i);
      times.push(drawn.Launch);
      console.log(`fast 3G + ${CPU_SLOWDOWN}x CPU first visit ${run}: first frame ${drawn.Launch.toFixed(0)} ms; ` +
                  `${sent} bytes over the line in ${slow.answers.length} answers, ${twice.length} files sent twice`);
    } finally {
      await slow.close();
    }
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`fast 3G + ${CPU_SLOWDOWN}x CPU first frame: min ${times[0].toFixed(0)} / median ${median.toFixed(0)} / max ` +
              `${times[times.length - 1].toFixed(0)} ms over ${times.length} visits (goal under ${GOAL_MS} ms)`);
  console.log(`fast 3G first frame over goal ratio: ${(median / GOAL_MS).toFixed(3)}`);

  const server2 = await h.serve();
  try {
    const { context, close } = await h.launch();
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(`${server2.url}?date=2026-03-15&mute&fixed-step&scene=Lv1`);
    await h.until(page, () => window.ringdive && window.ringdive.ready && window.ringdive.frame() >= 120);
    await page.evaluate(() => window.ringdive.engineMs()); // past the start-of-stage blink, first art made
    await page.waitForTimeout(5000);
    const ms = await page.evaluate(() => window.ringdive.engineMs());
    console.log(`web stage frame: engine ${ms.toFixed(3)} ms (Lv1)`);
    await close();
  } finally {
    await server2.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
