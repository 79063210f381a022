// The debrief beside the screen: a played recording shows the grade and the findings' frames that
// trijet --debrief gives for it, each finding a button that takes the replay to the frame that
// shows it; the panel fits a phone's screen, held either way, without covering the cockpit; after
// a flight of one's own, "Fly it again from here" reloads and hands the controls over there, in
// that flight of the session.
//
// usage: node --test tests/web/   (the page built in build/web, the native trijet in build/test)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { PHONES, browser, dumpOf, openPage, program, root, server, sleep, useServerAndBrowser } from './page_support.mjs';

useServerAndBrowser();
const folder = mkdtempSync(path.join(tmpdir(), 'trijet-debrief-'));
const CALM = readFileSync(path.join(root, 'tests/e2e/debrief/handbook_500ft.trijet'), 'utf8');
// The handbook pilot's landing, and the same with a bank pair typed in the flare (tests/e2e/debrief/faults).
const LANDINGS = [
  { what: 'the handbook pilot\'s landing', text: CALM },
  { what: 'a bank pair in the flare', text: CALM.replace('frame 589\n', 'frame 584\ntype R Left\nframe 585\ntype R Right\nframe 589\n') },
];

function nativeDebrief(text, name) {
  const file = path.join(folder, name);
  writeFileSync(file, text);
  const out = execFileSync(program, ['--debrief', file], { encoding: 'utf8' });
  return { grade: /^grade ([A-F])/.exec(out)[1], frames: [...out.matchAll(/^ {2}frame (\d+):/gm)].map((m) => +m[1]) };
}

// The recording opened in the page, and sought to its end.
async function soughtToTheEnd(text, name, viewport = { width: 1200, height: 800 }) {
  const file = path.join(folder, name);
  writeFileSync(file, text);
  const page = await openPage(browser, server.url, viewport);
  const input = await page.$('#open-recording');
  await Promise.all([page.waitForNavigation(), input.uploadFile(file)]);
  await page.waitForFunction(() => !document.getElementById('replay').hidden, { timeout: 20000 });
  const before = await page.$eval('#debrief', (d) => d.hidden);
  await page.$eval('#frame', (bar) => {
    bar.value = bar.max;
    bar.dispatchEvent(new Event('change'));
  });
  return { page, before };
}

// The recording played, and sought to its end: the debrief shows once the replay reaches its touchdown.
async function playedToTheEnd(text, name, viewport) {
  const { page, before } = await soughtToTheEnd(text, name, viewport);
  assert.equal(before, true, 'no debrief before the touchdown');
  await page.waitForFunction(() => !document.getElementById('debrief').hidden, { timeout: 30000 })
    .catch(() => assert.fail('no debrief after the landing'));
  return page;
}

// The controls taken and the nose pushed down hard from 500 ft: the ground within seconds, a
// verdict, and its debrief.
async function flownIntoTheGround(page) {
  await page.click('#take-controls');
  await page.waitForFunction(() => document.getElementById('replay').hidden, { timeout: 10000 });
  await page.focus('#screen');
  for (let i = 0; i < 6; ++i) {
    await page.keyboard.press('p');
    await page.keyboard.press('ArrowDown');
    await sleep(300);
  }
  await page.waitForFunction(() => !document.getElementById('debrief').hidden, { timeout: 60000 })
    .catch(() => assert.fail('no debrief after the flight'));
}

const shownDebrief = (page) => page.evaluate(() => ({
  grade: /^Grade ([A-F]),/.exec(document.getElementById('debrief-grade').textContent)[1],
  frames: [...document.querySelectorAll('#debrief-findings li')].map((li) => +/^frame (\d+):/.exec(li.textContent)[1]),
  figures: document.getElementById('debrief-figures').textContent,
}));

test('a played recording shows the grade and the findings --debrief gives; a finding\'s button seeks to it', async () => {
  for (const [i, landing] of LANDINGS.entries()) {
    const native = nativeDebrief(landing.text, `landing${i}.trijet`);
    const page = await playedToTheEnd(landing.text, `landing${i}.trijet`);
    const shown = await shownDebrief(page);
    assert.deepEqual({ grade: shown.grade, frames: shown.frames }, native, landing.what);
    assert.match(shown.figures, /^touchdown \d+ ft\/min, \d+ kt \(V AT [+-]\d+\)/, landing.what + ': the summary\'s figures');
    await page.waitForFunction((g) => document.getElementById('live').textContent.startsWith(`Grade ${g},`),
                               { timeout: 5000 }, native.grade).catch(() => assert.fail(landing.what + ': the live region'));
    if (native.frames.length === 0) {
      await page.close();
      continue;
    }
    // The replay held at the frame that shows the finding: the one after the frame it is about.
    await page.click('#debrief-findings .finding');
    await page.waitForFunction((f) => new RegExp(`paused {2}frame ${f}/`).test(document.getElementById('replay-status').textContent),
                               { timeout: 20000 }, native.frames[0] + 1)
      .catch(async () => assert.fail(landing.what + ': the status says ' + await page.$eval('#replay-status', (p) => p.textContent)));
    await page.close();
  }
});

