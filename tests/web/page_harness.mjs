// What the browser programs share: the built page folder served on
// 127.0.0.1, the system's Chromium driven by playwright-core, and helpers
// that read the canvas and move the real pointer over it.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';

// Exit status for "nothing to run here": no built page or no browser.
export const SKIP = 77;

export function skip(why) {
  console.log(`SKIP: ${why}`);
  process.exit(SKIP);
}

// Serves webDir and starts Chromium; skips when either is missing.
// Returns { browser, url, persistent, close }.
export async function openBrowser(webDir) {
  if (!webDir || !fs.existsSync(path.join(webDir, 'index.html'))) {
    skip(`no built page in ${webDir} (run "make web")`);
  }
  let chromium;
  try {
    ({ chromium } = await import('playwright-core'));
  } catch {
    skip('playwright-core is not installed in tests/web (run "make deps")');
  }

  function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
      } catch { /* try the next name */ }
    }
    return null;
  }
  const executablePath = findChromium();
  if (!executablePath) skip('no chromium on PATH');

  // A static server for the page folder, on a free port of 127.0.0.1.
  const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
    '.wasm': 'application/wasm', '.css': 'text/css', '.png': 'image/png',
    '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
  };
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(webDir, path.normalize(rel));
    if (!file.startsWith(webDir + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      // Compressed for a browser that takes it, as web servers serve a site.
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        headers['Content-Encoding'] = 'gzip';
        data = zlib.gzipSync(data);
      }
      res.writeHead(200, headers);
      res.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;

  const options = {
    executablePath,
    headless: true,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required'],
  };
  const browser = await chromium.launch(options);
  return {
    browser, url,
    // A browser with a profile of its own in userDataDir (an installable
    // page must not be in a private window), as one context.
    persistent: (userDataDir, contextOptions) => chromium.launchPersistentContext(userDataDir, { ...options, ...contextOptions }),
    close: async () => {
      await browser.close();
      server.close();
    },
  };
}

// Summary of a canvas rectangle (inclusive bounds) computed in the page:
// counts of pixels by colour, and the bounding box of the pixels that are
// not black.
export async function region(page, x1, y1, x2, y2) {
  return page.evaluate(([x1, y1, x2, y2]) => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(x1, y1, x2 - x1 + 1, y2 - y1 + 1).data;
    const counts = {};
    let nonBlack = 0, minX = 1e9, minY = 1e9, maxX = -1, maxY = -1;
    const w = x2 - x1 + 1;
    for (let i = 0; i < d.length; i += 4) {
      const key = `${d[i]},${d[i + 1]},${d[i + 2]}`;
      counts[key] = (counts[key] || 0) + 1;
      if (d[i] || d[i + 1] || d[i + 2]) {
        nonBlack += 1;
        const x = x1 + (i / 4) % w, y = y1 + Math.floor(i / 4 / w);
        minX = Math.min(minX, x); maxX = Math.max(maxX, x);
        minY = Math.min(minY, y); maxY = Math.max(maxY, y);
      }
    }
    return { counts, nonBlack, box: [minX, minY, maxX, maxY] };
  }, [x1, y1, x2, y2]);
}
export const count = (r, rgb) => r.counts[rgb.join(',')] || 0;

// Moves the real pointer to screen pixel (x, y) of the canvas, whatever
// size CSS gives it.
export async function canvasPoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return [box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 480];
}
export async function moveTo(page, x, y) {
  const [px, py] = await canvasPoint(page, x, y);
  await page.mouse.move(px, py, { steps: 4 });
}
export async function clickAt(page, x, y) {
  await moveTo(page, x, y);
  await page.waitForTimeout(150);
  await page.mouse.down();
  await page.waitForTimeout(60);
  await page.mouse.up();
  await page.waitForTimeout(250);
}

// n points spread evenly over a sphere of the radius about 0, as the text of
// a points file (integers, one point a line): every one of them on the hull.
export function spherePoints(n, radius) {
  const lines = [];
  for (let k = 0; k < n; ++k) {
    const z = 1 - (2 * k + 1) / n, r = Math.sqrt(1 - z * z), a = k * Math.PI * (3 - Math.sqrt(5));
    lines.push(`${Math.round(radius * r * Math.cos(a))} ${Math.round(radius * r * Math.sin(a))} ${Math.round(radius * z)}`);
  }
  return lines.join('\n') + '\n';
}

// Polls cond (an async predicate) until it holds or ms have passed.
export async function until(cond, ms, step = 100) {
  const end = Date.now() + ms;
  for (;;) {
    if (await cond()) return true;
    if (Date.now() > end) return false;
    await new Promise((r) => setTimeout(r, step));
  }
}


// The checks of a browser program: check(ok, what) prints one line each;
// finish() says how many failed and ends the process, 1 if any did.
export function checks() {
  let failures = 0;
  return {
    check(ok, what) {
      console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
      if (!ok) failures += 1;
    },
    finish() {
      if (failures) {
        console.log(`${failures} check(s) failed`);
        process.exit(1);
      }
      console.log('all checks passed');
      process.exit(0);
    },
  };
}
