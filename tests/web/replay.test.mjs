// A recording played in the page with the replay's keys and its timeline: a frame picked on the
// bar shows the screen a script dumps there, the controls taken there hand the flight to the
// page's keys, and the recording downloaded then replays natively to the page's screen; the ready
// approaches are the program's own list, held at their end.
//
// usage: node --test tests/web/   (the page built in build/web, the native trijet in build/test;
// TRIJET_PAGE and TRIJET_PROGRAM name others)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { PHONES, TAKE_OFF_RECORDING, browser, downloadedRecording, downloadsFolder, dumpOf, openPage, program, root,
         server, sleep, useServerAndBrowser } from './page_support.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// A take-off with the four radio pairs set, 40 frames long: c Down after it puts up the hold,
// whose screen stands still until Enter.
const RECORDING = TAKE_OFF_RECORDING;

useServerAndBrowser();
const folder = mkdtempSync(path.join(tmpdir(), 'trijet-replay-'));

const statusOf = (page) => page.$eval('#replay-status', (p) => p.textContent);
const nativeDump = (script) => {
  const file = path.join(folder, 'native.script');
  writeFileSync(file, script);
  return execFileSync(program, ['--script', file], { encoding: 'utf8' });
};
const open = () => openPage(browser, server.url, { width: 1200, height: 800 });

async function waitForStatus(page, pattern, what) {
  await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('replay-status').textContent),
                             { timeout: 30000 }, pattern.source).catch(async () => {
    assert.fail(what + ': the status never matched ' + pattern + ': ' + await statusOf(page));
  });
}

test('a frame picked on the timeline, the controls taken there, and the recording replays natively', async () => {
  const page = await open();
  const downloads = await downloadsFolder();
  const recordingFile = path.join(folder, 'takeoff.trijet');
  writeFileSync(recordingFile, RECORDING);
  const input = await page.$('#open-recording');
  await Promise.all([page.waitForNavigation(), input.uploadFile(recordingFile)]);
  await page.waitForFunction(() => !document.getElementById('replay').hidden, { timeout: 20000 });

  // Paused by its button, then a frame picked on the bar, as a click or a touch leaves it.
  await page.click('#replay-pause');
  await waitForStatus(page, /paused/, 'the pause button');
  assert.equal(await page.$eval('#replay-pause', (b) => b.getAttribute('aria-pressed')), 'true');
  const picked = await page.$eval('#frame', (bar) => {
    bar.value = String(+bar.max - 8);
    bar.dispatchEvent(new Event('change'));
    return +bar.value;
  });
  await waitForStatus(page, /paused {2}frame \d+\//, 'the seek');
  await page.waitForFunction((index) => +document.getElementById('frame').value === index, { timeout: 10000 }, picked);
  const frame = +(await statusOf(page)).match(/frame (\d+)\//)[1];
  assert.ok(frame > 11 && frame < 40, 'a frame after the last key: ' + frame);
  const cut = RECORDING.replace('frame 40\n', '');
  assert.equal(await dumpOf(page), nativeDump(cut + `frame ${frame}\ndump\n`), 'the screen a script dumps there');

  // The controls taken there; the hold asked for with the page's keys reaches the program.
  await page.click('#take-controls');
  await page.waitForFunction(() => document.getElementById('replay').hidden, { timeout: 10000 });
  await page.focus('#screen');
  await page.keyboard.press('c');
  await page.keyboard.press('ArrowDown');
  await page.waitForFunction(() => /HOLD EFFECTIVE/.test(window.trijet.dump()), { timeout: 10000 });
  await sleep(500);
  const last = await dumpOf(page);

  await page.click('#save-recording');
  const recording = await downloadedRecording(downloads);
  assert.ok(recording.includes('type 1 Up'), 'the recording holds the keys before the take-over: ' + recording);
  assert.equal(nativeDump(recording + 'wait 2000\ndump\n'), last, 'the downloaded recording replays to the page\'s screen');

  // The flight taken over ended by the restart pair: the page no longer says it goes on.
  await page.focus('#screen');
  await page.keyboard.press('Enter');
  await page.keyboard.press('q');
  await page.keyboard.press('ArrowUp');
  await page.waitForFunction(() => /has ended/.test(document.getElementById('playing').textContent), { timeout: 10000 })
    .catch(async () => assert.fail('the page still says: ' + await page.$eval('#playing', (p) => p.textContent)));
  await page.close();
});

test('the ready approaches are the program\'s own list, and one chosen is held at its end', async () => {
  // Three lines an approach, the recording's path the third.
  const listed = execFileSync(program, ['--practice'], { encoding: 'utf8' }).split('\n\n')[0].split('\n').slice(1)
    .filter((line, i) => i % 3 === 2).map((line) => path.basename(line.trim()));
  const page = await open();
  const offered = await page.$$eval('#practice option', (options) => options.map((o) => o.value).filter((v) => v));
  assert.deepEqual(offered, listed);

  const chosen = 'rotterdam24-500ft.trijet';
  await Promise.all([page.waitForNavigation(), page.select('#practice', chosen)]);
  await waitForStatus(page, /paused {2}frame (\d+)\/\1/, 'held at its last frame');
  const text = readFileSync(path.join(root, 'practice', chosen), 'utf8');
  assert.equal(await dumpOf(page), nativeDump(text + 'dump\n'), 'the screen where --practice hands over');
  assert.equal(await page.$eval('#frame', (bar) => bar.value === bar.max), true, 'the bar at its end');

  // The replay's controls: named, large enough for a finger, and on the Tab path.
  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations);
  assert.deepEqual(violations.filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => v.id), [],
                   'axe-core on the replay');
  const small = await page.$$eval('#replay button, #frame', (controls) => controls.map((c) => [c.textContent || c.id, c.getBoundingClientRect()])
    .filter(([, r]) => r.width < 44 || r.height < 44).map(([n, r]) => `${n} ${r.width}x${r.height}`));
  assert.deepEqual(small, [], 'every replay control at least 44 by 44 px');
  await page.focus('#screen');
  const reached = new Set();
  for (let i = 0; i < 30; ++i) {
    await page.keyboard.press('Tab');
    reached.add(await page.evaluate(() => document.activeElement.getAttribute('aria-label') || document.activeElement.textContent));
  }
  for (const control of ['Frame of the recording', 'Pause', 'Faster', 'Step', 'Take the controls']) {
    assert.ok(reached.has(control), control + ' is on the Tab path: ' + [...reached].join(', '));
  }
  await page.close();
});

test('on a phone the replay fits the screen, and a tap takes the controls', async () => {
  const phone = PHONES.find((p) => p.what === 'landscape').viewport;
  const page = await openPage(browser, server.url, phone);
  await Promise.all([page.waitForNavigation(), page.select('#practice', 'rotterdam24.trijet')]);
  await waitForStatus(page, /paused {2}frame (\d+)\/\1/, 'held at its last frame');
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= phone.width, 'the page fits the phone');
  const screen = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  assert.ok(screen.left >= 0 && screen.right <= phone.width, `the screen is in sight: ${screen.left} to ${screen.right}`);
  const take = await page.$('#take-controls');
  await take.scrollIntoView();
  const box = await take.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(() => document.getElementById('replay').hidden, { timeout: 10000 })
    .catch(async () => assert.fail('the tap took nothing: ' + await statusOf(page)));
  await page.close();
});
