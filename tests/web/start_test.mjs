// The page's start and its keys: the address's values, the kept points file
// and its failures, the controls of a screen that has ended, the keyboard
// as the web has it, and the page off the network.
//
//   node start_test.mjs WEB_DIR
//
// Exit status 0 on success, 1 on a failed check, 77 when the page folder or
// the browser is missing. The page is served from a copy of WEB_DIR, which
// the test changes to play a new build.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { checks, clickAt, count, moveTo, openBrowser, region, until } from './page_harness.mjs';

const source = path.resolve(process.argv[2] || '');
if (!process.argv[2] || !fs.existsSync(path.join(source, 'index.html'))) {
  const { skip } = await import('./page_harness.mjs');
  skip(`no built page in ${source} (run "make web")`);
}
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'hulldemo-site-'));
fs.cpSync(source, site, { recursive: true });
const { browser, url, persistent, close } = await openBrowser(site);

const { check, finish } = checks();
const YELLOW = [0xff, 0xff, 0x55];
const state = (page) => page.evaluate(() => window.hulldemoPage?.state);
const running = (page) => until(async () => (await state(page)) === 'running', 20000);
const ended = (page) => until(async () => (await state(page)) === 'ended', 20000);
const bannerShown = (page, atLeast) => until(async () => count(await region(page, 10, 20, 620, 70), YELLOW) > atLeast, 10000);
const about = (page) => page.evaluate(() => ({
  args: window.hulldemoPage.arguments.join(' '),
  status: document.getElementById('status').textContent,
  text: document.getElementById('text-screen').textContent,
  kept: sessionStorage.getItem('hulldemo-points'),
  search: location.search,
}));
const TETRA = '0 0 0\n100 0 0\n0 100 0\n0 0 100\n';
const keep = (page, entry) => page.evaluate((e) => sessionStorage.setItem('hulldemo-points', e), entry);
// The step screen of the cube, shown and handed out.
async function openSteps(page) {
  await page.goto(`${url}?steps=1`);
  await running(page);
  await bannerShown(page, 10000);
  await clickAt(page, 150, 45);
  await moveTo(page, 400, 300);
  await until(() => page.evaluate(() => /\t/.test(window.Module.hulldemoWeb.published?.step || '')), 15000);
}
const drop = (page, name, text) => page.evaluate(([name, text]) => {
  const dt = new DataTransfer();
  dt.items.add(new File([text], name, { type: 'text/plain' }));
  window.dispatchEvent(new DragEvent('drop', { dataTransfer: dt, cancelable: true }));
}, [name, text]);

