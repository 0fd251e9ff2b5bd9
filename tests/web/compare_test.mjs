// Browser test of the page's comparison (?compare=A,B): each panel of the
// program's frame in a canvas of its own, the steps by click, tap and key,
// the pointer on a panel's canvas mapped to its rectangle of the frame, and
// the final table.
//
//   node compare_test.mjs WEB_DIR
//
// Exit status 0 on success, 1 on a failed check, 77 when the page folder or
// the browser is missing (reported as skipped).
import path from 'node:path';
import { canvasPoint, clickAt, count, moveTo, openBrowser, region, until } from './page_harness.mjs';

const args = process.argv.slice(2);
const { browser, url, close } = await openBrowser(args[0] ? path.resolve(args[0]) : '');

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

// The panels of the frame with their counters (inclusive bounds): the
// drawing area from its top down to above the legend, split in two halves
// either side of a one-pixel line.
const PANELS = [[215, 85, 426, 455], [428, 85, 639, 455]];
const NEXT_BUTTON = [105, 125];  // the first menu button, "Next step"
const TITLE = [10, 20, 620, 70];
const lightBlue = [0x55, 0x55, 0xff], lightMagenta = [0xff, 0x55, 0xff];

// A panel canvas against its rectangle of the frame: its size, the pixels
// that differ, how many are not black, and a hash of its pixels.
async function panelState(page, k) {
  return page.evaluate(([k, r]) => {
    const c = document.getElementById(`panel-${k}`);
    const box = document.getElementById('panels');
    const w = r[2] - r[0] + 1, h = r[3] - r[1] + 1;
    if (box.hidden || c.width !== w || c.height !== h) return { shown: !box.hidden, size: [c.width, c.height] };
    const mine = c.getContext('2d').getImageData(0, 0, w, h).data;
    const frame = document.getElementById('screen').getContext('2d').getImageData(r[0], r[1], w, h).data;
    let differ = 0, nonBlack = 0, hash = 2166136261;
    for (let i = 0; i < mine.length; i += 4) {
      if (mine[i] !== frame[i] || mine[i + 1] !== frame[i + 1] || mine[i + 2] !== frame[i + 2]) differ += 1;
      if (mine[i] || mine[i + 1] || mine[i + 2]) nonBlack += 1;
      hash = Math.imul(hash ^ (mine[i] << 16 | mine[i + 1] << 8 | mine[i + 2]), 16777619);
    }
    const shownBox = c.getBoundingClientRect();
    return { shown: true, size: [c.width, c.height], differ, nonBlack, hash: hash >>> 0,
      shownSize: [shownBox.width, shownBox.height] };
  }, [k, PANELS[k]]);
}
const panelsHidden = (page) => page.evaluate(() => document.getElementById('panels').hidden);
// Both panels shown, each the same as its rectangle of the frame.
async function bothMatch(page) {
  const s = [await panelState(page, 0), await panelState(page, 1)];
  return s.every((p) => p.shown && p.differ === 0 && p.nonBlack > 0) ? s : null;
}
// Waits until both panels match the frame and both differ from before.
async function bothStep(page, before) {
  let now = null;
  const ok = await until(async () => {
    now = await bothMatch(page);
    return now && now[0].hash !== before[0].hash && now[1].hash !== before[1].hash;
  }, 5000);
  return { ok, now: now || before };
}
async function titleHash(page) {
  const r = await region(page, ...TITLE);
  return JSON.stringify(r.counts);
}

