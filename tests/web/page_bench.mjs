// What a step of the step screen costs in the page, with the lists panel
// open and closed, on 32 767 points: from the key to the frame after the
// page has shown the step (the program's work, its texts handed out, the
// page's panels built and laid out). On the desktop's CPU and on one
// throttled 4x through CDP, as a phone's. A benchmark, not a test: it prints
// medians and the ratio open / closed, and its exit status says whether the
// ratio is at most LIMIT (2).
//
//   node page_bench.mjs WEB_DIR [--points N] [--steps N] [--limit R]
import path from 'node:path';
import { openBrowser, until } from './page_harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const POINTS = option('--points', 32767);
const STEPS = option('--steps', 15);
const LIMIT = option('--limit', 2);
const { browser, url, close } = await openBrowser(args[0] ? path.resolve(args[0]) : '');

// Random points in a cube, the same every run.
function pointsText(n) {
  let seed = 12345;
  const next = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) % 100000;
  const lines = [];
  for (let i = 0; i < n; i += 1) lines.push(`${next()} ${next()} ${next()}`);
  return lines.join('\n') + '\n';
}

// The median time of `steps` steps forwards, in ms, with the lists shown or
// not; with untilLists, up to the frame after the lists of the step are
// shown (the page asks for them once a step stays).
async function stepCost(page, listsOpen, steps, untilLists = false) {
  await page.evaluate((open) => {
    const box = document.getElementById('lists-shown');
    if (box.checked !== open) box.click();
  }, listsOpen);
  await page.waitForTimeout(500);
  return page.evaluate(async ([steps, untilLists]) => {
    const w = window.Module.hulldemoWeb;
    const times = [];
    const frame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    for (let i = 0; i < steps; i += 1) {
      const before = w.published.step;
      const t0 = performance.now();
      const shown = new Promise((resolve) => {
        const on = (e) => {
          if (untilLists ? e.detail === 'lists' : e.detail === 'step' && w.published.step !== before) {
            window.removeEventListener('hulldemo-publish', on);
            resolve();
          }
        };
        window.addEventListener('hulldemo-publish', on);
      });
      w.pressKey('ArrowRight');
      await shown;
      await frame();
      times.push(performance.now() - t0);
    }
    times.sort((a, b) => a - b);
    return times[Math.floor(times.length / 2)];
  }, [steps, untilLists]);
}

let within = true;
try {
  for (const throttle of [1, 4]) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.goto(url);
    await page.evaluate((text) => sessionStorage.setItem('hulldemo-points', JSON.stringify({ name: 'cloud.txt', text })),
      pointsText(POINTS));
    await page.goto(`${url}?steps=1&points=1`);
    if (!(await until(() => page.evaluate(() => /\t/.test(window.Module?.hulldemoWeb?.published?.step || '')), 120000))) {
      throw new Error('the step screen did not show');
    }
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    // Alternately, so that a step's cost as the hull grows weighs on both.
    const open = [], closed = [], lists = [];
    for (let round = 0; round < 3; round += 1) {
      open.push(await stepCost(page, true, STEPS));
      closed.push(await stepCost(page, false, STEPS));
      lists.push(await stepCost(page, true, 3, true));
    }
    const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
    const ratio = median(open) / median(closed);
    within = within && ratio <= LIMIT;
    console.log(`${POINTS} points, CPU ${throttle}x: a step with the lists open ${median(open).toFixed(1)} ms, ` +
      `closed ${median(closed).toFixed(1)} ms, ratio ${ratio.toFixed(2)} (open ${open.map((t) => t.toFixed(1)).join(' ')}; ` +
      `closed ${closed.map((t) => t.toFixed(1)).join(' ')}); a step and then its lists ${median(lists).toFixed(1)} ms`);
    await context.close();
  }
} finally {
  await close();
}
console.log(within ? `within ${LIMIT}x` : `over ${LIMIT}x`);
process.exit(within ? 0 : 1);