test('on a phone, held either way, the debrief fits the screen without scrolling and leaves the cockpit clear', async () => {
  for (const phone of PHONES) {
    const page = await playedToTheEnd(LANDINGS[1].text, `phone-${phone.what}.trijet`, phone.viewport);
    const fit = await page.evaluate(() => {
      const r = document.getElementById('debrief').getBoundingClientRect();
      const c = document.getElementById('screen').getBoundingClientRect();
      const overlap = r.left < c.right && c.left < r.right && r.top < c.bottom && c.top < r.bottom;
      return { inside: r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight + 0.5 && r.right <= innerWidth + 0.5,
               overlap, scrolled: scrollY, box: [r.left, r.top, r.right, r.bottom].map(Math.round),
               screen: [c.left, c.top, c.right, c.bottom].map(Math.round) };
    });
    assert.ok(fit.inside && !fit.overlap && fit.scrolled === 0, phone.what + ': ' + JSON.stringify(fit));
    // Its buttons each take a finger.
    const small = await page.$$eval('#debrief button', (bs) => bs.map((b) => b.getBoundingClientRect())
      .filter((r) => r.height < 44).length);
    assert.equal(small, 0, phone.what + ': a button under 44 px high');
    await page.close();
  }
});

test('after a flight of one\'s own, "Fly it again from here" reloads, plays the session to that frame and hands over', async () => {
  const page = await openPage(browser, server.url, { width: 1200, height: 800 });
  await Promise.all([page.waitForNavigation(), page.select('#practice', 'rotterdam24-500ft.trijet')]);
  await page.waitForFunction(() => /paused {2}frame (\d+)\/\1/.test(document.getElementById('replay-status').textContent),
                             { timeout: 30000 });
  await flownIntoTheGround(page);
  const d = await shownDebrief(page);
  assert.equal(d.grade, 'F', 'a verdict');
  assert.equal(await page.$eval('#save-log', (b) => b.hidden), false, 'the flight log offered for the flight taken over');
  assert.ok(await page.evaluate(() => window.Module._trijet_flight_log_size()) > 0, 'and it holds the flight');
  const frame = d.frames[0];
  page.on('dialog', (dialog) => dialog.accept());
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.$eval('#debrief-findings .fly-again', (b) => b.click())]).catch(async (e) => {
    assert.fail('no reload: ' + e.message + ': ' + await page.$eval('#playing', (p) => p.textContent));
  });
  await page.waitForFunction(() => /You have the controls/.test(document.getElementById('playing').textContent),
                             { timeout: 30000 }).catch(() => assert.fail('the controls were not handed over'));
  // Handed over there: the replay's last word was that frame of the flight.
  const said = await page.$eval('#replay-status', (p) => p.textContent);
  assert.equal(+(/controls from frame (\d+)/.exec(said) || [])[1], frame, said);
  assert.match(await dumpOf(page), /ALT:/, 'the panel, in flight');
  // After this load, the kept session's debrief is the one shown beside the title.
  const again = await openPage(browser, server.url, { width: 1200, height: 800 });
  await again.waitForFunction(() => !document.getElementById('debrief').hidden, { timeout: 10000 })
    .catch(() => assert.fail('the session kept across the reload shows no debrief'));
  assert.deepEqual((await shownDebrief(again)).frames, d.frames, 'the kept session\'s findings');
  await again.close();
  await page.close();
});

// Two flights of the same approach, the first flown on to frame 585 (ALT 40 or so) and restarted: the second
// taken over and flown into the ground. Its debrief is the session's flight 2, and "Fly it again"
// hands over in flight 2, not at the first flight's frame of the same number.
test('"Fly it again" after a session\'s second flight hands over in that flight', async () => {
  const approach = readFileSync(path.join(root, 'practice/rotterdam24-500ft.trijet'), 'utf8').replace(/^#.*\n/gm, '');
  const { page } = await soughtToTheEnd(approach + 'frame 585\ntype Q 1\n' + approach.replace(/^clock .*\n/, ''),
                                       'two-approaches.trijet');
  await page.waitForFunction(() => /paused {2}frame 547\//.test(document.getElementById('replay-status').textContent),
                             { timeout: 30000 }).catch(() => assert.fail('not held at the second flight\'s end'));
  await flownIntoTheGround(page);
  assert.match(await page.$eval('#debrief-what', (p) => p.textContent), /^Flight 2: /, 'numbered as the session numbers it');
  const frame = (await shownDebrief(page)).frames[0];
  assert.ok(frame > 547 && frame < 585, 'a finding the first flight has a frame of too: ' + frame);
  page.on('dialog', (dialog) => dialog.accept());
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.$eval('#debrief-findings .fly-again', (b) => b.click())]);
  await page.waitForFunction(() => /You have the controls/.test(document.getElementById('playing').textContent),
                             { timeout: 30000 }).catch(() => assert.fail('the controls were not handed over'));
  const said = await page.$eval('#replay-status', (p) => p.textContent);
  assert.equal(+(/controls from frame (\d+)/.exec(said) || [])[1], frame, said);
  // Handed over in the second flight: past the first flight's 585 frames on the timeline.
  const index = await page.$eval('#frame', (bar) => +bar.value);
  assert.ok(index > 585, 'handed over at frame index ' + index + ', in the first flight');
  await page.close();
});
