// The page on each shape of screen, in each state of the program: nothing
// scrolls sideways, no control lies over another, the screen's own controls
// are in the first view on a phone, no page text is under 12 px, the
// canvas's small texts are also page text while it is shrunk, and axe-core
// finds no serious or critical fault.
//
//   node layout_test.mjs WEB_DIR [--screenshots DIR]
//
// Exit status 0 on success, 1 on a failed check, 77 when the page folder or
// the browser is missing.
import fs from 'node:fs';
import path from 'node:path';
import { checks, clickAt, count, moveTo, openBrowser, region, skip, spherePoints, until } from './page_harness.mjs';

const args = process.argv.slice(2);
const shotIndex = args.indexOf('--screenshots');
const shotDir = shotIndex >= 0 ? path.resolve(args[shotIndex + 1]) : null;
let AxeBuilder;
try {
  ({ default: AxeBuilder } = await import('@axe-core/playwright'));
} catch {
  skip('@axe-core/playwright is not installed in tests/web (run "make deps")');
}
const { browser, url, close } = await openBrowser(args[0] ? path.resolve(args[0]) : '');

const { check, finish } = checks();

export const SCREENS = [
  { name: 'desktop', viewport: { width: 1280, height: 800 }, touch: false },
  { name: 'phone', viewport: { width: 390, height: 844 }, touch: true, scale: 3 },
  { name: 'landscape', viewport: { width: 844, height: 390 }, touch: true, scale: 3 },
  { name: 'tablet', viewport: { width: 820, height: 1180 }, touch: true, scale: 2 },
];

const YELLOW = [0xff, 0xff, 0x55];
const running = (page) => until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000);
const chooserShown = (page) => until(async () => count(await region(page, 10, 20, 620, 70), YELLOW) > 10000, 10000);
const published = (page, name, test) => until(() => page.evaluate(([name, test]) => {
  const w = window.Module?.hulldemoWeb;
  return !!(w && w.published && typeof w.published[name] === 'string' && new RegExp(test).test(w.published[name]));
}, [name, test]), 15000);
const TETRA = '0 0 0\n100 0 0\n0 100 0\n0 0 100\n';

// Each state: how to reach it from a fresh page, and the selectors of the
// screen's own controls (which a phone shows in its first view).
const STATES = [
  { name: 'chooser', query: '', own: ['#screen'] },
  { name: 'views', query: '', own: ['#screen'], async reach(page) {
    await clickAt(page, 150, 45);
    await moveTo(page, 400, 300);
    return until(async () => count(await region(page, 10, 20, 620, 70), YELLOW) > 20000, 10000);
  } },
  { name: 'steps', query: '?steps=1', own: ['#step-nav button[data-key="ArrowLeft"]', '#step-nav button[data-key="ArrowRight"]',
    '#step-nav button[data-key="p"]', '#step-slider'], words: /play \d/, async reach(page) {
    await clickAt(page, 150, 45);
    await moveTo(page, 400, 300);
    return published(page, 'step', '\\t');
  } },
  { name: 'compare', query: '?compare=quickhull,divide', own: ['#compare-controls button'], async reach(page) {
    await clickAt(page, 150, 45);
    await moveTo(page, 400, 300);
    return until(() => page.evaluate(() => document.body.classList.contains('comparing')), 15000);
  } },
  { name: 'plane', query: '?plane=1', own: ['#screen'], chooser: false },
  { name: 'file', query: '?points=1', own: ['#screen'], chooser: false, async before(page) {
    await page.evaluate((text) => sessionStorage.setItem('hulldemo-points', JSON.stringify({ name: 'tetra.txt', text })), TETRA);
  } },
  // Gift wrapping of many points asked for: Stop, and Enter on the key pad.
  { name: 'question', query: '?algorithm=giftwrap&points=1', own: ['#stop-build'], chooser: false, async before(page) {
    await page.evaluate((text) => sessionStorage.setItem('hulldemo-points', JSON.stringify({ name: 'sphere.txt', text })),
      spherePoints(40000, 30000));
  }, reach: (page) => published(page, 'build', '^asking$') },
  { name: 'farewell', query: '', own: ['#screen'], async reach(page) {
    await clickAt(page, 150, 45);
    await moveTo(page, 400, 300);
    await page.waitForTimeout(300);
    await clickAt(page, 105, 430);
    await moveTo(page, 400, 300);
    return published(page, 'keys', '^any$');
  } },
];

