// The point file reader of the page (the WebAssembly build, its own run time)
// against the program's: each file of a folder read by both, their listings
// of every point and value to the last bit the same.
//   node points_test.mjs PROBE_PAGE_DIR POINT_LISTING FILES_DIR
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { openBrowser, until } from './page_harness.mjs';

const [webDir, lister, filesDir] = process.argv.slice(2);
const { browser, url, close } = await openBrowser(webDir);
let failures = 0;
try {
  const page = await browser.newPage();
  await page.goto(url);
  if (!(await until(() => page.evaluate(() => typeof window.listPoints === 'function'), 20000)))
    throw new Error('the probe did not start');
  const names = fs.readdirSync(filesDir).sort();
  if (names.length < 10) throw new Error(`only ${names.length} files in ${filesDir}`);
  for (const name of names) {
    const native = execFileSync(lister, [name], { cwd: filesDir }).toString().replace(/^== .*\n/, '');
    const bytes = [...fs.readFileSync(path.join(filesDir, name))];
    const web = await page.evaluate(([n, b]) => window.listPoints(n, new Uint8Array(b)), [name, bytes]);
    if (web === native) {
      console.log(`ok: ${name}: ${native.split('\n')[0]}`);
    } else {
      console.log(`FAIL: ${name}\n--- the program read:\n${native}--- the page read:\n${web}`);
      failures += 1;
    }
  }
} finally {
  await close();
}
console.log(`${failures === 0 ? 'passed' : 'failed'}: the page's reader against the program's`);
process.exit(failures === 0 ? 0 : 1);
