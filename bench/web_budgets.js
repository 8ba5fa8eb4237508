// Measures the web game's budgets in headless Chromium on the loopback address (see web_budgets.sh):
// the time from navigation to the first drawn frame and to the first drawn menu, and the engine's
// time per stage frame. Prints one line per figure.
'use strict';
const h = require('../tests/web/harness.js');

(async () => {
  const server = await h.serve();
  try {
    for (const run of [1, 2]) {
      const { context, close } = await h.launch(); // a first visit: empty profile, no cache
      const page = context.pages()[0] || (await context.newPage());
      await page.goto(`${server.url}?date=2026-03-15&mute`);
      await h.until(page, () => window.ringdive && window.ringdive.drawn.Menu !== undefined, undefined, 120000);
      const drawn = await page.evaluate(() => window.ringdive.drawn);
      console.log(`first visit ${run}: first frame drawn ${drawn.Launch.toFixed(0)} ms, first menu frame ${drawn.Menu.toFixed(0)} ms after navigation`);
      await close();
    }
    const { context, close } = await h.launch();
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(`${server.url}?date=2026-03-15&mute&fixed-step&scene=Lv1`);
    await h.until(page, () => window.ringdive && window.ringdive.ready && window.ringdive.frame() >= 120);
    await page.evaluate(() => window.ringdive.engineMs()); // past the start-of-stage blink, first art made
    await page.waitForTimeout(5000);
    const ms = await page.evaluate(() => window.ringdive.engineMs());
    console.log(`web stage frame: engine ${ms.toFixed(3)} ms (Lv1)`);
    await close();
  } finally {
    await server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
