// The landing card in the page: after a played recording that lands, "Download the landing card"
// gives a PNG of 1200x630 drawn from the program's own SVG (trijet --debrief --card draws the same).
//
// usage: node --test tests/web/   (the page built in build/web, the native trijet in build/test;
// TRIJET_PAGE and TRIJET_PROGRAM name others)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { browser, downloadsFolder, openPage, program, root, server, sleep, useServerAndBrowser } from './page_support.mjs';

useServerAndBrowser();

const LANDING = path.join(root, 'tests/e2e/debrief/handbook_500ft.trijet');

async function downloadedPng(folder) {
  for (let i = 0; i < 100; ++i) {
    await sleep(100);
    const file = readdirSync(folder).find((f) => f.endsWith('.png'));
    if (file) return readFileSync(path.join(folder, file));
  }
  assert.fail('no PNG was downloaded into ' + folder);
}

test('after a played recording that lands, the landing card downloads as a PNG of 1200x630', async () => {
  const page = await openPage(browser, server.url, { width: 1200, height: 800 });
  const downloads = await downloadsFolder();
  assert.equal(await page.$eval('#save-card', (b) => b.hidden), true, 'no card before a landing');
  const input = await page.$('#open-recording');
  await Promise.all([page.waitForNavigation(), input.uploadFile(LANDING)]);
  await page.waitForFunction(() => !document.getElementById('replay').hidden, { timeout: 20000 });
  // To its end at once: the seek plays the recording headless, the debrief following it.
  await page.$eval('#frame', (bar) => {
    bar.value = bar.max;
    bar.dispatchEvent(new Event('change'));
  });
  await page.waitForFunction(() => !document.getElementById('save-card').hidden, { timeout: 30000 })
    .catch(() => assert.fail('the button never showed after the landing'));

  // The page's SVG is the native card of the same recording.
  const svg = await page.evaluate(() => window.Module.UTF8ToString(window.Module._trijet_landing_card()));
  const folder = mkdtempSync(path.join(tmpdir(), 'trijet-card-'));
  const native = path.join(folder, 'native.svg');
  execFileSync(program, ['--debrief', LANDING, '--card', native]);
  assert.equal(svg, readFileSync(native, 'utf8'), 'the page draws the card trijet --debrief --card draws');

  await page.click('#save-card');
  const png = await downloadedPng(downloads);
  assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], 'a PNG');
  assert.equal(png.subarray(12, 16).toString('latin1'), 'IHDR');
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1200, 630], 'its size');
  console.log(`the card of ${path.basename(LANDING)}: SVG ${Buffer.byteLength(svg)} bytes, PNG ${png.length} bytes`);
  await page.close();
});
