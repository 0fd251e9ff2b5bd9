// Browser test of the web build: serves the built page folder on 127.0.0.1,
// drives the system's Chromium through one use of the program and checks the
// canvas pixels and the page's end state.
//
//   node page_test.mjs WEB_DIR [--screenshots DIR]
//
// Exit status 0 on success, 1 on a failed check, 77 when the page folder or
// the browser is missing (reported as skipped).
import fs from 'node:fs';
import path from 'node:path';
import { canvasPoint, clickAt, count, moveTo, openBrowser, region, until } from './page_harness.mjs';

const args = process.argv.slice(2);
const webDir = path.resolve(args[0] || '');
const shotIndex = args.indexOf('--screenshots');
const shotDir = shotIndex >= 0 ? path.resolve(args[shotIndex + 1]) : null;

const { browser, url, close } = await openBrowser(args[0] ? webDir : '');

// --- Checks ---------------------------------------------------------------
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

const VGA = {
  black: [0, 0, 0], yellow: [0xff, 0xff, 0x55], cyan: [0x55, 0xff, 0xff],
  darkGrey: [0x55, 0x55, 0x55], white: [0xff, 0xff, 0xff], lightRed: [0xff, 0x55, 0x55],
  cyan3: [0x00, 0xaa, 0xaa], blue: [0x00, 0x00, 0xaa], lightMagenta: [0xff, 0x55, 0xff],
};

async function shot(page, name) {
  if (shotDir) {
    fs.mkdirSync(shotDir, { recursive: true });
    await page.screenshot({ path: path.join(shotDir, name) });
  }
}

// A short signature of a canvas rectangle's pixels, to tell two pictures apart.
async function signature(page, x1, y1, x2, y2) {
  return page.evaluate(([x1, y1, x2, y2]) => {
    const d = document.getElementById('screen').getContext('2d')
      .getImageData(x1, y1, x2 - x1 + 1, y2 - y1 + 1).data;
    let h = 2166136261;
    for (let i = 0; i < d.length; i += 4) h = Math.imul(h ^ (d[i] << 16 | d[i + 1] << 8 | d[i + 2]), 16777619);
    return (h >>> 0).toString(16);
  }, [x1, y1, x2, y2]);
}
const BANNER = [10, 20, 620, 70];
// The drawing of the cube's first step, as Right shows it with the mouse.
let firstStep = null;
const DRAWING = [215, 85, 639, 479];
const PROMPT = [10, 220, 620, 270];

// The step screen's picture, between its words and its legend.
const STEP_PICTURE = [215, 119, 639, 455];
const stepPicture = (page) => region(page, ...STEP_PICTURE);
const pictureSignature = (page) => signature(page, ...STEP_PICTURE);
const changes = (page, before) => until(async () => (await pictureSignature(page)) !== before, 5000);

// How long a page control takes to change the step picture, measured in the
// page itself (no round trips to the test): for each trial, from the
// control's event to the first changed picture the page can see. A slider
// jump alternates between two steps; a pointed lists row alternates with
// none. Sorted milliseconds (Infinity for a trial that saw no change in 3 s).
async function controlDelays(page, control, trials) {
  return page.evaluate(async ([control, trials, rect]) => {
    const g = document.getElementById('screen').getContext('2d');
    const sig = () => {
      const d = g.getImageData(rect[0], rect[1], rect[2] - rect[0] + 1, rect[3] - rect[1] + 1).data;
      let h = 2166136261;
      for (let i = 0; i < d.length; i += 4) h = Math.imul(h ^ (d[i] << 16 | d[i + 1] << 8 | d[i + 2]), 16777619);
      return h >>> 0;
    };
    const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    const slider = document.getElementById('step-slider');
    const panel = document.getElementById('lists-panel');
    const times = [];
    for (let t = 0; t < trials; t += 1) {
      const before = sig();
      const start = performance.now();
      if (control === 'slider') {
        slider.value = String(t % 2 ? 6 : 3);
        slider.dispatchEvent(new Event('input'));
      } else if (t % 2 === 0) {
        // The test's pointer has been left on a row: first it goes.
        panel.dispatchEvent(new MouseEvent('mouseleave'));
      } else {
        panel.querySelector('div[data-list="2"]').dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));
      }
      let ms = Infinity;
      while (performance.now() - start < 3000) {
        await pause(0);
        if (sig() !== before) { ms = performance.now() - start; break; }
      }
      times.push(ms);
      await pause(300);  // the program waits again before the next trial
    }
    return times.sort((a, b) => a - b);
  }, [control, trials, STEP_PICTURE]);
}

// A page control is input like a click: the canvas changes within 100 ms.
// The median of seven trials; on a loaded machine one more round may be
// needed, and the round is reported either way.
async function controlsServedAtOnce(page) {
  for (const control of ['slider', 'lists row']) {
    let times = [];
    for (let round = 0; round < 2; round += 1) {
      times = await controlDelays(page, control, 7);
      if (times[3] < 100) break;
    }
    check(times[3] < 100, `a ${control} changes the canvas within 100 ms (median ${times[3].toFixed(0)} ms, ` +
      `all ${times.map((t) => t.toFixed(0)).join(' ')})`);
  }
}