try {
  const context = await browser.newContext({ viewport: { width: 1100, height: 900 }, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));

  await page.goto(`${url}?compare=quickhull,giftwrap`);
  check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000),
    'the page starts the program with ?compare=quickhull,giftwrap');
  check(await panelsHidden(page), 'the panels are hidden until the comparison shows them');
  await until(async () => count(await region(page, ...TITLE), [0xff, 0xff, 0x55]) > 10000, 10000);
  // The cube, then off the button: the comparison starts.
  await clickAt(page, 150, 45);
  await moveTo(page, 400, 300);

  let now = null;
  check(await until(async () => (now = await bothMatch(page)) !== null, 15000),
    'two canvases show the two panels, each pixel for pixel its rectangle of the frame');
  if (!now) throw new Error('no panels shown');
  check(now[0].nonBlack > 200 && now[1].nonBlack > 200 && now[0].hash !== now[1].hash,
    `the panels are drawn and differ from each other (${now[0].nonBlack}, ${now[1].nonBlack} px not black)`);
  check(now.every((p) => p.shownSize[0] >= 212 && p.shownSize[1] >= 371),
    `each panel is shown at least at its own size (${now.map((p) => p.shownSize.join('x')).join(', ')})`);
  const frameBox = await page.locator('#screen').boundingBox();
  const panelBoxes = [await page.locator('#panel-0').boundingBox(), await page.locator('#panel-1').boundingBox()];
  check(panelBoxes[0].x + panelBoxes[0].width <= panelBoxes[1].x && frameBox.x + frameBox.width <= panelBoxes[0].x,
    'the frame and the two panels stand side by side');

  // A click on the frame's "Next step", a key, taps on it and on the page's Next.
  let step = await bothStep(page, now);
  check(!step.ok, 'the panels stay as they are without input');
  await clickAt(page, ...NEXT_BUTTON);
  step = await bothStep(page, now);
  check(step.ok, 'a click on Next step moves both panels on');
  now = step.now;
  await page.keyboard.press('ArrowRight');
  step = await bothStep(page, now);
  check(step.ok, 'the Right key moves both panels on');
  now = step.now;
  await page.touchscreen.tap(...await canvasPoint(page, ...NEXT_BUTTON));
  step = await bothStep(page, now);
  check(step.ok, "a tap on the frame's Next step moves both panels on");
  now = step.now;
  await page.locator('#compare-controls button[data-key="ArrowRight"]').tap();
  step = await bothStep(page, now);
  check(step.ok, "a tap on the page's Next moves both panels on");
  now = step.now;

  // The pointer on a panel's canvas is in the drawing area of the frame:
  // the highlighted menu button under it before is restored.
  const button = () => region(page, 0, 100, 210, 150);
  await moveTo(page, 300, 300);
  await page.waitForTimeout(300);
  const plain = JSON.stringify((await button()).counts);
  await moveTo(page, ...NEXT_BUTTON);
  check(await until(async () => JSON.stringify((await button()).counts) !== plain, 5000),
    'the pointer on Next step highlights it');
  const box = panelBoxes[1];
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2, { steps: 4 });
  check(await until(async () => JSON.stringify((await button()).counts) === plain, 5000),
    "the pointer moved onto a panel's canvas leaves the button");

  // T switches the pacing: the title says so. The keys go to the screen
  // (the page's Next, tapped last, had the focus).
  await page.focus('#screen');
  const title = await titleHash(page);
  await page.keyboard.press('t');
  check(await until(async () => (await titleHash(page)) !== title, 5000), 'T switches to equal orientation tests');
  await page.keyboard.press('t');
  check(await until(async () => (await titleHash(page)) === title, 5000), 'T switches back to one step each');

  // The end, then one more step: the table, in the frame, without panels.
  await page.keyboard.press('End');
  await page.keyboard.press('ArrowRight');
  check(await until(() => panelsHidden(page), 5000), 'at the table the panel canvases are hidden');
  // Its header row names the two in the panels' colours.
  const header = async () => {
    const r = await region(page, 215, 85, 639, 140);
    return [count(r, lightBlue), count(r, lightMagenta)];
  };
  check(await until(async () => (await header()).every((n) => n > 20), 5000),
    `the frame shows the final table (${await header()} header px)`);
  await page.keyboard.press('ArrowLeft');
  check(await until(async () => (await bothMatch(page)) !== null, 5000), 'Left goes back to the panels');
  await page.keyboard.press('Enter');
  check(await until(() => panelsHidden(page), 5000), 'Enter goes on and the panels are hidden');
  check(errors.length === 0, `no page errors ${errors.join('; ')}`);
  await context.close();
} finally {
  await close();
}
if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
console.log('all checks passed');
