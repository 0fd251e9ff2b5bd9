// The backend contract's table (tests/programs/backend_contract.tsv) on the
// web backend: the probe page in Chromium, the actions as the browser's own
// pointer and key events, the probe's answers compared with the table's.
//   node contract_test.mjs PROBE_PAGE_DIR TABLE
import fs from 'node:fs';
import { openBrowser, moveTo, until } from './page_harness.mjs';

const [webDir, tablePath] = process.argv.slice(2);
const { browser, url, close } = await openBrowser(webDir);
let failures = 0;
try {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  await page.goto(url);
  const replies = () => page.evaluate(() => window.Module.probeReplies.length);
  if (!(await until(async () => (await replies()) > 0, 20000))) throw new Error('the probe did not start');

  // The scripted runner's key names as the browser names them, from the
  // program's one table of named keys.
  const keyName = await page.evaluate(() => window.Module.hulldemoWeb.scriptKeys);
  async function perform(action) {
    const [verb, ...rest] = action.split(' ');
    if (verb === '-') return;
    if (verb === 'move') await moveTo(page, Number(rest[0]), Number(rest[1]));
    else if (verb === 'click') { await page.mouse.down(); await page.waitForTimeout(60); await page.mouse.up(); }
    else if (verb === 'press') await page.mouse.down();
    else if (verb === 'release') await page.mouse.up();
    else if (verb === 'type') await page.keyboard.type(rest.join(' '), { delay: 20 });
    else if (verb === 'key') {
      // The keys go to the focused canvas; a browser key (F1, F10) may have
      // moved the focus elsewhere, as the browser does with it.
      await page.focus('#screen');
      await page.keyboard.press(keyName[rest[0]] || rest[0], { delay: 20 });
    }
    else throw new Error(`unknown action '${action}'`);
    await page.waitForTimeout(30);
  }
  function meets(reply, answer) {
    const m = /^delay (\d+)\.\.(\d+)$/.exec(answer);
    if (!m || !reply.startsWith('delay ')) return reply === answer;
    const got = Number(reply.slice(6));
    return got >= Number(m[1]) && got <= Number(m[2]);
  }

  let rows = 0;
  for (const line of fs.readFileSync(tablePath, 'utf8').split('\n')) {
    if (line === '' || line.startsWith('#')) continue;
    const [action, command, answer] = line.split('\t');
    for (const a of action.split(';')) await perform(a);
    const before = await replies();
    await page.evaluate((c) => window.Module.probeCommands.push(c), command);
    if (!(await until(async () => (await replies()) > before, 10000, 20))) {
      console.log(`FAIL: ${action} / ${command}: no answer`);
      failures += 1;
      continue;
    }
    const reply = await page.evaluate((i) => window.Module.probeReplies[i], before);
    if (meets(reply, answer)) console.log(`ok: ${action} / ${command} -> ${reply}`);
    else { console.log(`FAIL: ${action} / ${command} -> '${reply}', expected '${answer}'`); failures += 1; }
    rows += 1;
  }
  if (rows === 0) { console.log(`FAIL: no rows in ${tablePath}`); failures += 1; }
} finally {
  await close();
}
console.log(`${failures === 0 ? 'passed' : 'failed'}: the web backend against the contract table`);
process.exit(failures === 0 ? 0 : 1);
