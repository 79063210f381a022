// The page in a real headless Chromium: the golden dumps of tests/e2e hold for it, the cells are
// drawn as the dump says, F1 and a hidden tab stop time, a downloaded recording replays headless to
// the page's last screen, and a browser without WebAssembly is told so.
//
// usage: node --test tests/web/   (the page built in build/web, the native trijet in build/test;
// TRIJET_PAGE and TRIJET_PROGRAM name others)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { browser, downloadedRecording, downloadsFolder, drawnCellsDisagreeing, dumpOf, expectScreen, goldenDumps,
         openPage, program, root, server, sleep, typeMenuAndLoads, useServerAndBrowser } from './page_support.mjs';

useServerAndBrowser();

// A tab on the page at `query`.
const open = (query = '') => openPage(browser, server.url + query);

test('title, menu keys, preparation and the first frames equal the golden dumps, and are drawn so', async () => {
  const page = await open('?clock=7');
  const title = goldenDumps('title')[0];
  await expectScreen(page, title, 'title');
  assert.deepEqual(await drawnCellsDisagreeing(page), [], 'title drawn');

  // S typed during the title selects Amsterdam 24 at the menu's first poll.
  await typeMenuAndLoads(page);
  await expectScreen(page, goldenDumps('preparation_amsterdam24')[0], 'preparation', 20000);
  assert.deepEqual(await drawnCellsDisagreeing(page), [], 'preparation drawn');

  await page.keyboard.press(' ');
  await expectScreen(page, goldenDumps('panel_amsterdam24')[0], 'panel at frame 1');
  await expectScreen(page, goldenDumps('takeoff_amsterdam24')[0], 'panel at frame 7');
  assert.deepEqual(await drawnCellsDisagreeing(page), [], 'panel drawn');
  await page.close();
});

test('the key card stops the clock; the key that closes it does nothing else', async () => {
  const page = await open('?clock=7');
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
  const page = await open('?clock=7');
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
  const page = await open('?clock=23');
  const folder = await downloadsFolder();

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
  const recording = await downloadedRecording(folder);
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
  const page = await open();
  const input = await page.$('#open-recording');
  await Promise.all([page.waitForNavigation(), input.uploadFile(path.join(root, 'tests/e2e/panel_amsterdam24.script'))]);
  await page.waitForFunction(() => document.getElementById('playing').textContent.includes('has been played'),
                             { timeout: 60000 });
  assert.equal(await dumpOf(page), goldenDumps('panel_amsterdam24')[0]);
  await page.close();
});
