// The page in a real headless Chromium: the golden dumps of tests/e2e hold for it, the cells are
// drawn as the dump says, F1 and a hidden tab stop time, a downloaded recording replays headless to
// the page's last screen, and a browser without WebAssembly is told so.
//
// usage: node --test tests/web/   (the page built in build/web, the native trijet in build/test;
// TRIJET_PAGE and TRIJET_PROGRAM name others)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { servePage } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const pageDir = process.env.TRIJET_PAGE || path.join(root, 'build/web');
const program = process.env.TRIJET_PROGRAM || path.join(root, 'build/test/trijet');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium-headless-shell';

// The dumps of a golden file, one text each (25 glyph rows, 25 attribute rows, a blank line).
function goldenDumps(name) {
  const lines = readFileSync(path.join(root, 'tests/e2e', name + '.dump'), 'utf8').split('\n');
  const dumps = [];
  for (let i = 0; i + 51 <= lines.length; i += 51) dumps.push(lines.slice(i, i + 51).join('\n') + '\n');
  return dumps;
}

let server, browser;

before(async () => {
  server = await servePage(pageDir);
  browser = await puppeteer.launch({ executablePath: chromium, args: ['--no-sandbox'] });
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function openPage(query = '', b = browser) {
  const page = await b.newPage();
  await page.setViewport({ width: 1000, height: 600 });
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.goto(server.url + query);
  await page.waitForFunction(() => window.trijet && window.trijet.dump() !== '', { timeout: 20000 });
  await page.focus('#screen');
  return page;
}

const dumpOf = (page) => page.evaluate(() => window.trijet.dump());
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Real time is not exact to the pass: a screen is awaited until it shows, cell for cell.
async function expectScreen(page, expected, what, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let found = '';
  while (Date.now() < end) {
    found = await dumpOf(page);
    if (found === expected) return;
    await sleep(40);
  }
  assert.equal(found, expected, what + ': the page never showed the expected screen');
}

// What the canvas shows, cell by cell, against the screen: the background of each cell's attribute,
// ink where a glyph shows and none where the cell is blank or invisible.
async function drawnCellsDisagreeing(page) {
  return page.evaluate(() => {
    // The glyphs as the canvas shows them (the page's words where the terminal's would mislead),
    // the attributes from the dump.
    const lines = window.trijet.dump().split('\n');
    for (let row = 0; row < 25; ++row) lines[row] = window.trijet.row(row + 1);
    const canvas = document.getElementById('screen');
    const w = canvas.width / 80, h = canvas.height / 25;
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const light = [0x33, 0xe0, 0x7a], dark = [0x04, 0x10, 0x0a];
    const same = (at, rgb) => Math.abs(pixels[at] - rgb[0]) + Math.abs(pixels[at + 1] - rgb[1]) +
                              Math.abs(pixels[at + 2] - rgb[2]) < 24;
    const wrong = [];
    for (let row = 0; row < 25; ++row) {
      const glyphs = [...lines[row]];
      for (let column = 0; column < 80; ++column) {
        const letter = lines[25 + row][column];
        if (letter === 'K' || letter === 'L') continue;  // blinking: either phase may show
        const background = letter === 'R' ? light : dark;
        const blank = glyphs[column] === ' ' || glyphs[column] === '\u00a0' || letter === '_';
        let ink = 0;
        for (let y = 0; y < h; ++y) {
          for (let x = 0; x < w; ++x) {
            if (!same(4 * ((row * h + y) * canvas.width + column * w + x), background)) ++ink;
          }
        }
        // A glyph leaves most of its cell in the background colour; the blocks fill theirs.
        const most = '\u2588\u258c\u2590\u2580\u2584'.includes(glyphs[column]) ? w * h : 0.7 * w * h;
        if (blank ? ink !== 0 : ink === 0 || ink > most) wrong.push(`row ${row + 1} column ${column + 1}`);
      }
    }
    return wrong;
  });
}

test('title, menu keys, preparation and the first frames equal the golden dumps, and are drawn so', async () => {
  const page = await openPage('?clock=7');
  const title = goldenDumps('title')[0];
  await expectScreen(page, title, 'title');
  assert.deepEqual(await drawnCellsDisagreeing(page), [], 'title drawn');

  // S typed during the title selects Amsterdam 24 at the menu's first poll.
  await page.keyboard.press('s');
  await page.keyboard.type('30');
  await page.keyboard.press('Enter');
  await page.keyboard.type('60');
  await page.keyboard.press('Enter');
  await expectScreen(page, goldenDumps('preparation_amsterdam24')[0], 'preparation', 20000);
  assert.deepEqual(await drawnCellsDisagreeing(page), [], 'preparation drawn');

  await page.keyboard.press(' ');
  await expectScreen(page, goldenDumps('panel_amsterdam24')[0], 'panel at frame 1');
  await expectScreen(page, goldenDumps('takeoff_amsterdam24')[0], 'panel at frame 7');
  assert.deepEqual(await drawnCellsDisagreeing(page), [], 'panel drawn');
  await page.close();
});

test('the key card stops the clock; the key that closes it does nothing else', async () => {
  const page = await openPage('?clock=7');
  const menu = goldenDumps('runway_menu');
  await expectScreen(page, menu[0], 'menu');
  const image = async () => createHash('sha1').update(await page.$eval('#screen', (c) => c.toDataURL())).digest('hex');
  const before = await image();
  await page.keyboard.press('F1');
  await sleep(300);
  const held = await dumpOf(page);
  assert.notEqual(await image(), before, 'the card is drawn over the screen');
  await sleep(2500);  // the arrow would have moved twice
  assert.equal(await dumpOf(page), held, 'nothing moves while the card shows');
  await page.keyboard.press('x');
  await sleep(300);
  assert.deepEqual(await drawnCellsDisagreeing(page), [], 'the screen is back');
  await expectScreen(page, menu[1], 'the menu goes on: the arrow moves on', 5000);
  await page.close();
});

test('a hidden tab holds time until it shows again', async () => {
  const page = await openPage('?clock=7');
  const menu = goldenDumps('runway_menu');
  await expectScreen(page, menu[0], 'menu');
  // Headless Chromium never hides a tab by itself: the page is told as a browser tells it.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const held = await dumpOf(page);
  await sleep(2500);
  assert.equal(await dumpOf(page), held, 'nothing moves while the tab is hidden');
  await setHidden(false);
  await expectScreen(page, menu[1], 'time goes on when the tab shows again', 5000);
  await page.close();
});

test('a downloaded recording replays headless to the page\'s last screen', async () => {
  const page = await openPage('?clock=23');
  const folder = mkdtempSync(path.join(tmpdir(), 'trijet-web-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });

  await page.keyboard.press('s');
  await page.keyboard.type('4x');
  await page.keyboard.press('Enter');
  await page.keyboard.type('40');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('5');
  await page.keyboard.press('Enter');
  await page.keyboard.type('50');
  await page.keyboard.press('Enter');
  await sleep(2500);
  await page.keyboard.press(' ');
  await sleep(3000);
  for (const [key, arrow] of [['1', 'ArrowUp'], ['2', 'ArrowUp'], ['3', 'ArrowUp'], ['t', 'ArrowUp']]) {
    await page.keyboard.press(key);
    await page.keyboard.press(arrow);
    await sleep(1300);
  }
  // The hold: the screen stands still until Enter, so the page's last screen can be read.
  await page.keyboard.press('c');
  await page.keyboard.press('ArrowDown');
  await sleep(2500);
  const last = await dumpOf(page);
  assert.match(last, /HOLD EFFECTIVE/, 'the hold shows');

  await page.click('#save-recording');
  let recording = '';
  for (let i = 0; i < 100 && !recording; ++i) {
    await sleep(100);
    const file = readdirSync(folder).find((f) => f.endsWith('.txt'));
    if (file) recording = readFileSync(path.join(folder, file), 'utf8');
  }
  assert.ok(recording.split('\n').includes('clock 23'), 'the recording has the clock of ?clock=23: ' + recording.slice(0, 200));
  writeFileSync(path.join(folder, 'replay.script'), recording + 'wait 2000\ndump\n');
  const replayed = execFileSync(program, ['--script', path.join(folder, 'replay.script')], { encoding: 'utf8' });
  assert.equal(replayed, last);
  await page.close();
});

test('a browser without WebAssembly is told so in words on the page', async () => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
  await page.goto(server.url);
  const words = await page.$eval('body', (b) => b.innerText);
  assert.match(words, /no WebAssembly/);
  await page.close();
});

test('a recording opened in the page plays in real time to its own last screen', async () => {
  const page = await openPage();
  const input = await page.$('#open-recording');
  await Promise.all([page.waitForNavigation(), input.uploadFile(path.join(root, 'tests/e2e/panel_amsterdam24.script'))]);
  await page.waitForFunction(() => document.getElementById('playing').textContent.includes('has been played'),
                             { timeout: 60000 });
  assert.equal(await dumpOf(page), goldenDumps('panel_amsterdam24')[0]);
  await page.close();
});
