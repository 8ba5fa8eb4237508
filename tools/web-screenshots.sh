#!/usr/bin/env bash
# Screenshots of the web game as a phone sees it, into screenshots/web/ (git-ignored): the menu, its
# settings panel, a stage (playing and paused), a stage with ring marks on (set on that panel and kept by
# the browser across a reload), the results screen, the map with a stage won and the settings' SAVE
# FILE page with an export's toast on a phone on its side (844x390 at twice the pixels), and the menu
# upright (390x844), which waits under its turn-your-phone veil.
# Usage: tools/web-screenshots.sh   (after tools/web-build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/site/index.html ] || { echo "web-screenshots: no site yet; run tools/web-build.sh" >&2; exit 1; }
mkdir -p screenshots/web
node - <<'JS'
'use strict';
const h = require('./tests/web/harness.js');
(async () => {
  const server = await h.serve();
  const { context, close } = await h.launch();
  try {
    const page = context.pages()[0] || (await context.newPage());
    const scene = (n) => h.until(page, (s) => window.ringdive.scene() === s, n, 180000);
    const shot = async (name) => { await page.waitForTimeout(400); await page.screenshot({ path: `screenshots/web/${name}.png` }); };
    await h.open(page, `${server.url}?date=2026-03-15&mute&fixed-step&bot`);
    await scene('Menu');
    await shot('phone-menu');
    const tapButton = async (name) => {
      await h.until(page, (n) => window.ringdive.button(n) !== null, name, 60000);
      const b = await page.evaluate((n) => window.ringdive.button(n), name);
      await h.tap(page, b.x + b.w / 2, b.y + b.h / 2);
      await page.waitForTimeout(300);
    };
    await tapButton('SettingsButton');
    await shot('phone-settings');
    await tapButton('RingMarksButton');
    await page.waitForTimeout(1000); // the settings file reaches the browser's storage
    await page.goto(`${server.url}?date=2026-03-15&mute&fixed-step&bot&scene=Lv4`);
    await h.until(page, () => window.ringdive && window.ringdive.ready && window.ringdive.frame() > 420, undefined, 180000);
    await shot('phone-stage-marks');
    await page.goto(`${server.url}?date=2026-03-15&mute&fixed-step&bot&scene=Lv1`);
    await h.until(page, () => window.ringdive && window.ringdive.ready && window.ringdive.frame() > 400, undefined, 180000);
    await shot('phone-stage');
    const pause = await page.evaluate(() => window.ringdive.button('PauseButton'));
    await h.tap(page, pause.x + pause.w / 2, pause.y + pause.h / 2);
    await h.until(page, () => window.ringdive.shown('PausePanel'));
    await shot('phone-stage-paused');
    await page.goto(`${server.url}?date=2026-03-15&mute&fixed-step&fast-forward&bot&scene=Lv1`);
    await h.until(page, () => window.ringdive && window.ringdive.ready, undefined, 60000);
    await scene('Score');
    await h.until(page, () => window.ringdive.button('BtnMenu') !== null, undefined, 180000);
    await shot('phone-results');
    await page.goto(`${server.url}?date=2026-03-15&mute&scene=Map`);
    await h.until(page, () => window.ringdive && window.ringdive.drawn.Map !== undefined, undefined, 60000);
    await shot('phone-map');
    // The settings' SAVE FILE page just after an export: the download's toast over it.
    await page.goto(`${server.url}?date=2026-03-15&mute&scene=Menu`);
    await h.until(page, () => window.ringdive && window.ringdive.drawn.Menu !== undefined, undefined, 60000);
    for (const name of ['SettingsButton', 'SaveFileButton', 'ExportSaveButton']) {
      await h.until(page, (n) => window.ringdive.button(n) !== null, name, 60000);
      const b = await page.evaluate((n) => window.ringdive.button(n), name);
      await h.tap(page, b.x + b.w / 2, b.y + b.h / 2);
    }
    await shot('phone-save-file');
    await page.setViewportSize({ width: 390, height: 844 });
    await page.goto(`${server.url}?date=2026-03-15&mute&scene=Menu`);
    await h.until(page, () => window.ringdive && window.ringdive.drawn.Menu !== undefined, undefined, 60000);
    await shot('upright-veil');
  } finally {
    await close();
    await server.close();
  }
  console.log('screenshots/web: phone-menu, phone-settings, phone-stage-marks, phone-stage, phone-stage-paused, phone-results, phone-map, phone-save-file, upright-veil');
})().catch((e) => { console.error(e); process.exit(1); });
JS