try {
  // Without the service worker, whose fetches no route would see.
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));

  // --- The kept file ---------------------------------------------------------
  // Names the program's file system holds folders by (and an odd one): the
  // points start, under the page's own name, and the messages name the
  // user's file.
  await page.goto(url);
  await running(page);
  for (const name of ['tmp', 'dev', 'proc', '..', 'home/x.txt']) {
    const loaded = page.waitForEvent('load');
    await drop(page, name, TETRA);
    await loaded;
    const ok = await running(page) && await bannerShown(page, 20000);
    const a = await about(page);
    check(ok && /^--points \/loaded\/points(\.txt)?$/.test(a.args), `a file named "${name}" starts the program with its points (${a.args})`);
  }
  {
    const loaded = page.waitForEvent('load');
    await drop(page, 'dev', '1 2 3\n4 5\n');
    await loaded;
    await ended(page);
    const a = await about(page);
    check(a.text.includes("dev:2: expected three numbers") && !a.text.includes('/loaded/') && a.kept === null,
      `a refused file is named as the user named it, and forgotten (${JSON.stringify(a.text.slice(0, 80))})`);
  }

  // Damaged kept entries are dropped: the program starts without them, the
  // status line says so, a reload starts clean.
  for (const [what, entry] of [
    ['bad base64', JSON.stringify({ name: 'x.ply', base64: '!!not base64!!' })],
    ['not JSON', '{"name": "x.txt", "te'],
    ['no name', JSON.stringify({ text: TETRA })],
    ['null', 'null'],
  ]) {
    await keep(page, entry);
    await page.goto(`${url}?points=1`);
    const ok = await running(page) && await bannerShown(page, 10000);
    const a = await about(page);
    check(ok && a.args === '' && a.kept === null && /could not be read back/.test(a.status),
      `a kept entry with ${what} is dropped and said (${JSON.stringify(a)})`);
  }

  // A program that cannot start at all (its script, its code): a readable
  // end, the file forgotten, and the next start clean.
  let a;
  for (const [file, said] of [['hulldemo.js', /could not be loaded/], ['hulldemo.wasm', /\S/]]) {
    await keep(page, JSON.stringify({ name: 'tetra.txt', text: TETRA }));
    await page.route(`**/${file}`, (r) => r.fulfill({ status: 404, body: '' }));
    await page.goto(`${url}?points=1`);
    const over = await ended(page);
    a = await about(page);
    check(over && said.test(a.text) && /has ended/.test(a.text) && a.kept === null && !/points/.test(a.search),
      `without ${file} the page ends with a message and forgets the file (${JSON.stringify(a).slice(0, 300)})`);
    await page.unroute(`**/${file}`);
    await page.reload();
    check(await running(page) && (await about(page)).args === '', `after it a reload starts clean`);
  }
  // The run time throws once it has said why it stops: errors of these
  // broken starts are not the page's.
  errors.length = 0;

  // --- The address -----------------------------------------------------------
  for (const [value, on] of [['1', true], ['', true], ['yes', true], ['0', false], ['false', false], ['no', false],
    ['off', false], ['OFF', false]]) {
    await page.goto(`${url}?steps=${value}`);
    await running(page);
    const stepsOn = (await about(page)).args === '--steps';
    const nav = await page.locator('#step-nav').isVisible();
    check(stepsOn === on && nav === on, `?steps=${value} is ${on ? 'on' : 'off'} (${stepsOn}, step controls ${nav})`);
  }
  // The plane: a switch like the others; its own screens, none of the
  // solid's controls; the select says what runs.
  for (const [query, args, select] of [
    ['plane=1&compare=quickhull,divide&steps=1', '--plane --compare quickhull divide', 'in the plane: quickhull and divide'],
    ['plane&algorithm=chan', '--plane --algorithm chan', 'in the plane: chan'],
    ['plane=off', '', 'incremental'],
  ]) {
    await page.goto(`${url}?${query}`);
    await running(page);
    const p = await page.evaluate(() => {
      const sel = document.getElementById('algorithm');
      return { args: window.hulldemoPage.arguments.join(' '), select: sel.options[sel.selectedIndex].textContent,
        controls: ['step-nav', 'compare-controls'].filter((id) => document.getElementById(id).checkVisibility()) };
    });
    check(p.args === args && p.select === select && p.controls.length === 0, `?${query}: ${JSON.stringify(p)}`);
  }
  const long = 'x'.repeat(10000);
  await page.goto(`${url}?set=${long}`);
  await running(page);
  a = await about(page);
  const width = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
  check(a.status.includes(`"${'x'.repeat(40)}\u2026"`) && !a.status.includes('x'.repeat(41)) && width[0] <= width[1],
    `values echoed in the status line are cut to 40 characters (${a.status.length} characters, ${width.join(' in ')})`);

  // --- Screens that end ------------------------------------------------------
  // A comparison: the select names both, no step panel with ?steps, the
  // frame and its buttons whole at first load; after Go on its controls go.
  await page.goto(`${url}?compare=quickhull,divide&steps=1`);
  await running(page);
  await bannerShown(page, 10000);
  await clickAt(page, 150, 45);
  await moveTo(page, 400, 300);
  await until(() => page.evaluate(() => document.body.classList.contains('comparing')), 15000);
  await page.waitForTimeout(300);
  const compare = await page.evaluate(() => {
    const frame = document.getElementById('frame').getBoundingClientRect();
    const buttons = [...document.querySelectorAll('#compare-controls button')].map((b) => b.getBoundingClientRect());
    const sel = document.getElementById('algorithm');
    return {
      select: sel.options[sel.selectedIndex].textContent, args: window.hulldemoPage.arguments.join(' '),
      frame: [frame.left, frame.right], inside: buttons.every((r) => r.left >= 0 && r.right <= innerWidth),
      steps: getComputedStyle(document.getElementById('step-nav')).display,
    };
  });
  check(compare.select === 'QuickHull and divide and conquer' && compare.args === '--compare quickhull divide' &&
    compare.steps === 'none', `a comparison: the select names both, no step panel (${JSON.stringify(compare)})`);
  check(compare.frame[0] >= 0 && compare.frame[1] <= 1280 && compare.inside,
    `a comparison at first load: the frame and its buttons on the screen (${JSON.stringify(compare)})`);
  await page.click('#compare-controls button[data-key="Enter"]');
  check(await until(() => page.evaluate(() => !document.querySelector('#compare-controls').checkVisibility() &&
    !document.querySelector('#panels').checkVisibility()), 10000), 'after Go on the comparison\'s controls are gone');

  // The step screen: after Go on its controls go.
  await openSteps(page);
  await page.click('#step-nav button[data-key="Enter"]');
  check(await until(() => page.evaluate(() => !document.querySelector('#step-nav').checkVisibility() &&
    !document.querySelector('#step-controls').checkVisibility()), 10000), 'after Go on the step screen\'s controls are gone');

  // --- The keyboard ----------------------------------------------------------
  // The screen has the focus at start; Tab reaches every control shown, and
  // comes back to the screen.
  await page.goto(`${url}?steps=1`);
  await running(page);
  check(await page.evaluate(() => document.activeElement?.id === 'screen'), 'the screen has the focus at start');
  const reached = new Set();
  for (let i = 0; i < 60; i += 1) {
    await page.keyboard.press('Tab');
    reached.add(await page.evaluate(() => {
      const e = document.activeElement;
      return e.id || `${e.tagName}:${e.dataset.key || e.textContent.trim().slice(0, 20)}`;
    }));
  }
  const missed = await page.evaluate((reached) => [...document.querySelectorAll('button, select, input, summary, a[href], canvas#screen')]
    .filter((e) => e.checkVisibility() && e.type !== 'file')
    .map((e) => e.id || `${e.tagName}:${e.dataset.key || e.textContent.trim().slice(0, 20)}`)
    .filter((n) => !reached.includes(n)), [...reached]);
  check(missed.length === 0 && reached.has('screen'), `Tab reaches every control and the screen (missed ${missed.join(', ')})`);
  // A select takes its keys: ArrowDown picks the next kind of points.
  await page.focus('#set-kind');
  const restarted = page.waitForEvent('load');
  await page.keyboard.press('ArrowDown');
  await restarted;
  check(new URL(page.url()).searchParams.get('set') === 'ball', `ArrowDown on the focused select chooses (${page.url()})`);
  // The slider by keys: focused, ArrowRight moves it; the program follows.
  await openSteps(page);
  await page.focus('#step-slider');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  check(await until(async () => /^Step 3 of/.test(await page.locator('#step-info').innerText()), 5000),
    `the slider moves by keys (${await page.locator('#step-info').innerText()})`);
  // The program's keys while the screen has the focus: Right a step on.
  await page.focus('#screen');
  await page.keyboard.press('ArrowRight');
  check(await until(async () => /^Step 4 of/.test(await page.locator('#step-info').innerText()), 5000),
    `the screen takes Right when it has the focus (${await page.locator('#step-info').innerText()})`);
  // The browser's keys at the screen are left to the browser (a headless
  // browser has no reload key of its own to try).
  await page.evaluate(() => {
    window.leftToBrowser = [];
    window.addEventListener('keydown', (e) => window.leftToBrowser.push(`${e.key}:${!e.defaultPrevented}`));
  });
  await page.focus('#screen');
  for (const key of ['F5', 'Control+r', 'Control+l', 'Shift+Tab']) {
    await page.focus('#screen');
    await page.keyboard.press(key);
  }
  const left = await page.evaluate(() => window.leftToBrowser.filter((k) => k !== 'Control:true' && k !== 'Shift:true'));
  check(left.join() === 'F5:true,r:true,l:true,Tab:true', `F5, Ctrl+R, Ctrl+L and Shift+Tab are the browser's (${left.join()})`);
  check(errors.length === 0, `no page errors (${errors.join('; ')})`);
  await context.close();

  // --- Off the network -------------------------------------------------------
  // After one visit the page runs off the network; a new build replaces the
  // kept one at the next visit.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hulldemo-profile-'));
  const offline = await persistent(profile, { viewport: { width: 1280, height: 800 } });
  const p = await offline.newPage();
  await p.goto(url);
  await running(p);
  const controlled = () => until(() => p.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)), 15000);
  check(await controlled(), 'the page installs its service worker');
  const installable = await (await offline.newCDPSession(p)).send('Page.getInstallabilityErrors');
  check(installable.installabilityErrors.length === 0,
    `the page can be installed (${JSON.stringify(installable.installabilityErrors)})`);
  await offline.setOffline(true);
  for (const query of ['', '?steps=1']) {
    await p.goto(url + query);
    check(await running(p) && await bannerShown(p, 10000), `off the network the page${query} runs the program`);
  }
  await offline.setOffline(false);
  // A new build: another page and another worker.
  fs.writeFileSync(path.join(site, 'index.html'),
    fs.readFileSync(path.join(site, 'index.html'), 'utf8').replace('<title>', '<meta name="build" content="next"><title>'));
  fs.writeFileSync(path.join(site, 'sw.js'), fs.readFileSync(path.join(site, 'sw.js'), 'utf8').replace(/hulldemo-[0-9a-f]+/, 'hulldemo-next'));
  await p.goto(url);
  await running(p);
  check(await until(() => p.evaluate(() => caches.keys().then((k) => k.join() === 'hulldemo-next')), 15000),
    `the new build's worker keeps its files and drops the old (${await p.evaluate(() => caches.keys().then((k) => k.join()))})`);
  await offline.setOffline(true);
  await p.goto(url);
  check(await running(p) && await p.evaluate(() => !!document.querySelector('meta[name=build]')),
    'off the network the new build runs');
  await offline.close();
  fs.rmSync(profile, { recursive: true, force: true });
} finally {
  await close();
  fs.rmSync(site, { recursive: true, force: true });
}
finish();
