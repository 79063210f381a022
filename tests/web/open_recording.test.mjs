// "Play a recording": a recording far beyond sessionStorage's few megabytes plays, and one the
// program would not play is refused in words, on the page and in the live region, with nothing
// played, no reload and nothing the page keeps changed.
//
// usage: node --test tests/web/   (as page.test.mjs)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSync, mkdtempSync, openSync, readFileSync, writeFileSync, ftruncateSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { browser, drawnCellsDisagreeing, dumpOf, expectScreen, goldenDumps, keptByThePage, openPage, root, server,
         useServerAndBrowser } from './page_support.mjs';

useServerAndBrowser();

const folder = mkdtempSync(path.join(tmpdir(), 'trijet-open-'));
const MIB = 1024 * 1024;
const LONGEST = 256 * MIB;  // the native program's longest script (ScriptLimits::scriptBytes)

const wordsOf = (page) => page.evaluate(() => ({
  shown: document.getElementById('playing').hidden ? '' : document.getElementById('playing').textContent,
  live: document.getElementById('live').textContent,
}));

test('a 6 MB recording plays to its last frame', async () => {
  // The panel's script with 6 MB of comment lines after its first line: the same flight.
  const [first, ...rest] = readFileSync(path.join(root, 'tests/e2e/panel_amsterdam24.script'), 'utf8').split('\n');
  const padding = ('# ' + 'a long flight, written down '.repeat(4) + '\n').repeat(Math.ceil(6 * MIB / 115));
  const file = path.join(folder, 'large.txt');
  writeFileSync(file, [first, padding + rest.join('\n')].join('\n'));
  assert.ok(readFileSync(file).length > 6 * MIB);

  const page = await openPage(browser, server.url);
  const input = await page.$('#open-recording');
  await Promise.all([page.waitForNavigation(), input.uploadFile(file)]);
  await page.waitForFunction(() => /has been played/.test(document.getElementById('live').textContent), { timeout: 60000 })
    .catch(async () => assert.fail('not played: ' + JSON.stringify(await wordsOf(page))));
  assert.equal((await wordsOf(page)).shown, 'The recording has been played.');
  assert.equal(await dumpOf(page), goldenDumps('panel_amsterdam24')[0]);
  assert.deepEqual(await drawnCellsDisagreeing(page), [], 'the canvas shows the last frame');
  assert.equal(await page.evaluate(() => sessionStorage.length), 0, 'the recording was taken from where it was kept');
  await page.close();
});

// A file the size of `bytes` that holds no disk: the page refuses it on its size, unread.
function sparse(name, bytes) {
  const file = path.join(folder, name);
  const fd = openSync(file, 'w');
  ftruncateSync(fd, bytes);
  closeSync(fd);
  return file;
}

const REFUSED = [
  { what: 'empty', file: () => sparse('empty.txt', 0), why: /^This recording cannot be played: it is empty\.$/ },
  { what: 'one byte longer than the native program takes', file: () => sparse('long.txt', LONGEST + 1),
    why: new RegExp(`^This recording cannot be played: it is ${LONGEST + 1} bytes long, longer than the 256 MiB trijet plays\\.$`) },
  { what: 'a wrong line 3', file: () => {
    const file = path.join(folder, 'wrong.txt');
    writeFileSync(file, 'clock 7\ntype S\nfly away\ndump\n');
    return file;
  }, why: /^This recording cannot be played: line 3: unknown command .*fly/ },
  { what: 'escapes for a terminal in a line', file: () => {
    const file = path.join(folder, 'escapes.txt');
    writeFileSync(file, 'clock 20\n\x1b]52;c;cm0gLXJmIH4K\x07\n');
    return file;
  }, why: /^This recording cannot be played: line 2: unknown command '\\x1b\]52;c;cm0gLXJmIH4K\\x07'$/ },
  { what: 'waits beyond 48 hours', file: () => {
    const file = path.join(folder, 'waits.txt');
    writeFileSync(file, 'clock 20\n' + 'wait 1000000000\n'.repeat(2));
    return file;
  }, why: /^This recording cannot be played: line 2: .*48 hours/ },
];

for (const { what, file, why } of REFUSED) {
  test(`a recording refused (${what}) says why, and plays nothing`, async () => {
    const page = await openPage(browser, server.url + '?clock=7');
    const menu = goldenDumps('runway_menu');
    await expectScreen(page, menu[0], 'menu');
    const before = await keptByThePage(page);
    await page.evaluate(() => { window.notReloaded = true; });
    await (await page.$('#open-recording')).uploadFile(file());
    await page.waitForFunction(() => /cannot be played/.test(document.getElementById('live').textContent), { timeout: 10000 })
      .catch(async () => assert.fail('nothing said: ' + JSON.stringify(await wordsOf(page))));
    const words = await wordsOf(page);
    assert.match(words.shown, why, 'on the page');
    assert.equal(words.live, words.shown, 'to a screen reader');
    assert.equal(await page.evaluate(() => window.notReloaded), true, 'no reload');
    assert.equal(await page.$eval('#replay', (r) => r.hidden), true, 'no replay');
    assert.equal(await keptByThePage(page), before, 'nothing kept has changed');
    await expectScreen(page, menu[1], 'the menu goes on', 5000);
    await page.close();
  });
}
