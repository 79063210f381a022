// What the page's browser tests share: where things are, the local server and Chromium, the golden
// dumps, a page opened on the server, what it keeps in the browser, the menu and the loads typed,
// the screen awaited cell for cell, a downloaded recording, and the canvas held to the dump.
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { servePage } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const pageDir = process.env.TRIJET_PAGE || path.join(root, 'build/web');
export const program = process.env.TRIJET_PROGRAM || path.join(root, 'build/test/trijet');
export const chromium = process.env.CHROMIUM || '/usr/bin/chromium-headless-shell';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Phones, held upright and on their side, with a touch screen.
export const PHONES = [
  { what: 'portrait', viewport: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 } },
  { what: 'landscape', viewport: { width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true, deviceScaleFactor: 2 } },
];

// The page on a local server and a headless Chromium, for the tests of the file that asks: started
// before them, closed after them.
export let server, browser;
export function useServerAndBrowser() {
  before(async () => {
    server = await servePage(pageDir);
    browser = await puppeteer.launch({ executablePath: chromium, args: ['--no-sandbox'] });
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });
}

// The dumps of a golden file, one text each (25 glyph rows, 25 attribute rows, a blank line).
export function goldenDumps(name) {
  const lines = readFileSync(path.join(root, 'tests/e2e', name + '.dump'), 'utf8').split('\n');
  const dumps = [];
  for (let i = 0; i + 51 <= lines.length; i += 51) dumps.push(lines.slice(i, i + 51).join('\n') + '\n');
  return dumps;
}

// A tab on the page, started, with the cockpit given the keyboard.
export async function openPage(browser, url, viewport = { width: 1000, height: 600 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.trijet && window.trijet.dump() !== '', { timeout: 20000 });
  await page.focus('#screen');
  return page;
}

export const dumpOf = (page) => page.evaluate(() => window.trijet.dump());

// The screen, once `predicate` holds for its dump (else a failure that shows the screen).
export async function until(page, what, predicate, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let dump = '';
  while (Date.now() < end) {
    dump = await dumpOf(page);
    if (predicate(dump)) return dump;
    await sleep(40);
  }
  assert.fail(what + ': never came; the screen was\n' + dump.split('\n').slice(0, 25).join('\n'));
}

// A take-off with the four radio pairs set, 40 frames long.
export const TAKE_OFF_RECORDING = `clock 23
type S
type "4x" Enter
type "45" Enter
type "50" Enter
type Space
frame 8
type 1 Up
frame 9
type 2 Up
frame 10
type 3 Up
frame 11
type t Up
frame 40
`;

// What the page keeps in the browser: its storage, its databases and its offline files.
export const keptByThePage = (page) => page.evaluate(async () => {
  const caches_ = {};
  for (const name of await caches.keys()) {
    caches_[name] = (await (await caches.open(name)).keys()).map((r) => r.url).sort();
  }
  return JSON.stringify({
    session: { ...sessionStorage },
    local: { ...localStorage },
    databases: (await indexedDB.databases()).map((d) => d.name).sort(),
    caches: caches_,
  });
});

// Amsterdam 24 taken (at the menu's first poll when typed during the title), 30 t of payload and
// 60 t of fuel typed: the preparation's screen follows.
export async function typeMenuAndLoads(page) {
  await page.keyboard.press('s');
  await page.keyboard.type('30');
  await page.keyboard.press('Enter');
  await page.keyboard.type('60');
  await page.keyboard.press('Enter');
}

// A folder that the browser's downloads go to from now on.
export async function downloadsFolder() {
  const folder = mkdtempSync(path.join(tmpdir(), 'trijet-web-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  return folder;
}

// The recording the page has downloaded into `folder` (its name ends in .txt), once it is there.
export async function downloadedRecording(folder) {
  for (let i = 0; i < 100; ++i) {
    await sleep(100);
    const file = readdirSync(folder).find((f) => f.endsWith('.txt'));
    if (file) return readFileSync(path.join(folder, file), 'utf8');
  }
  assert.fail('no recording was downloaded into ' + folder);
}

// Real time is not exact to the pass: a screen is awaited until it shows, cell for cell.
export async function expectScreen(page, expected, what, timeoutMs = 15000) {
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
// ink where a glyph shows and none where the cell is blank or invisible. The cells that disagree.
export async function drawnCellsDisagreeing(page) {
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
