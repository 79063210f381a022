// The page's time and recordings, true to the terminal's: the menu's arrow at the terminal's
// pace, F1 at once in a long wait, a cockpit without the keyboard holding time with a notice
// beside the screen, a reload asked first mid-flight, a recording downloaded long after the last
// key replaying natively to the page's screen, and a played recording's last frame drawn.
//
// usage: node --test tests/web/   (as page.test.mjs)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { browser, downloadedRecording, downloadsFolder, drawnCellsDisagreeing, dumpOf, expectScreen, goldenDumps,
         openPage, program, root, server, sleep, typeMenuAndLoads, useServerAndBrowser } from './page_support.mjs';

useServerAndBrowser();

const open = (query, viewport) => openPage(browser, server.url + query, viewport);

// The menu and the preparation typed, the panel started.
async function toThePanel(page) {
  await typeMenuAndLoads(page);
  await expectScreen(page, goldenDumps('preparation_amsterdam24')[0], 'preparation', 20000);
  await page.keyboard.press(' ');
  await expectScreen(page, goldenDumps('panel_amsterdam24')[0], 'panel at frame 1');
}

test('the menu\'s arrow moves at the terminal\'s pace: 900 polls of 2 passes, 0.95 s', async () => {
  const page = await open('?clock=7');
  await expectScreen(page, goldenDumps('runway_menu')[0], 'menu');
  // Timed in the page itself, at each change of the arrow's row; the median of eight steps keeps a
  // late moment of a busy machine out of it.
  const intervals = await page.evaluate(() => new Promise((resolve) => {
    const arrowRow = () => window.trijet.dump().split('\n').findIndex((line) => line.includes('-->'));
    let row = arrowRow(), last = null;
    const seen = [];
    const timer = setInterval(() => {
      const now = arrowRow();
      if (now === row) return;
      row = now;
      const t = performance.now();
      if (last !== null) seen.push(t - last);
      last = t;
      if (seen.length === 8) {
        clearInterval(timer);
        resolve(seen);
      }
    }, 2);
  }));
  const median = [...intervals].sort((a, b) => a - b)[4];
  const terminal = 900 * 2 / 1900 * 1000;
  assert.ok(Math.abs(median - terminal) <= 0.1 * terminal,
            `arrow every ${median.toFixed(0)} ms against the terminal's ${terminal.toFixed(0)} ms ` +
            `(steps ${intervals.map((i) => i.toFixed(0)).join(' ')})`);
  await page.close();
});

test('F1 in the title\'s long wait shows the card at once and stops the clock', async () => {
  const page = await open('?clock=7');
  const title = goldenDumps('title')[0];
  await expectScreen(page, title, 'title');
  // A checksum of the canvas's pixels, taken in the page.
  const drawn = () => page.$eval('#screen', (c) => {
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let sum = 0;
    for (let i = 0; i < d.length; i += 4) sum = (sum * 31 + d[i] + 7 * d[i + 1]) >>> 0;
    return sum;
  });
  const before = await drawn();
  await page.keyboard.press('F1');
  // The title waits 6.8 s: a card that came only with the wait's end would not be here in 3.
  const end = Date.now() + 3000;
  let shown = false;
  while (!shown && Date.now() < end) {
    await sleep(50);
    shown = (await drawn()) !== before;
  }
  assert.ok(shown, 'the card is drawn while the title\'s wait goes on');
  assert.equal(await dumpOf(page), title, 'over the title');
  await sleep(7500);  // longer than the whole wait
  assert.equal(await dumpOf(page), title, 'the title\'s wait stood still under the card');
  await page.keyboard.press('x');
  await expectScreen(page, goldenDumps('runway_menu')[0], 'the wait goes on to the menu', 10000);
  await page.close();
});

test('a cockpit without the keyboard holds time, with a notice that covers none of the screen', async () => {
  for (const viewport of [{ width: 1000, height: 600 }, { width: 700, height: 900 }]) {
    const page = await open('?clock=7', viewport);
    const menu = goldenDumps('runway_menu');
    await expectScreen(page, menu[0], 'menu');
    await page.click('h1');  // beside the cockpit: the keyboard goes with the click
    const held = await dumpOf(page);
    const [notice, screen] = await page.evaluate(() => ['notice', 'screen'].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width, height: r.height };
    }));
    const what = `at ${viewport.width}x${viewport.height}`;
    assert.ok(notice.width > 0 && notice.height > 0, 'the notice shows ' + what);
    const overlaps = notice.left < screen.right && screen.left < notice.right &&
                     notice.top < screen.bottom && screen.top < notice.bottom;
    assert.ok(!overlaps, `the notice ${JSON.stringify(notice)} is off the screen ${JSON.stringify(screen)} ${what}`);
    await sleep(2500);  // the arrow would have moved twice
    assert.equal(await dumpOf(page), held, 'nothing moves without the keyboard ' + what);
    await page.click('#notice');
    assert.equal(await page.$eval('#notice', (n) => n.hidden), true, 'the notice goes with the keyboard back');
    await expectScreen(page, menu[1], 'time goes on with the keyboard back ' + what, 5000);
    await page.close();
  }
});

test('a reload, Back or closing asks first while a flight is on, and only then', async () => {
  const page = await open('?clock=7');
  const asks = () => page.evaluate(() => {
    const e = new Event('beforeunload', { cancelable: true });
    window.dispatchEvent(e);
    return e.defaultPrevented;
  });
  assert.equal(await asks(), false, 'at the title');
  await toThePanel(page);
  assert.equal(await asks(), true, 'in flight');
  // And the browser does ask.
  const asked = new Promise((resolve) => page.once('dialog', async (dialog) => {
    resolve(dialog.type());
    await dialog.dismiss();
  }));
  await page.close({ runBeforeUnload: true });
  assert.equal(await Promise.race([asked, sleep(5000).then(() => 'no dialog')]), 'beforeunload');
  await page.close();
});

test('a recording downloaded 20 s after the last key replays natively to the page\'s screen', async () => {
  const page = await open('?clock=7');
  const folder = await downloadsFolder();
  await toThePanel(page);
  for (const [key, arrow] of [['1', 'ArrowUp'], ['2', 'ArrowUp'], ['3', 'ArrowUp'], ['t', 'ArrowUp']]) {
    await page.keyboard.press(key);
    await page.keyboard.press(arrow);
    await sleep(1300);
  }
  await sleep(20000);  // the engines spool up and the aircraft rolls: every frame changes the panel
  // The screen and the download in one task of the page: the program stands still between them.
  const shown = await page.evaluate(() => {
    const dump = window.trijet.dump();
    document.getElementById('save-recording').click();
    return dump;
  });
  const recording = await downloadedRecording(folder);
  assert.match(recording, /# The run ended here/, 'the recording ends as --record ends a run');
  writeFileSync(path.join(folder, 'replay.script'), recording + 'dump\n');
  const replayed = execFileSync(program, ['--script', path.join(folder, 'replay.script')], { encoding: 'utf8' });
  assert.equal(replayed, shown);
  await page.close();
});

test('a played recording draws its last frame', async () => {
  const page = await open('');
  const input = await page.$('#open-recording');
  await Promise.all([page.waitForNavigation(), input.uploadFile(path.join(root, 'tests/e2e/panel_amsterdam24.script'))]);
  await page.waitForFunction(() => document.getElementById('playing').textContent.includes('has been played'),
                             { timeout: 60000 });
  assert.equal(await dumpOf(page), goldenDumps('panel_amsterdam24')[0]);
  assert.deepEqual(await drawnCellsDisagreeing(page), [], 'the canvas shows the last frame');
  await page.close();
});
