// The cockpit's picture that the AppStream metainfo shows (docs/cockpit.png): the page, drawn by
// headless Chromium, on the very screen of a golden dump — by default the fourth of safe_landing,
// on the ILS 4 nm out, 1300 ft. The golden script, cut before that dump, is played in the page as
// "Play a recording" plays it (at 64x), and the picture taken of its last screen. Run by hand when the
// panel's look changes (the page built in build/web):
//
//   node tests/web/make_screenshot.mjs docs/cockpit.png [GOLDEN [DUMP]]
import puppeteer from 'puppeteer-core';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePage } from './serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = process.env.TRIJET_PAGE || path.join(root, 'build/web');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium-headless-shell';
const [output, golden = 'safe_landing', which = '3'] = process.argv.slice(2);
if (!output) {
  console.error('usage: node tests/web/make_screenshot.mjs OUTPUT.png [GOLDEN [DUMP]]');
  process.exit(2);
}
const index = Number(which);

// The golden's dumps without the lines of its show commands; its script up to that dump.
const dumpLines = readFileSync(path.join(root, 'tests/e2e', golden + '.dump'), 'utf8').split('\n')
  .filter((line) => !/^[A-Za-z0-9]+=/.test(line));
const expected = dumpLines.slice(index * 51, index * 51 + 51).join('\n') + '\n';
const scriptLines = readFileSync(path.join(root, 'tests/e2e', golden + '.script'), 'utf8').split('\n');
const dumpsAt = scriptLines.flatMap((line, i) => (line === 'dump' ? [i] : []));
const recording = path.join(mkdtempSync(path.join(tmpdir(), 'trijet-shot-')), golden + '.txt');
writeFileSync(recording, scriptLines.slice(0, dumpsAt[index]).filter((l) => !l.startsWith('show')).join('\n') + '\n');

const server = await servePage(pageDir);
const browser = await puppeteer.launch({ executablePath: chromium, args: ['--no-sandbox'] });
let status = 1;
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 600, deviceScaleFactor: 2 });
  await page.goto(server.url);
  await page.waitForFunction(() => window.trijet && window.trijet.dump() !== '', { timeout: 20000 });
  const input = await page.$('#open-recording');
  await Promise.all([page.waitForNavigation(), input.uploadFile(recording)]);
  await page.waitForFunction(() => !document.getElementById('replay').hidden, { timeout: 20000 });
  // Played at 64x to its end: its last screen stays.
  await page.focus('#screen');
  for (let i = 0; i < 5; ++i) await page.keyboard.press('+');
  await page.waitForFunction(() => document.getElementById('playing').textContent.includes('has been played'),
                             { timeout: 120000 });
  if (await page.evaluate(() => window.trijet.dump()) === expected) {
    await (await page.$('#screen')).screenshot({ path: output });
    status = 0;
  } else {
    console.error(`the page's last screen is not dump ${index} of ${golden}.dump`);
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