// The step screen's page controls with the mouse: a drag and the wheel
// on the picture, the slider, the speed, the lists and a row pointed at.
async function stepControls(page) {
  let before = await pictureSignature(page);
  await moveTo(page, 390, 300);
  await page.mouse.down();
  for (const x of [400, 420, 440, 460]) await moveTo(page, x, 290);
  await page.mouse.up();
  check(await changes(page, before), 'a drag in the picture turns it');
  before = await pictureSignature(page);
  await page.mouse.wheel(0, -100);
  check(await changes(page, before), 'the wheel zooms the picture');

  const info = () => page.locator('#step-info').innerText();
  check(await until(async () => /^Step 2 of 11\./.test(await info()), 5000), `the page says which step (${await info()})`);
  before = await pictureSignature(page);
  await page.locator('#step-slider').evaluate((s) => { s.value = '7'; s.dispatchEvent(new Event('input')); });
  check(await until(async () => /^Step 8 of 11\./.test(await info()), 5000) && await changes(page, before),
    `the slider jumps to a step (${await info()})`);
  // A burst of slider moves: the last value wins, picture and thumb.
  await page.locator('#step-slider').evaluate((s) => {
    for (const v of [1, 9, 2, 8, 3, 10, 4, 0, 6, 5, 7]) { s.value = String(v); s.dispatchEvent(new Event('input')); }
  });
  const settled = async () => /^Step 8 of 11\./.test(await info()) &&
    (await page.locator('#step-slider').inputValue()) === '7';
  check(await until(settled, 5000), `the slider's last value wins (${await info()})`);
  await page.waitForTimeout(300);
  check(await settled(), `and stays (${await info()}, thumb ${await page.locator('#step-slider').inputValue()})`);
  // The code panel lights the line the step lights, its reason beside.
  const lit = () => page.evaluate(() => {
    const rows = [...document.querySelectorAll('#code-panel div')];
    const why = window.Module.hulldemoWeb.published.why || '';
    return { at: rows.findIndex((r) => r.className === 'lit') + 1, line: Number(why.split('\t')[0]),
      rows: rows.length, words: document.getElementById('step-why').innerText };
  });
  check(await until(async () => { const l = await lit(); return l.rows >= 10 && l.line > 0 && l.at === l.line; }, 5000) &&
    (await lit()).words.length > 20, `the code panel lights the step's line (${JSON.stringify(await lit())})`);
  await page.click('#step-controls button[data-key="f"]');
  check(await until(async () => /Play 0\.3 s/.test(await info()), 5000), `Faster: 0.3 s a step (${await info()})`);

  // Step 8 is where vertex 7 sees two faces: the lists before its cone,
  // the cube's hull of 8 faces so far.
  const rows = page.locator('#lists-panel div[data-list="2"]');
  check(await until(async () => (await rows.count()) === 8, 5000),
    `the lists panel shows the faces of the step (${await rows.count()})`);
  // Vertex rows: position, vnum x y z onhull mark duplicate.
  const vertexRow = await page.locator('#lists-panel div[data-list="0"]').first().innerText();
  const vertexHead = await page.locator('#lists-panel .head').first().innerText();
  check(/duplicate/.test(vertexHead) && /^\d+: (\S+ ){6}\S+/.test(vertexRow),
    `the vertices show their duplicate (${vertexHead} / ${vertexRow})`);
  await shot(page, '7-steps.png');
  const plain = count(await stepPicture(page), VGA.white);
  await rows.nth(0).hover();
  check(await until(async () => count(await stepPicture(page), VGA.white) > plain + 20, 5000),
    'pointing at a face in the lists highlights it in the picture');
  await controlsServedAtOnce(page);
  check(await page.evaluate(() => {
    const c = document.getElementById('work-plot');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    for (let i = 0; i < d.length; i += 4) if (d[i] === 255 && d[i + 1] === 0x55 && d[i + 2] === 0x55) return true;
    return false;
  }), 'the work plot draws the faces made so far');
}

// The step screen by touch: a one-finger drag turns the picture, two
// fingers spreading zoom it.
// ?delaunay on a desktop and a phone: the chooser's example, both panels
// stepping by the page's own controls, the triangulation at the end and the
// Voronoi diagram from its button.
async function delaunaySession(browser) {
  for (const [width, height, phone] of [[1366, 768, false], [390, 844, true]]) {
    const c = await browser.newContext({ viewport: { width, height }, hasTouch: phone, isMobile: phone });
    const p = await c.newPage();
    const where = `?delaunay ${width}x${height}`;
    await p.goto(`${url}?delaunay&algorithm=quickhull`);
    check(await until(() => p.evaluate(() => window.hulldemoPage?.state === 'running'), 20000) &&
      await p.evaluate(() => window.hulldemoPage.arguments.join(' ')) === '--delaunay --algorithm quickhull',
    `${where}: the page passes --delaunay --algorithm quickhull`);
    await until(async () => count(await region(p, 10, 20, 620, 70), VGA.yellow) > 10000, 10000);
    await clickAt(p, 150, 45);
    const lift = () => region(p, 216, 119, 426, 453), plane = () => region(p, 428, 119, 639, 453);
    check(await until(async () => (await lift()).nonBlack > 20 && (await plane()).nonBlack > 20, 15000),
      `${where}: both panels show the first step`);
    const first = [await signature(p, 216, 119, 426, 453), await signature(p, 428, 119, 639, 453)];
    await p.click('#delaunay-controls button[data-key="ArrowRight"]');
    await p.click('#delaunay-controls button[data-key="ArrowRight"]');
    check(await until(async () => await signature(p, 216, 119, 426, 453) !== first[0] &&
      await signature(p, 428, 119, 639, 453) !== first[1], 5000), `${where}: Next steps both panels`);
    await p.click('#delaunay-controls button[data-key="End"]');
    check(await until(async () => count(await plane(), VGA.cyan3) > 200, 5000),
      `${where}: End shows the triangulation`);
    await p.click('#delaunay-controls button[data-key="v"]');
    check(await until(async () => count(await plane(), VGA.lightMagenta) > 50, 5000),
      `${where}: the Voronoi button draws the diagram`);
    await c.close();
  }
}

