// The ghost's share of a stage frame in the browser: headless Chromium (a phone on its side, WebGL on
// SwiftShader) plays a stage with the bot where the stage's best run races as the ghost. Each
// animation frame's game pass (the input, the engine with the ghost's engine stepped in lockstep,
// building and submitting the picture: what the page's main thread spends on the game) is timed by
// emscripten's main-loop hooks over the stage's first ten seconds, the ghost's step within it by the
// game (ringdive_ghost_ms). The frames are drawn with the ghost or without it at random
// (ringdive_draw_ghost), so both halves see the same stretch of the stage and the same load on a shared
// machine. A pass alone is one drawn without the ghost less the ghost's step: the share is (pass with -
// pass alone) / pass with, each a plain mean (leaving long passes out would leave real work of the
// game out of the frame), the median of five plays. The page is served cross-origin isolated, where
// the browser's clock keeps microseconds (else it rounds to a tenth of a millisecond). The raster work
// of the GPU's process is in neither. As a check, each play is paired with one in a second browser
// that keeps no run, and the share against those plays with no ghost at all is printed too. Prints
// "... ratio: R" lines (R = share / 0.10; at or under 1 the budget is met) that bench/run.sh keeps
// with the other figures.
// Usage: node bench/web_ghost.js [stage ...]   (after tools/web-build.sh; default Lv1)
'use strict';
const h = require('../tests/web/harness.js');

const BUDGET = 0.10;
const PLAYS = 5;
const SKIP = 30;    // the stage's first frames: its start, the ghost's loading
const FRAMES = 600; // ten seconds at 60 frames a second
const date = '2026-03-15';

/// The bot wins `stage` on the page's address, fast: its run becomes the stage's best, kept and synced.
async function keepBestRun(context, url, stage) {
  const page = await context.newPage();
  try {
    await h.open(page, `${url}?date=${date}&scene=${stage}&bot&fixed-step&fast-forward&mute`);
    await h.until(page, () => window.ringdive.scene() === 'Score', undefined, 600000);
    // The run is written as the results screen comes up; the storage syncs it soon after.
    await h.until(page, () => !Module.ringdiveStorage.waiting && Module.ringdiveStorage.seq > 0);
    await page.waitForTimeout(1500);
  } finally {
    await page.close();
  }
}

/// The bot plays `stage` frame by frame on the page's address, raced by its best run (or, not `raced`,
/// in a browser that keeps none): the mean milliseconds of a pass drawn with the ghost, of one drawn
/// without it, of the ghost's step, and of every pass.
async function play(context, url, stage, raced = true) {
  const page = await context.newPage();
  try {
    await page.addInitScript(() => {
      window.passTimes = [];
      let began = 0, drawn = true, seed = 0x9e3779b9;
      const hook = () => {
        if (!window.Module || window.Module.preMainLoop) return;
        window.Module.preMainLoop = () => {
          // With the ghost or without it by a coin's toss, not in turn: work the page or the game does
          // every other pass would otherwise fall in one half only.
          seed ^= seed << 13; seed ^= seed >>> 17; seed ^= seed << 5;
          drawn = (seed & 1) === 1;
          window.Module._ringdive_draw_ghost(drawn ? 1 : 0);
          began = performance.now();
        };
        window.Module.postMainLoop = () => {
          const ms = performance.now() - began;
          window.passTimes.push([window.ringdive.scene(), drawn, ms, window.Module._ringdive_ghost_ms()]);
        };
      };
      const timer = setInterval(() => { hook(); if (window.Module && window.Module.preMainLoop) clearInterval(timer); }, 1);
    });
    await h.open(page, `${url}?date=${date}&scene=${stage}&bot&fixed-step&mute`);
    await h.until(page, ([s, n]) => window.passTimes.filter((p) => p[0] === s).length >= n, [stage, SKIP + FRAMES], 600000);
    if ((await page.evaluate(() => Module._ringdive_ghost())) !== (raced ? 1 : 0))
      throw new Error(`${stage}: ${raced ? 'no ghost raced' : 'a ghost raced in a browser with no run kept'}`);
    const used = (await page.evaluate((s) => window.passTimes.filter((p) => p[0] === s), stage)).slice(SKIP, SKIP + FRAMES);
    const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;
    return {
      with: mean(used.filter((p) => p[1]).map((p) => p[2])),
      without: mean(used.filter((p) => !p[1]).map((p) => p[2])),
      step: mean(used.map((p) => p[3])),
      all: mean(used.map((p) => p[2])),
    };
  } finally {
    await page.close();
  }
}

async function main(stages) {
  const server = await h.serve(undefined, { isolated: true });
  const { context, close } = await h.launch();
  // A second browser that never keeps a run: the same plays with no ghost at all, a check on the
  // estimate above from other plays (noisier, since two plays differ more than two halves of one).
  const bare = await h.launch();
  try {
    for (const stage of stages) {
      await keepBestRun(context, server.url, stage);
      const plays = [], unraced = [];
      for (let i = 0; i < PLAYS; ++i) {
        const p = await play(context, server.url, stage);
        p.share = Math.max(0, (p.with - (p.without - p.step)) / p.with);
        plays.push(p);
        const n = await play(bare.context, server.url, stage, false);
        unraced.push((p.with - n.all) / p.with);
      }
      unraced.sort((a, b) => a - b);
      plays.sort((a, b) => a.share - b.share);
      const m = plays[Math.floor(plays.length / 2)];
      console.log(`${stage}: web stage frame (the page's game pass) ${m.with.toFixed(3)} ms with the ghost, ` +
                  `${(m.without - m.step).toFixed(3)} ms alone (its step ${m.step.toFixed(3)} ms): ghost share ` +
                  `${(m.share * 100).toFixed(1)} % (budget ${BUDGET * 100} %; plays ` +
                  `${plays.map((p) => (p.share * 100).toFixed(1)).join(', ')} %)`);
      const check = unraced[Math.floor(unraced.length / 2)];
      console.log(`${stage}: against plays with no ghost at all: ${(check * 100).toFixed(1)} % ` +
                  `(plays ${unraced.map((u) => (u * 100).toFixed(1)).join(', ')} %)`);
      console.log(`${stage} web ghost share ratio: ${(m.share / BUDGET).toFixed(3)}`);
    }
  } finally {
    await bare.close();
    await close();
    await server.close();
  }
}

main(process.argv.length > 2 ? process.argv.slice(2) : ['Lv1']).catch((e) => {
  console.error(`web_ghost: ${e.message}`);
  process.exit(1);
});
