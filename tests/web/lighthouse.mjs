// Lighthouse on the built page in mobile emulation (its default: a phone's
// screen, a slow network and a 4x slower CPU, simulated): the accessibility
// and performance scores, checked against 95 and 90. Scores, not timings,
// but the performance score still follows the machine's load: run it by
// itself (make lighthouse), not among the tests.
//
//   node lighthouse.mjs WEB_DIR [QUERY...]
//
// Chromium is CHROME_PATH, else /usr/bin/chromium. Exit status 0 when every
// page meets both scores, 1 when one does not, 77 when something is missing.
import path from 'node:path';
import { openBrowser, skip } from './page_harness.mjs';

let lighthouse, chromeLauncher;
try {
  ({ default: lighthouse } = await import('lighthouse'));
  chromeLauncher = await import('chrome-launcher');
} catch {
  skip('lighthouse is not installed in tests/web (run "make deps")');
}
const [webDir, ...queries] = process.argv.slice(2);
// The page's folder served as the page tests serve it; their browser is not used.
const { url, close } = await openBrowser(webDir ? path.resolve(webDir) : '');
const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROME_PATH || '/usr/bin/chromium',
  chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'],
});
const LEAST = { accessibility: 95, performance: 90 };
let failures = 0;
try {
  for (const query of queries.length ? queries : ['', '?steps=1', '?compare=quickhull,divide']) {
    const result = await lighthouse(url + query, {
      port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: Object.keys(LEAST),
    });
    const scores = Object.fromEntries(Object.keys(LEAST).map((k) => [k, Math.round(result.lhr.categories[k].score * 100)]));
    const audits = result.lhr.audits;
    const numbers = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift']
      .map((id) => `${id} ${audits[id]?.displayValue ?? '-'}`).join(', ');
    const ok = Object.keys(LEAST).every((k) => scores[k] >= LEAST[k]);
    if (!ok) failures += 1;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${query || '(no query)'}: accessibility ${scores.accessibility}, performance ${scores.performance} (${numbers})`);
    for (const [id, a] of Object.entries(audits)) {
      if (a.score !== null && a.score < 1 && result.lhr.categories.accessibility.auditRefs.some((r) => r.id === id && r.weight > 0))
        console.log(`     accessibility: ${id}: ${a.title}`);
    }
  }
} finally {
  await chrome.kill();
  await close();
}
process.exit(failures ? 1 : 0);
