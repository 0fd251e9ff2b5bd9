// The page during a long build: gift wrapping of many loaded points is asked
// for, then built while the page's own controls answer; its Stop control is
// shown only then; Stop, and Escape on the canvas, end the program at once
// with status 2, nothing built, the kept file forgotten. A short build shows
// no Stop at all.
//
//   node stop_test.mjs WEB_DIR
//
// Exit status 0 on success, 1 on a failed check, 77 when the page folder or
// the browser is missing. The times are printed; they are checked only
// against generous bounds, since a loaded machine slows the browser too.
import path from 'node:path';
import { checks, openBrowser, spherePoints, until } from './page_harness.mjs';

const { browser, url, close } = await openBrowser(process.argv[2] ? path.resolve(process.argv[2]) : '');
const { check, finish } = checks();

// Gift wrapping of these is asked for (4·n² tests is past its threshold)
// and then takes far longer than the test.
const SPHERE = spherePoints(40000, 30000);
const TETRA = '0 0 0\n100 0 0\n0 100 0\n0 0 100\n';

const build = (page) => page.evaluate(() => window.Module?.hulldemoWeb?.published?.build);
const builds = (page, state) => until(async () => (await build(page)) === state, 60000);
const stopShown = (page) => page.locator('#stop-build').isVisible();
const about = (page) => page.evaluate(() => ({
  state: window.hulldemoPage.state, exitStatus: window.hulldemoPage.exitStatus,
  text: document.getElementById('text-screen').textContent,
  status: document.getElementById('status').textContent,
  kept: sessionStorage.getItem('hulldemo-points'), search: location.search,
}));

// Starts gift wrapping of the points of a file kept by the page.
async function wrapFile(page, name, text) {
  await page.goto(url);
  await page.evaluate(([name, text]) => sessionStorage.setItem('hulldemo-points', JSON.stringify({ name, text })),
    [name, text]);
  await page.goto(`${url}?algorithm=giftwrap&points=1`);
}
// The same, up to its question.
async function startAsked(page, name, text) {
  await wrapFile(page, name, text);
  return builds(page, 'asking');
}

// The milliseconds from the press of fn's control (a click or key the page
// takes, found by its listener) to the program's end, measured in the page.
async function endsAfter(page, press) {
  await page.evaluate(() => {
    window.stopTest = { pressed: 0, ended: 0 };
    const note = () => { if (!window.stopTest.pressed) window.stopTest.pressed = performance.now(); };
    document.getElementById('stop-build').addEventListener('click', note, { capture: true });
    window.addEventListener('keydown', (e) => { if (e.key === 'Escape') note(); }, { capture: true });
    new MutationObserver(() => {
      if (document.body.classList.contains('ended') && !window.stopTest.ended) window.stopTest.ended = performance.now();
    }).observe(document.body, { attributes: true });
  });
  await press();
  await until(async () => (await about(page)).state === 'ended', 20000);
  return page.evaluate(() => window.stopTest.pressed && window.stopTest.ended ? window.stopTest.ended - window.stopTest.pressed : -1);
}

// The page's own turns while the program builds: the longest gap between
// the ticks of a 10 ms timer over two seconds, and how many there were.
const turns = (page) => page.evaluate(() => new Promise((resolve) => {
  let last = performance.now(), longest = 0, ticks = 0;
  const timer = setInterval(() => {
    const now = performance.now();
    longest = Math.max(longest, now - last);
    last = now;
    ticks += 1;
  }, 10);
  setTimeout(() => { clearInterval(timer); resolve({ longest: Math.round(longest), ticks }); }, 2000);
}));

try {
  const page = await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));

  // --- A short build: no Stop, nothing said -----------------------------------
  {
    await wrapFile(page, 'tetra.txt', TETRA);
    await until(async () => (await about(page)).state === 'running', 20000);
    await page.waitForTimeout(1500);
    const b = await build(page), shown = await stopShown(page);
    check(b === undefined && !shown, `a short build says nothing of itself and shows no Stop (${b}, ${shown})`);
  }

  // --- Stop at the question --------------------------------------------------
  {
    const asked = await startAsked(page, 'sphere.txt', SPHERE);
    const shown = await stopShown(page);
    const s = (await about(page)).status;
    check(asked && shown && /Enter builds it/.test(s), `gift wrapping of 40000 points is asked for, Stop shown (${asked}, ${shown}, "${s}")`);
    const ms = await endsAfter(page, () => page.click('#stop-build'));
    const a = await about(page);
    check(a.state === 'ended' && a.exitStatus === 2 && /gift wrapping not started; nothing more is written/.test(a.text) &&
      a.kept === null && !/points/.test(a.search),
    `Stop at the question ends the program unbuilt, the file forgotten, in ${Math.round(ms)} ms (${JSON.stringify(a).slice(0, 300)})`);
    check(!(await stopShown(page)), 'Stop goes with the program');
  }

  // --- Stop, and Escape on the canvas, during the build -----------------------
  for (const how of ['Stop', 'Escape']) {
    const asked = await startAsked(page, 'sphere.txt', SPHERE);
    await page.locator('#screen').press('Enter');
    const building = asked && await builds(page, 'building');
    check(building && await stopShown(page) && /Building the hull/.test((await about(page)).status),
      `${how}: Enter builds the hull, and the page shows Stop while it runs`);
    // The page's own controls answer while the program builds.
    const t = await turns(page);
    console.log(`     the page's longest wait for its turn while building: ${t.longest} ms (${t.ticks} ticks of 10 ms in 2 s)`);
    check(t.ticks > 20 && t.longest < 1000, `${how}: the page has its turns during the build (longest wait ${t.longest} ms)`);
    const wasOpen = await page.evaluate(() => document.getElementById('about').open);
    const clicked = Date.now();
    await page.click('#about summary');
    const toggled = await until(() => page.evaluate((was) => document.getElementById('about').open !== was, wasOpen), 5000, 10);
    check(toggled && (await about(page)).state === 'running' && await build(page) === 'building',
      `${how}: the help opens and closes during the build (${Date.now() - clicked} ms), the build goes on`);

    const ms = await endsAfter(page, how === 'Stop' ? () => page.click('#stop-build') : () => page.locator('#screen').press('Escape'));
    console.log(`     ${how} to the program's end: ${Math.round(ms)} ms`);
    const a = await about(page);
    check(a.state === 'ended' && a.exitStatus === 2 && /the build was stopped \(Escape\); nothing more is written/.test(a.text) &&
      a.kept === null && !/points/.test(a.search) && ms >= 0 && ms < 3000,
    `${how} ends the build: status 2, nothing more written, the file forgotten, in ${Math.round(ms)} ms (${JSON.stringify(a).slice(0, 300)})`);
    check(!(await stopShown(page)), `${how}: Stop goes with the program`);
  }
  check(errors.length === 0, `no page errors (${errors.join('; ')})`);
} finally {
  await close();
}
finish();