async function stepTouch(browser) {
  // With its controls the step-by-step page still fits each window.
  for (const [width, height] of [[1366, 768], [390, 844], [844, 390]]) {
    const c = await browser.newContext({ viewport: { width, height } });
    const p = await c.newPage();
    await p.goto(url + '?steps=1');
    await until(() => p.evaluate(() => window.hulldemoPage?.state === 'running'), 20000);
    const fit = await p.evaluate(() => ({
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
      canvas: document.getElementById('screen').getBoundingClientRect().width,
    }));
    // Taller than wide the page may scroll down, never sideways.
    check(fit.scroll[0] <= width && (width < height || fit.scroll[1] <= height) && fit.canvas >= 300,
      `steps ${width}x${height}: the page fits (content ${fit.scroll.join('x')}, canvas ${Math.round(fit.canvas)} px)`);
    // Each step control can be brought into view (the controls column may
    // scroll) and is then on the screen, not clipped: the point at its
    // centre is the control itself.
    const reach = await p.evaluate(([width, height]) => ['#step-slider', '#step-controls button[data-key="f"]',
      '#step-controls button[data-key="d"]', '#lists-shown', '#lists-panel'].map((sel) => {
      const e = document.querySelector(sel);
      e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const r = e.getBoundingClientRect();
      const x = (r.left + r.right) / 2, y = (r.top + Math.min(r.bottom, r.top + 20)) / 2;
      const at = document.elementFromPoint(x, y);
      const ok = r.left >= 0 && r.right <= width && r.top >= 0 && r.top < height && at !== null && e.contains(at);
      return ok ? '' : `${sel} at ${[r.left, r.top, r.right, r.bottom].map(Math.round).join(',')}`;
    }).filter(Boolean), [width, height]);
    check(reach.length === 0, `steps ${width}x${height}: every step control can be reached (${reach.join('; ')})`);
    await c.close();
  }

  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(url + '?steps=1');
  await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000);
  await until(async () => count(await region(page, 10, 20, 620, 70), VGA.yellow) > 10000, 10000);
  const cdp = await context.newCDPSession(page);
  const touch = async (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: await Promise.all(points.map(async ([x, y], id) => {
      const [px, py] = await canvasPoint(page, x, y);
      return { x: px, y: py, id };
    })),
  });
  await touch('touchStart', [[150, 45]]);
  await touch('touchEnd', []);
  await page.waitForTimeout(400);
  await touch('touchStart', [[400, 300]]);
  await touch('touchEnd', []);
  check(await until(async () => count(await stepPicture(page), VGA.cyan3) > 20, 15000), 'touch: the step screen shows');
  let before = await pictureSignature(page);
  await touch('touchStart', [[380, 300]]);
  for (const x of [390, 400, 420, 440]) await touch('touchMove', [[x, 280]]);
  await touch('touchEnd', []);
  check(await changes(page, before), 'touch: a one-finger drag turns the picture');
  before = await pictureSignature(page);
  await touch('touchStart', [[400, 280], [440, 280]]);
  for (const d of [30, 50, 80, 120]) await touch('touchMove', [[420 - d, 280], [420 + d, 280]]);
  await touch('touchEnd', []);
  check(await changes(page, before), 'touch: two fingers spreading zoom the picture');
  await context.close();
}

// The page fits each window without scrolling: the text, the whole canvas,
// the key pad and the points controls in view, the canvas at a usable size,
// keys big enough to tap.
async function checkFits(browser) {
  const windows = [
    { width: 1366, height: 768, touch: false },
    { width: 390, height: 844, touch: true },
    { width: 844, height: 390, touch: true },
  ];
  for (const w of windows) {
    const context = await browser.newContext({
      viewport: { width: w.width, height: w.height }, hasTouch: w.touch, isMobile: w.touch,
    });
    const page = await context.newPage();
    await page.goto(url);
    await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000);
    const fit = await page.evaluate((w) => {
      const box = (el) => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
      const keys = [...document.querySelectorAll('#keypad button')].map((b) => b.getBoundingClientRect());
      return {
        scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
        view: [innerWidth, innerHeight],
        parts: ['#about', '#screen', '#points-controls', '#status'].concat(w.touch ? [] : ['#keypad'])
          .map((q) => box(document.querySelector(q))),
        canvasWidth: document.getElementById('screen').getBoundingClientRect().width,
        smallestKey: Math.min(...keys.map((k) => Math.min(k.width, k.height))),
        keyCount: keys.length,
        text: document.getElementById('about').textContent.replace(/\s+/g, ' '),
      };
    }, w);
    const inside = fit.parts.every(([l, t, r, b]) => l >= 0 && t >= 0 && r <= fit.view[0] + 0.5 && b <= fit.view[1] + 0.5);
    check(fit.scroll[0] <= fit.view[0] && fit.scroll[1] <= fit.view[1] && inside,
      `${w.width}x${w.height}: the page fits without scrolling (content ${fit.scroll.join('x')}, parts ${JSON.stringify(fit.parts.map((p) => p.map(Math.round)))})`);
    // On a touch screen the key pad waits for the prompt (touchSession).
    check(fit.canvasWidth >= 300 && (w.touch ? fit.smallestKey === 0 : fit.smallestKey >= 36) && fit.keyCount === 13,
      `${w.width}x${w.height}: canvas ${Math.round(fit.canvasWidth)} px wide, 13 keys ${w.touch ? 'hidden until asked for' : 'of at least 36 px'} (${fit.keyCount}, ${Math.round(fit.smallestKey)} px)`);
    check(/tap/.test(fit.text) && /off the button/.test(fit.text) && /key pad/.test(fit.text),
      `${w.width}x${w.height}: the text says how to use the page by touch`);
    await context.close();
  }
}

