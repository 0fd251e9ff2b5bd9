// What the page costs while the program waits for input, and how fast a
// button lights up: brings the program to each waiting state with headless
// Chromium's real pointer and keyboard and reads the main thread's busy time
// (the browser's own task accounting) over SECONDS in each.
//
//   node page_idle.mjs WEB_DIR [SECONDS]
//
// The latency runs from the pointer's move event to the first picture put on
// the canvas in which the button's pixel has changed.
import path from 'node:path';
import { canvasPoint, clickAt, moveTo, openBrowser, until } from '../../tests/web/page_harness.mjs';

const webDir = path.resolve(process.argv[2] || 'build-web/site');
const seconds = Number(process.argv[3] || 10);
const { browser, url, close } = await openBrowser(webDir);

function fail(what) {
  console.log(`page_idle: ${what}`);
  process.exitCode = 1;
}

try {
  const page = await browser.newPage({ viewport: { width: 1100, height: 900 } });
  await page.goto(url);
  if (!(await until(() => page.evaluate(() => window.hulldemoPage?.state === 'running'), 20000))) {
    throw new Error('the program did not start');
  }
  await page.waitForTimeout(1000);

  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  async function measure(what) {
    await page.waitForTimeout(1000);
    const t0 = Date.now(), b0 = await busy();
    await page.waitForTimeout(seconds * 1000);
    const share = (await busy() - b0) / ((Date.now() - t0) / 1000);
    console.log(`page, ${(what + ':').padEnd(36)} ${(100 * share).toFixed(2).padStart(6)} % of the main thread`);
  }

  // Every picture put on the canvas is checked at the armed point.
  await page.evaluate(() => {
    const ctx = window.Module.hulldemoWeb.ctx;
    const put = ctx.putImageData.bind(ctx);
    const probe = window.hulldemoProbe = { armed: false, x: 0, y: 0, rest: 0, moved: 0, lit: 0 };
    const at = (data, x, y) => {
      const i = 4 * (y * 640 + x);
      return data[i] << 16 | data[i + 1] << 8 | data[i + 2];
    };
    probe.restingAt = (x, y) => at(ctx.getImageData(0, 0, 640, 480).data, x, y);
    window.addEventListener('mousemove', (e) => {
      if (probe.armed && !probe.moved) probe.moved = e.timeStamp;
    }, true);
    ctx.putImageData = (image, dx, dy) => {
      put(image, dx, dy);
      if (probe.armed && probe.moved && !probe.lit && at(image.data, probe.x, probe.y) !== probe.rest) {
        probe.lit = performance.now();
      }
    };
  });
  async function highlight(what, x, y) {
    const [ix, iy] = await canvasPoint(page, x, y);
    const [ox, oy] = await canvasPoint(page, 400, 300);
    const times = [];
    for (let round = 0; round < 10; ++round) {
      await page.mouse.move(ox, oy);
      await page.waitForTimeout(400);
      await page.evaluate(([x, y]) => {
        const p = window.hulldemoProbe;
        Object.assign(p, { x, y, rest: p.restingAt(x, y), moved: 0, lit: 0, armed: true });
      }, [x, y]);
      await page.mouse.move(ix, iy);
      const lit = await until(() => page.evaluate(() => window.hulldemoProbe.lit > 0), 2000, 5);
      const p = await page.evaluate(() => {
        const p = window.hulldemoProbe;
        p.armed = false;
        return { moved: p.moved, lit: p.lit };
      });
      if (!lit) {
        fail(`${what}: no highlight within 2 s`);
        return;
      }
      times.push(p.lit - p.moved);
    }
    times.sort((a, b) => a - b);
    console.log(`page, ${what} move-to-highlight: median ${times[5].toFixed(1)} max ${times[9].toFixed(1)} ms`);
    await page.mouse.move(ox, oy);
  }

  await moveTo(page, 400, 300);
  await measure('the chooser waiting');
  await highlight('chooser', 300, 60);
  await clickAt(page, 450, 45);
  await measure('the prompt waiting for a key');
  await page.keyboard.type('30', { delay: 50 });
  await page.keyboard.press('Enter');
  await page.waitForTimeout(300);
  await moveTo(page, 400, 300);
  await measure('the main menu waiting');
  await moveTo(page, 100, 175);
  await measure('the main menu, pointer on a button');
  await moveTo(page, 400, 300);
  await highlight('main menu', 200, 190);
  await clickAt(page, 100, 125);
  await moveTo(page, 400, 300);
  await measure('the rotation menu waiting');
  await highlight('rotation menu', 200, 190);
} finally {
  await close();
}