// What the page shows now, measured in the page.
function measure(own) {
  const shown = (e) => {
    const r = e.getBoundingClientRect();
    const st = getComputedStyle(e);
    return r.width > 0 && r.height > 0 && st.visibility !== 'hidden' && st.display !== 'none';
  };
  const controls = [...document.querySelectorAll('button, select, input:not([type=file]), summary, a[href], canvas, #lists-panel, #words, #status, #step-info')]
    .filter(shown);
  // What of an element is seen: its box cut by the boxes of the ancestors
  // that scroll or clip it.
  const seenBox = (e) => {
    const r = e.getBoundingClientRect();
    let box = { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    for (let a = e.parentElement; a; a = a.parentElement) {
      if (getComputedStyle(a).overflow === 'visible') continue;
      const c = a.getBoundingClientRect();
      box = { left: Math.max(box.left, c.left), top: Math.max(box.top, c.top),
        right: Math.min(box.right, c.right), bottom: Math.min(box.bottom, c.bottom) };
    }
    return box;
  };
  const overlaps = [];
  for (let i = 0; i < controls.length; i += 1) {
    for (let j = i + 1; j < controls.length; j += 1) {
      const a = controls[i], b = controls[j];
      if (a.contains(b) || b.contains(a)) continue;
      const p = seenBox(a), q = seenBox(b);
      const w = Math.min(p.right, q.right) - Math.max(p.left, q.left);
      const h = Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top);
      if (w > 1 && h > 1) overlaps.push(`${a.id || a.tagName}/${b.id || b.textContent.trim().slice(0, 12) || b.tagName}`);
    }
  }
  // Page text: every text node shown, by its element's font size.
  const small = [];
  const walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let n = walk.nextNode(); n; n = walk.nextNode()) {
    const e = n.parentElement;
    if (!n.textContent.trim() || !e || e.closest('script, style, noscript') || !shown(e)) continue;
    const size = parseFloat(getComputedStyle(e).fontSize);
    if (size < 12) small.push(`${e.id || e.tagName} ${size}px "${n.textContent.trim().slice(0, 20)}"`);
  }
  const outside = own.flatMap((sel) => [...document.querySelectorAll(sel)].filter(shown).map((e) => {
    const r = e.getBoundingClientRect();
    return r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth ? null : sel;
  })).filter(Boolean);
  const ownShown = own.some((sel) => [...document.querySelectorAll(sel)].some(shown));
  const touchShort = [...document.querySelectorAll('button, select, summary, input[type=range]')].filter(shown)
    .filter((e) => e.getBoundingClientRect().height < 44 - 0.5).map((e) => e.id || e.textContent.trim().slice(0, 12));
  const frame = document.getElementById('frame').getBoundingClientRect();
  const words = document.getElementById('words');
  return {
    scrollWidth: document.documentElement.scrollWidth, innerWidth, overlaps, small, outside, ownShown, touchShort,
    frameWidth: frame.width, words: shown(words) ? words.textContent : null,
    smooth: getComputedStyle(document.getElementById('screen')).imageRendering,
  };
}

try {
  for (const screen of SCREENS) {
    const context = await browser.newContext({
      viewport: screen.viewport, hasTouch: screen.touch, isMobile: screen.touch, deviceScaleFactor: screen.scale || 1,
    });
    for (const state of STATES) {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(String(e)));
      const where = `${screen.name} ${state.name}`;
      if (state.before) {
        await page.goto(url);
        await state.before(page);
      }
      await page.goto(url + state.query);
      let ok = await running(page) && (state.chooser === false || await chooserShown(page));
      if (ok && state.reach) ok = await state.reach(page);
      check(ok, `${where}: reached`);
      await page.waitForTimeout(300);  // the fit after the last change of the controls
      const m = await page.evaluate(measure, state.own);
      check(m.scrollWidth <= m.innerWidth, `${where}: no sideways scroll (${m.scrollWidth} in ${m.innerWidth})`);
      check(m.overlaps.length === 0, `${where}: no control over another (${m.overlaps.join(', ')})`);
      check(m.small.length === 0, `${where}: no page text under 12 px (${m.small.join('; ')})`);
      if (screen.name === 'phone') {
        check(m.ownShown && m.outside.length === 0, `${where}: the screen's own controls in the first view (${m.outside.join(', ')})`);
      }
      if (screen.touch) check(m.touchShort.length === 0, `${where}: controls at least 44 px tall (${m.touchShort.join(', ')})`);
      // Shrunk, the canvas is smooth and its small texts are page text too.
      if (m.frameWidth < 640) {
        check(m.smooth === 'auto', `${where}: the shrunk canvas is scaled smoothly (${m.smooth})`);
        if (state.words) check(state.words.test(m.words || ''), `${where}: the screen's small texts as page text (${JSON.stringify((m.words || '').slice(0, 60))})`);
      } else {
        check(/pixelated|crisp-edges/.test(m.smooth) && m.words === null,
          `${where}: at full size the canvas is crisp, with no copy of its texts (${m.smooth}, ${m.words === null ? 'none' : 'a copy'})`);
      }
      const audit = await new AxeBuilder({ page }).analyze();
      const grave = audit.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
      check(grave.length === 0, `${where}: axe-core finds nothing serious (${grave.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`).join('; ')})`);
      check(errors.length === 0, `${where}: no page errors (${errors.join('; ')})`);
      if (shotDir) {
        fs.mkdirSync(shotDir, { recursive: true });
        await page.screenshot({ path: path.join(shotDir, `${screen.name}-${state.name}.png`) });
      }
      await page.close();
    }
    await context.close();
  }
} finally {
  await close();
}
finish();