// A whole use by touch alone on a phone: taps on the canvas, keys from the
// key pad.
async function touchSession(browser) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000),
    'touch: the page starts on a phone');
  await until(async () => count(await region(page, 10, 20, 620, 70), VGA.yellow) > 10000, 10000);
  const tap = async (x, y, settle = 400) => {
    const [px, py] = await canvasPoint(page, x, y);
    await page.touchscreen.tap(px, py);
    await page.waitForTimeout(settle);
  };
  const key = async (name) => {
    await page.locator(`#keypad button:text-is("${name}")`).tap();
    await page.waitForTimeout(150);
  };

  // The key pad shows once the program asks for a number, keys of at least
  // 44 px; every key types what it shows: the digits their own characters,
  // the erase key Backspace (8), Enter 13, "Any key" a space (the keys are
  // caught before the program, which still waits for its number).
  check(!(await page.locator('#keypad').isVisible()), 'touch: no key pad while no key is awaited');
  await tap(450, 45);
  check(await until(async () => count(await region(page, ...PROMPT), VGA.cyan) > 10000, 5000),
    'touch: a tap on "Random: n vertex" asks for the number of points');
  check(await until(() => page.locator('#keypad').isVisible(), 5000) &&
    await page.evaluate(() => Math.min(...[...document.querySelectorAll('#keypad button')]
      .map((b) => b.getBoundingClientRect().height))) >= 44,
  'touch: the key pad shows for the number, its keys 44 px tall');
  const shows = { 0: 48, 1: 49, 2: 50, 3: 51, 4: 52, 5: 53, 6: 54, 7: 55, 8: 56, 9: 57,
    '\u232b': 8, Enter: 13, 'Any key': 32 };
  await page.evaluate(() => {
    const web = window.Module.hulldemoWeb;
    web.typedKeys = [];
    web.programQueue = web.queue;
    web.queue = (e) => web.typedKeys.push(e);
  });
  const pad = page.locator('#keypad button');
  const sent = [];
  for (let i = 0; i < await pad.count(); i += 1) {
    const label = await pad.nth(i).innerText();
    const before = await page.evaluate(() => window.Module.hulldemoWeb.typedKeys.length);
    await pad.nth(i).tap();
    const typed = await page.evaluate((n) => window.Module.hulldemoWeb.typedKeys.slice(n), before);
    sent.push([label, typed.map((e) => e.slice(0, 2).join(':')).join(' ')]);
  }
  await page.evaluate(() => {
    const web = window.Module.hulldemoWeb;
    web.queue = web.programQueue;
  });
  const wrong = sent.filter(([label, typed]) => typed !== `3:${shows[label]}`);
  check(sent.length === 13 && wrong.length === 0,
    `touch: every key of the pad types what it shows (${JSON.stringify(wrong)})`);

  // 30 random points: the prompt takes its digits and Enter from the key pad,
  // a tap off the button goes on.
  const prompt = await signature(page, ...PROMPT);
  await key('3');
  await key('0');
  check(await signature(page, ...PROMPT) !== prompt, 'touch: key pad digits are echoed in the prompt');
  await page.locator('#keypad button[aria-label="Backspace"]').tap();
  await page.waitForTimeout(150);
  await key('0');
  await key('Enter');
  check(await until(async () => count(await region(page, ...PROMPT), VGA.cyan) < 2000 &&
    (await region(page, ...DRAWING)).nonBlack > 100, 15000),
  'touch: the prompt gives way to the hull of the typed points, with no tap off the button');
  check(await until(async () => !(await page.locator('#keypad').isVisible()), 5000),
    'touch: the key pad goes with the prompt');

  // Ten taps on the projections, each a jump from the button before: every
  // one acts, writing that projection's banner.
  const rows = [175, 240, 305, 365];
  const seen = new Map();
  let acted = 0;
  let before = await signature(page, ...BANNER);
  for (let n = 0; n < 10; n += 1) {
    const row = rows[n % 4];
    await tap(105, row, 500);
    const after = await signature(page, ...BANNER);
    const ok = after !== before && (seen.has(row) ? seen.get(row) === after : ![...seen.values()].includes(after));
    if (ok) acted += 1;
    seen.set(row, after);
    before = after;
  }
  check(acted === 10, `touch: taps on menu buttons act, ${acted} of 10`);

  // A tap beside the menu only moves the pointer; then a tap on Rotation
  // opens the rotation menu and does nothing more: its first button, in the
  // same place, does not turn the hull.
  await tap(400, 300);
  const menu = await signature(page, 0, 100, 210, 460);
  const view = [await signature(page, ...BANNER), await signature(page, ...DRAWING)];
  await tap(105, 125, 800);
  check(await signature(page, 0, 100, 210, 460) !== menu, 'touch: a tap opens the rotation menu');
  check(JSON.stringify([await signature(page, ...BANNER), await signature(page, ...DRAWING)]) === JSON.stringify(view),
    'touch: after a tap beside the menu, the tap on Rotation does not also turn the hull');
  await tap(105, 365, 300);
  const spin0 = await signature(page, ...DRAWING);
  await page.waitForTimeout(2300);
  check(await signature(page, ...DRAWING) !== spin0, 'touch: the spin turns the hull');
  await key('Any key');
  await page.waitForTimeout(1500);
  const stopped = await signature(page, ...DRAWING);
  await page.waitForTimeout(2200);
  check(await signature(page, ...DRAWING) === stopped, 'touch: "Any key" stops the spin');

  // BACK and EXIT in the same place, one tap each, and the farewell ended
  // from the key pad.
  await tap(105, 430, 800);
  await tap(105, 430, 300);
  check(await until(async () => count(await region(page, 150, 298, 535, 330), VGA.yellow) > 5000, 25000),
    'touch: EXIT reaches the farewell');
  await page.waitForTimeout(9000);
  await key('Any key');
  check(await until(() => page.evaluate(() => window.hulldemoPage.state === 'ended'), 15000)
    && await page.evaluate(() => window.hulldemoPage.exitStatus) === 0,
    'touch: "Any key" ends the farewell and the program, status 0');
  await shot(page, '7-touch-ended.png');
  check(errors.length === 0, `touch: no page errors ${errors.join('; ')}`);

  // The step screen by touch: the cube, with no tap off its button; a tap
  // beside the menu, then one on "Next step", shows exactly the first step.
  await page.goto(`${url}?steps=1`);
  await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000);
  await until(async () => count(await region(page, 10, 20, 620, 70), VGA.yellow) > 10000, 10000);
  await tap(150, 45);
  check(await until(async () => count(await stepPicture(page), VGA.cyan3) > 20, 15000),
    'touch: the step screen starts after a tap on the cube');
  await tap(400, 300);
  await tap(105, 125, 800);
  check(await signature(page, ...DRAWING) === firstStep, 'touch: "Next step" after a tap beside it goes one step');
  await context.close();
}

