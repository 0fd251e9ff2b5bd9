// Browser test of the edit screen (?edit): hovering lights the faces a point
// at the pointer sees, a click adds a point, a drag moves it and the picture
// follows, Ctrl+Z takes the drag back, S downloads points-N.txt; by touch a
// tap adds a point and a long press removes it.
//
//   node edit_test.mjs WEB_DIR
//
// Exit status 0 on success, 1 on a failed check, 77 when the page folder or
// the browser is missing (reported as skipped).
import fs from 'node:fs';
import path from 'node:path';
import { canvasPoint, checks, clickAt, count, moveTo, openBrowser, region, until } from './page_harness.mjs';

const args = process.argv.slice(2);
const { browser, url, close } = await openBrowser(args[0] ? path.resolve(args[0]) : '');
const { check, finish } = checks();

const PICTURE = [215, 109, 639, 465];
const MIDDLE = [427, 287];  // the picture's middle: the cube's centre
const cyan = [0, 0xaa, 0xaa], yellow = [0xff, 0xff, 0x55];
const picture = (page) => region(page, ...PICTURE);
const signature = async (page) => JSON.stringify((await picture(page)).counts);
async function changes(page, before) {
  return until(async () => (await signature(page)) !== before, 5000);
}
// The points file the next key S downloads, as lines.
async function saved(page) {
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 5000 }), page.keyboard.press('s')]);
  return { name: download.suggestedFilename(), lines: fs.readFileSync(await download.path(), 'utf8').trim().split('\n') };
}

try {
  const context = await browser.newContext({ viewport: { width: 1100, height: 900 }, hasTouch: true, acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`${url}?edit`);
  check(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000),
    'the page starts the program with ?edit');
  check(await until(async () => count(await region(page, 10, 20, 620, 70), [0xff, 0xff, 0x55]) > 10000, 10000),
    'the chooser comes first');
  await clickAt(page, 150, 45);
  await moveTo(page, 400, 300);
  check(await until(async () => count(await picture(page), cyan) > 100, 10000), 'the cube chosen, the edit screen shows its hull');

  await moveTo(page, ...MIDDLE);
  check(await until(async () => count(await picture(page), yellow) === 0, 5000), 'hovering inside lights no face');
  await moveTo(page, 225, 120);
  check(await until(async () => count(await picture(page), yellow) > 20, 5000), 'hovering outside lights the faces a point there sees');

  let before = await signature(page);
  await clickAt(page, 230, 450);
  check(await changes(page, before), 'a click adds a point');
  before = await signature(page);
  const [x0, y0] = await canvasPoint(page, 230, 450);
  const [x1, y1] = await canvasPoint(page, 270, 450);
  await page.mouse.move(x0, y0);
  await page.mouse.down();
  await page.mouse.move(x1, y1, { steps: 6 });
  await page.mouse.up();
  check(await changes(page, before), 'a drag moves the point and the picture follows');
  const dragged = await saved(page);
  check(dragged.name === 'points-1.txt' && dragged.lines.length === 9,
    `S downloads points-1.txt with the cube and the point (${dragged.name}, ${dragged.lines.length} lines)`);
  await page.keyboard.press('Control+z');
  const undone = await saved(page);
  check(undone.name === 'points-2.txt' && undone.lines.length === 9 && undone.lines[8] !== dragged.lines[8],
    `Ctrl+Z takes the drag back (${dragged.lines[8]} to ${undone.lines[8]})`);

  // Touch: a tap adds a point, a finger held still on it removes it.
  const cdp = await context.newCDPSession(page);
  const touch = async (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: await Promise.all(points.map(async ([x, y], id) => {
      const [px, py] = await canvasPoint(page, x, y);
      return { x: px, y: py, id };
    })),
  });
  before = await signature(page);
  await touch('touchStart', [[240, 300]]);
  await touch('touchEnd', []);
  check(await changes(page, before), 'a tap adds a point');
  await page.waitForTimeout(300);
  const tapped = await saved(page);
  check(tapped.lines.length === 10, `the tapped point is kept (${tapped.lines.length} lines)`);
  await touch('touchStart', [[240, 300]]);
  await page.waitForTimeout(1000);
  await touch('touchEnd', []);
  await page.waitForTimeout(300);
  const pressed = await saved(page);
  check(pressed.lines.join('\n') === undone.lines.join('\n'), `a long press removes it (${pressed.lines.length} lines)`);
  check(errors.length === 0, `no page errors (${errors.join('; ')})`);
  await context.close();
} finally {
  await close();
}
finish();