try {
  const page = await browser.newPage({ viewport: { width: 1100, height: 900 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
  page.on('request', (r) => {
    if (!r.url().startsWith(url)) errors.push(`outside request: ${r.url()}`);
  });

  await page.goto(url);
  check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000),
    'the page loads and starts the program');
  check(await until(async () => count(await region(page, 10, 20, 620, 70), VGA.yellow) > 10000, 10000),
    'the chooser shows the yellow title strip');
  await shot(page, '1-chooser.png');

  // Choose the cube, then leave the button: the chooser ends and the first
  // view is drawn.
  await clickAt(page, 150, 45);
  await moveTo(page, 400, 300);
  const drawing = () => region(page, 215, 85, 639, 479);
  check(await until(async () => (await drawing()).nonBlack > 50, 15000),
    'wireframe pixels appear in the drawing area');
  await page.waitForTimeout(500);
  const banner = await region(page, 10, 20, 620, 70);
  const bannerOther = banner.nonBlack - count(banner, VGA.yellow);
  check(count(banner, VGA.yellow) > 20000, `the banner strip is yellow (${count(banner, VGA.yellow)} px)`);
  check(bannerOther > 300, `the banner carries text (${bannerOther} px not yellow)`);
  const first = await drawing();
  check(first.nonBlack > 100, `the first view has wireframe pixels (${first.nonBlack})`);
  await shot(page, '2-first-view.png');

  // The main menu waits with nothing happening: the page must leave the
  // processor almost idle (the main thread's busy time over a few seconds).
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const t0 = Date.now(), b0 = await busy();
  await page.waitForTimeout(3000);
  const idleShare = (await busy() - b0) / ((Date.now() - t0) / 1000);
  check(await page.evaluate(() => document.getElementById('screen').style.cursor) === 'default',
    'the pointer shows while the menu waits');
  check(idleShare < 0.2, `an idle menu keeps the page's main thread mostly idle (${(100 * idleShare).toFixed(1)}% busy)`);

  // The row the two top buttons share goes to the upper one when the
  // pointer comes to it from off the menu, wherever the waiting menu's pass
  // stands when it comes.
  const upperLit = async () => count(await region(page, 2, 102, 208, 130), VGA.blue) > 2000 &&
    count(await region(page, 2, 170, 208, 198), VGA.yellow) > 2000;
  let upper = 0;
  for (let n = 0; n < 12; n += 1) {
    await moveTo(page, 400, 300);
    await page.waitForTimeout(200 + 100 * (n % 3));
    // One jump: a path there would cross the lower button first.
    await page.mouse.move(...await canvasPoint(page, 105, 150));
    await page.waitForTimeout(300);
    if (await upperLit()) upper += 1;
  }
  check(upper === 12, `row 150 goes to the upper button: ${upper} of 12`);
  await moveTo(page, 400, 300);

  // Projection on OXY: move in, click, move out.
  await clickAt(page, 105, 175);
  await moveTo(page, 400, 120);
  await page.waitForTimeout(600);
  const inside = await region(page, 419, 219, 469, 269);
  const oxy = await drawing();
  check(inside.nonBlack > 100, `the projection on OXY draws the cube in 419..469 x 219..269 (${inside.nonBlack} px)`);
  check(oxy.nonBlack === inside.nonBlack,
    `nothing else in the drawing area (box ${oxy.box.join(',')}, ${oxy.nonBlack - inside.nonBlack} px outside)`);
  await shot(page, '3-oxy.png');

  // EXIT, the farewell typing, a key: the page shows that the program ended.
  await clickAt(page, 105, 430);
  await moveTo(page, 400, 120);
  check(await until(async () => count(await region(page, 150, 63, 535, 95), VGA.yellow) > 5000, 10000),
    'the farewell screen starts');
  await shot(page, '4-farewell.png');
  check(await page.evaluate(() => document.getElementById('screen').style.cursor) === 'none',
    'the pointer is hidden on the farewell screen');
  await page.waitForTimeout(3000);
  check(await page.evaluate(() => window.hulldemoPage.state) === 'running',
    'the program waits while the farewell is typed');
  check(await until(async () => count(await region(page, 150, 298, 535, 330), VGA.yellow) > 5000, 20000),
    'the second farewell line is typed');
  await page.waitForTimeout(9000);
  await page.keyboard.press('Space');
  check(await until(() => page.evaluate(() => window.hulldemoPage.state === 'ended'), 15000),
    'a key ends the program');
  const end = await page.evaluate(() => ({
    status: window.hulldemoPage.exitStatus,
    text: document.getElementById('text-screen').innerText,
    canvasShown: getComputedStyle(document.getElementById('screen')).display !== 'none',
  }));
  const audio = await page.evaluate(() => {
    const web = window.Module.hulldemoWeb;
    return { state: web.audio && web.audio.state, tones: web.tones };
  });
  check(audio.state === 'running' && audio.tones[500] >= 1 && audio.tones[5500] >= 20,
    `the farewell sounds its tones through Web Audio (${JSON.stringify(audio)})`);
  check(end.status === 0, `normal end with status 0 (${end.status})`);
  check(/has ended/.test(end.text) && /Reload/.test(end.text) && !end.canvasShown,
    'the page says the program ended and how to start again');
  await shot(page, '5-ended.png');

  // A reload starts again; two random points end the program with its
  // message, which the page shows with the exit status.
  await page.reload();
  check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000),
    'a reload starts the program again');
  await until(async () => count(await region(page, 10, 20, 620, 70), VGA.yellow) > 10000, 10000);
  await clickAt(page, 450, 45);
  // The program takes the keys it reads from the browser while it runs,
  // at its screen; the browser's own keys stay the browser's.
  const keyDown = (key, at = '#screen') => page.evaluate(([key, at]) => {
    const e = new KeyboardEvent('keydown', { key, cancelable: true, bubbles: true });
    document.querySelector(at).dispatchEvent(e);
    return e.defaultPrevented;
  }, [key, at]);
  check(!(await keyDown('3', '#load-points')), 'a key at another control is not the program\'s');
  check(!(await keyDown('Tab')) && !(await keyDown('F5')), 'Tab and F5 at the screen are the browser\'s');
  check(await keyDown('2'), 'a key for the program is kept from the browser');
  await page.keyboard.press('Enter');
  await moveTo(page, 400, 300);
  check(await until(() => page.evaluate(() => window.hulldemoPage.state === 'ended'), 15000),
    'a degenerate point set ends the program');
  const fatal = await page.evaluate(() => ({
    status: window.hulldemoPage.exitStatus,
    text: document.getElementById('text-screen').innerText,
  }));
  check(fatal.status === 1 && /Collinear/.test(fatal.text) && /has ended/.test(fatal.text),
    `the page shows the message and the exit status (${fatal.status}: ${JSON.stringify(fatal.text)})`);
  await shot(page, '6-fatal.png');
  check(!(await keyDown('Tab')) && !(await keyDown('F5')), 'after the end, keys are the browser\'s again');

  // A set kind from the address: the select shows it and the program takes it.
  await page.goto(`${url}?set=sphere`);
  check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000),
    'the page starts with ?set=sphere');
  const kind = await page.evaluate(() => ({
    select: document.getElementById('set-kind').value, args: window.hulldemoPage.arguments,
  }));
  check(kind.select === 'sphere' && kind.args.join(' ') === '--set sphere',
    `?set=sphere reaches the select and the command line (${JSON.stringify(kind)})`);

  // A kind the page does not know: the page says so and starts with the
  // default, the chooser on the canvas.
  for (const bad of ['bogus', 'Sphere']) {
    await page.goto(`${url}?set=${bad}`);
    check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000)
      && await until(async () => count(await region(page, 10, 20, 620, 70), VGA.yellow) > 10000, 10000),
    `?set=${bad}: the program starts with its chooser`);
    const fallback = await page.evaluate(() => ({
      select: document.getElementById('set-kind').value, args: window.hulldemoPage.arguments,
      status: document.getElementById('status').textContent,
    }));
    check(fallback.select === 'cube' && fallback.args.length === 0 &&
      fallback.status.includes(`"${bad}" is not a kind of random points`),
    `?set=${bad}: the page says what is wrong and takes the default (${JSON.stringify(fallback)})`);
  }
  await page.goto(`${url}?set=sphere`);
  await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000);
  // An algorithm from the address reaches the select and the command line; a
  // name the select does not know is left out; the select starts the page
  // again with its choice.
  await page.goto(`${url}?algorithm=quickhull`);
  check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000),
    'the page starts with ?algorithm=quickhull');
  const chosen = await page.evaluate(() => ({
    select: document.getElementById('algorithm').value, args: window.hulldemoPage.arguments,
  }));
  check(chosen.select === 'quickhull' && chosen.args.join(' ') === '--algorithm quickhull',
    `?algorithm=quickhull reaches the select and the command line (${JSON.stringify(chosen)})`);
  await page.goto(`${url}?compare=giftwrap,randomized`);
  check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running' &&
    window.hulldemoPage.arguments.join(' ') === '--compare giftwrap randomized'), 20000),
  '?compare=A,B passes --compare A B');
  // ?plane: the plane's algorithms, alone or two side by side.
  for (const [query, expected] of [
    ['plane', '--plane'],
    ['plane&algorithm=chan', '--plane --algorithm chan'],
    ['plane&compare=graham,jarvis', '--plane --compare graham jarvis'],
    ['plane&algorithm=giftwrap', '--plane'],
  ]) {
    await page.goto(`${url}?${query}`);
    check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000) &&
      await page.evaluate(() => window.hulldemoPage.arguments.join(' ')) === expected,
    `?${query} passes ${expected}`);
  }
  // A bad ?algorithm or ?compare is left out, and the status line names it
  // with the names there are, as for ?set.
  for (const [query, bad] of [
    [`algorithm=${encodeURIComponent('--help')}`, '"--help" is not an algorithm (incremental, giftwrap'],
    ['algorithm=bogus', '"bogus" is not an algorithm'],
    ['compare=giftwrap', '"giftwrap" is not two algorithms A,B of incremental, giftwrap'],
    ['compare=giftwrap,bogus', '"giftwrap,bogus" is not two algorithms'],
    ['compare=giftwrap,divide,quickhull', '"giftwrap,divide,quickhull" is not two algorithms'],
  ]) {
    await page.goto(`${url}?${query}`);
    check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000),
      `the page starts with ?${query}`);
    const unknown = await page.evaluate(() => ({
      select: document.getElementById('algorithm').value, args: window.hulldemoPage.arguments,
      status: document.getElementById('status').textContent,
    }));
    check(unknown.select === 'incremental' && unknown.args.length === 0 && unknown.status.includes(bad),
      `a bad ?${query} is left out and named (${JSON.stringify(unknown)})`);
  }
  const changed = page.waitForEvent('load');
  await page.selectOption('#algorithm', 'divide');
  await changed;
  check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running' &&
    window.hulldemoPage.arguments.join(' ') === '--algorithm divide' &&
    new URLSearchParams(location.search).get('algorithm') === 'divide'), 20000),
  'the select starts the page again with divide and conquer');
  await shot(page, '6b-algorithm-select.png');
  await page.goto(`${url}?set=sphere`);
  check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000),
    'the page starts with ?set=sphere again');

  // Points from the file picker: the page starts again with them, the chooser
  // skipped; the tetrahedron's first view stays inside its projected box.
  // action starts the page again; true once the new page runs with points.
  const restarts = async (action) => {
    const reloaded = page.waitForEvent('load');
    await action();
    await reloaded;
    return until(() => page.evaluate(() => window.hulldemoPage?.state !== 'loading' &&
      window.hulldemoPage.arguments.includes('--points')), 20000);
  };
  check(await restarts(() => page.setInputFiles('#points-file', {
    name: 'tetra.txt', mimeType: 'text/plain', buffer: Buffer.from('# four corners\n0 0 0\n100, 0, 0\n0 100 0\n0 0 100\n'),
  })), 'a file from the picker starts the page again with its points');
  check(await until(async () => (await drawing()).nonBlack > 100, 15000), 'the loaded points are drawn at once');
  const tetra = await page.evaluate(() => ({
    name: document.getElementById('points-name').textContent,
    set: new URLSearchParams(location.search).get('set'),
  }));
  check(tetra.name === 'Points: tetra.txt' && tetra.set === 'sphere',
    `the page names the file and keeps the set choice (${JSON.stringify(tetra)})`);
  check(count(await region(page, 10, 20, 620, 70), VGA.yellow) > 20000, 'the banner of the first view, no chooser');
  await shot(page, '7-loaded-points.png');

  // A binary PLY of decimals (big-endian), read by the page's build of the
  // reader: drawn at once, fitted to the drawing area.
  const plyOf = (points, count) => {
    const header = Buffer.from('ply\nformat binary_big_endian 1.0\nelement vertex ' + count +
      '\nproperty float x\nproperty float y\nproperty float z\nend_header\n');
    const body = Buffer.alloc(12 * points.length);
    points.forEach((p, i) => p.forEach((v, k) => body.writeFloatBE(v, 12 * i + 4 * k)));
    return Buffer.concat([header, body]);
  };
  const corners = [[0, 0, 0], [0.5, 0, 0], [0, 0.5, 0], [0, 0, 0.5], [0.1, 0.1, 0.1]];
  check(await restarts(() => page.setInputFiles('#points-file', {
    name: 'tetra.ply', mimeType: 'application/octet-stream', buffer: plyOf(corners, corners.length),
  })), 'a binary PLY from the picker starts the page again with its points');
  check(await until(async () => (await drawing()).nonBlack > 100, 15000), 'the binary PLY\'s points are drawn');
  const outside = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    // The menu column's black pixels below the buttons stay black: nothing is drawn there.
    for (let y = 461; y < 480; ++y)
      for (let x = 0; x < 211; ++x) n += d[4 * (y * c.width + x)] + d[4 * (y * c.width + x) + 1] > 0;
    return n;
  });
  check(outside === 0, `nothing drawn under the menu column (${outside} px)`);
  // A binary PLY whose header promises more vertices than it holds.
  check(await restarts(() => page.setInputFiles('#points-file', {
    name: 'short.ply', mimeType: 'application/octet-stream', buffer: plyOf(corners, 9),
  })), 'a short binary PLY starts the page again');
  check(await until(() => page.evaluate(() => window.hulldemoPage.state === 'ended'), 15000),
    'the short binary PLY ends the program');
  const cut = await page.evaluate(() => ({
    status: window.hulldemoPage.exitStatus,
    text: document.getElementById('text-screen').innerText,
  }));
  check(cut.status === 2 && cut.text.includes('short.ply: the file ends inside vertex 6 of 9 at byte 172'),
    `the page shows where the binary file ends and status 2 (${cut.status}: ${JSON.stringify(cut.text)})`);

  // Choosing again leaves the file and goes back to the chooser.
  const back = page.waitForEvent('load');
  await page.click('#own-choice');
  await back;
  check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running' &&
    !/points/.test(location.search) && document.getElementById('own-choice').hidden), 20000),
  'choose again returns to the chooser');

  // Files dropped on the page that the program refuses: its message and
  // status 2, as on the command line; a reload then starts clean, with the
  // chooser and no file.
  const refusals = [
    ['bad points.txt', '1 2 3\n4 5\n', "bad points.txt:2: expected three numbers x y z, found '4 5'"],
    ['empty.txt', '# nothing here\n', 'empty.txt: no points'],
  ];
  for (const [name, text, message] of refusals) {
    check(await restarts(() => page.evaluate(([name, text]) => {
      const dt = new DataTransfer();
      dt.items.add(new File([text], name, { type: 'text/plain' }));
      window.dispatchEvent(new DragEvent('drop', { dataTransfer: dt, cancelable: true }));
    }, [name, text])), `${name} dropped on the page starts it again with its points`);
    check(await until(() => page.evaluate(() => window.hulldemoPage.state === 'ended'), 15000),
      `${name}: the program ends`);
    const refused = await page.evaluate(() => ({
      status: window.hulldemoPage.exitStatus,
      text: document.getElementById('text-screen').innerText,
    }));
    check(refused.status === 2 && refused.text.includes(message),
      `${name}: the page shows "${message}" and status 2 (${refused.status}: ${JSON.stringify(refused.text)})`);
    if (name === 'bad points.txt') await shot(page, '8-refused-points.png');
    await page.reload();
    check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000)
      && await until(async () => count(await region(page, 10, 20, 620, 70), VGA.yellow) > 10000, 10000),
    `${name}: a reload starts the program again`);
    const clean = await page.evaluate(() => ({
      args: window.hulldemoPage.arguments, search: location.search,
      name: document.getElementById('points-name').textContent,
    }));
    check(!clean.args.includes('--points') && !/points/.test(clean.search) && clean.name === '',
      `${name}: after the refusal a reload starts clean (${JSON.stringify(clean)})`);
  }

  // The link to the step-by-step construction: ?steps passes --steps.
  await page.goto(url);
  const link = page.locator('#steps-link');
  check(await link.isVisible() && (await link.innerText()) === 'Watch the construction step by step',
    'the page shows the link to the step-by-step construction');
  check(JSON.stringify(await page.evaluate(() => window.hulldemoPage.arguments)) === '[]',
    'the plain page passes no options');
  await link.click();
  check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000),
    'the step-by-step page starts the program');
  check(JSON.stringify(await page.evaluate(() => window.hulldemoPage.arguments)) === '["--steps"]',
    `?steps passes --steps (${page.url()})`);
  check(new URL(await page.locator('#plain-link').getAttribute('href'), page.url()).search === '',
    'the step-by-step page links back to the plain program');
  await until(async () => count(await region(page, 10, 20, 620, 70), VGA.yellow) > 10000, 10000);
  await clickAt(page, 150, 45);
  await moveTo(page, 400, 300);
  check(await until(async () => count(await stepPicture(page), VGA.cyan3) > 20, 15000),
    'the step screen shows the double triangle in cyan');
  const start = await stepPicture(page);
  check(count(start, VGA.yellow) + count(start, VGA.white) + count(start, VGA.lightRed) === 0,
    'the first step has no point marked yet');
  await page.keyboard.press('ArrowRight');
  check(await until(async () => {
    const d = await stepPicture(page);
    return count(d, VGA.white) > 20 && count(d, VGA.lightRed) >= 9;
  }, 5000), 'Right shows the first point (a light red cross) and its horizon in white');
  firstStep = await signature(page, ...DRAWING);
  await stepControls(page);
  await page.focus('#screen');
  await page.keyboard.press('End');
  await page.keyboard.press('Enter');
  check(await until(async () => {
    const d = await drawing();
    return Object.keys(d.counts).length >= 8;
  }, 5000), 'Enter goes on to the first view in the faces\' colours');
  check(errors.length === 0, `no page errors or outside requests ${errors.length ? errors.join('; ') : ''}`);

  await checkFits(browser);
  await touchSession(browser);
  await stepTouch(browser);
  await delaunaySession(browser);
} finally {
  await close();
}
if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
console.log('all checks passed');
