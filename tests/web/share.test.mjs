// A flight as a link: "Share this flight" after a played recording gives a link whose recording
// (read back here with zlib) plays in a fresh browser to the screen `trijet --script` dumps; its
// f= holds at that frame and c=1 hands the controls over there; a damaged link is said and
// changes nothing the page keeps; a recording too long for a link offers its file; and a link
// opens offline once the page is installed.
//
// usage: node --test tests/web/   (as replay.test.mjs)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { deflateRawSync, inflateRawSync } from 'node:zlib';
import { TAKE_OFF_RECORDING, browser, downloadedRecording, downloadsFolder, dumpOf, expectScreen, goldenDumps, keptByThePage, openPage,
         pageDir, program, server, useServerAndBrowser } from './page_support.mjs';
import { servePage } from './serve.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

useServerAndBrowser();
const folder = mkdtempSync(path.join(tmpdir(), 'trijet-share-'));

// A take-off with the four radio pairs set, 40 frames long.
const RECORDING = TAKE_OFF_RECORDING;
const LONGEST_LINK = 32768;

const toBase64Url = (bytes) => Buffer.from(bytes).toString('base64url');
const deflated = (text) => deflateRawSync(Buffer.from(text));
const decoded = (link) => {
  const data = new URL(link).hash.slice(1).split('&').find((p) => p.startsWith('r=')).slice(2);
  return inflateRawSync(Buffer.from(data, 'base64url')).toString('utf8');
};
const nativeDump = (script) => {
  const file = path.join(folder, 'native.script');
  writeFileSync(file, script);
  return execFileSync(program, ['--script', file], { encoding: 'utf8' });
};
const statusOf = (page) => page.$eval('#replay-status', (p) => p.textContent);
const wordsOf = (page) => page.evaluate(() => ({
  shown: document.getElementById('playing').hidden ? '' : document.getElementById('playing').textContent,
  live: document.getElementById('live').textContent,
}));

async function until(page, what, check, timeout = 30000) {
  await page.waitForFunction(check, { timeout }).catch(async () => {
    assert.fail(what + ': not seen; status ' + await statusOf(page) + '; words ' + JSON.stringify(await wordsOf(page)));
  });
}

// A replay on the page played on to its end, at 64x.
async function playedOn(page) {
  await until(page, 'the replay', () => !document.getElementById('replay').hidden);
  for (let i = 0; i < 5; ++i) await page.click('#replay-faster');
  await page.focus('#screen');
  await until(page, 'played', () => /has been played/.test(document.getElementById('playing').textContent));
}

// The recording in `file` played by "Play a recording", to its end.
async function played(page, file) {
  await Promise.all([page.waitForNavigation(), (await page.$('#open-recording')).uploadFile(file)]);
  await playedOn(page);
}

const recordingFile = (name, text) => {
  const file = path.join(folder, name);
  writeFileSync(file, text);
  return file;
};

test('shared after a played recording, the link plays in a fresh browser to the screen a script dumps', async () => {
  const page = await openPage(browser, server.url, { width: 1200, height: 800 });
  await played(page, recordingFile('takeoff.trijet', RECORDING));
  await page.click('#share-flight');
  await page.waitForFunction(() => document.getElementById('share-link').value !== '', { timeout: 10000 });
  const link = await page.$eval('#share-link', (f) => f.value);
  assert.match(link, new RegExp('^' + server.url.replace(/[.?]/g, '\\$&') + '#r=[A-Za-z0-9_-]+$'), 'the page, and r= only');
  assert.equal(decoded(link), RECORDING, 'the link holds the recording played');
  assert.match(await page.$eval('#share', (s) => s.textContent), /never sends to a server/);
  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => (await window.axe.run('#share', { resultTypes: ['violations'] })).violations);
  assert.deepEqual(violations.filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => v.id), [],
                   'axe-core on the share box');

  // Copied as it is shown.
  await browser.defaultBrowserContext().overridePermissions(new URL(server.url).origin,
                                                            ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await page.click('#share-copy');
  await until(page, 'copied', () => /copied/.test(document.getElementById('share-said').textContent), 5000);
  assert.equal(await page.$eval('#share-said', (p) => p.textContent), 'The link is copied.');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
  await page.close();

  const fresh = await browser.createBrowserContext();
  const opened = await openPage(fresh, link, { width: 1200, height: 800 });
  await playedOn(opened);
  assert.equal(await dumpOf(opened), nativeDump(decoded(link) + 'dump\n'), 'the last screen, as the script dumps it');
  assert.equal(await opened.evaluate(() => location.href), server.url, 'the fragment has left the address bar');
  const kept = JSON.parse(await keptByThePage(opened));
  assert.deepEqual([kept.session, kept.databases], [{}, []], 'a link is played without the browser\'s storage');
  await fresh.close();
});

test('a link from the frame shown holds there paused, and "try this landing" hands the controls over there', async () => {
  const page = await openPage(browser, server.url, { width: 1200, height: 800 });
  await Promise.all([page.waitForNavigation(), (await page.$('#open-recording')).uploadFile(recordingFile('takeoff.trijet', RECORDING))]);
  await until(page, 'the replay', () => !document.getElementById('replay').hidden);
  // A frame after the last key picked on the bar, paused there.
  await page.click('#replay-pause');
  await until(page, 'the pause', () => /paused/.test(document.getElementById('replay-status').textContent));
  await page.$eval('#frame', (bar) => {
    bar.value = String(+bar.max - 8);
    bar.dispatchEvent(new Event('change'));
  });
  await until(page, 'the seek', () => /paused {2}frame \d+\//.test(document.getElementById('replay-status').textContent));
  const frame = +(await statusOf(page)).match(/frame (\d+)\//)[1];
  await page.click('#share-flight');
  await page.waitForFunction(() => !document.getElementById('share-choices').hidden, { timeout: 10000 });
  assert.equal(+await page.$eval('#share-frame', (s) => s.textContent), frame, 'the frame offered is the one shown');
  await page.click('#share-from');
  const held = await page.$eval('#share-link', (f) => f.value);
  await page.click('#share-take');
  const handed = await page.$eval('#share-link', (f) => f.value);
  assert.match(held, new RegExp(`#r=[\\w-]+&f=${frame}$`));
  assert.equal(handed, held + '&c=1');
  await page.close();

  const fresh = await browser.createBrowserContext();
  const paused = await openPage(fresh, held, { width: 1200, height: 800 });
  await paused.waitForFunction((n) => new RegExp(`paused {2}frame ${n}/`).test(document.getElementById('replay-status').textContent),
                               { timeout: 30000 }, frame).catch(async () => assert.fail('not held: ' + await statusOf(paused)));
  const cut = RECORDING.replace('frame 40\n', '');
  assert.equal(await dumpOf(paused), nativeDump(cut + `frame ${frame}\ndump\n`), 'the screen a script dumps there');
  const taken = await openPage(fresh, handed, { width: 1200, height: 800 });
  await taken.waitForFunction((n) => document.getElementById('replay-status').textContent === `You have the controls from frame ${n}`,
                              { timeout: 30000 }, frame).catch(async () => assert.fail('not handed over: ' + await statusOf(taken)));
  assert.equal(await taken.$eval('#replay', (r) => r.hidden), true, 'the replay\'s panel has gone with the controls');
  await fresh.close();
});

// A good recording's DEFLATE, and the fragments made from it or in its place.
const good = deflated(RECORDING);
const DAMAGED = [
  { what: 'longer than a link may be', fragment: () => 'r=' + 'A'.repeat(LONGEST_LINK),
    why: /^This link cannot be played: the link is \d+ bytes, longer than the 32768 a link may be\.$/ },
  { what: 'DEFLATE cut short', fragment: () => 'r=' + toBase64Url(good.subarray(0, good.length - 5)),
    why: /^This link cannot be played: the recording's DEFLATE stream is cut short\.$/ },
  { what: 'not DEFLATE', fragment: () => 'r=' + toBase64Url(Buffer.from([0xff, 0xfe, 0xfd, 0xfc])),
    why: /^This link cannot be played: the recording is not raw DEFLATE \(.*invalid block type\)\.$/ },
  { what: 'bytes after the stream', fragment: () => 'r=' + toBase64Url(Buffer.concat([good, Buffer.from('more')])),
    why: /^This link cannot be played: bytes follow the end of the recording's DEFLATE stream\.$/ },
  { what: 'not base64url', fragment: () => 'r=' + toBase64Url(good).slice(0, 8) + '*' + toBase64Url(good).slice(8),
    why: /^This link cannot be played: the recording is not base64url: '\*' at character 9 after r=\.$/ },
  { what: 'padded', fragment: () => 'r=' + toBase64Url(good) + '==',
    why: /^This link cannot be played: the recording is not base64url: '=' at character \d+ after r= \(a link has no padding\)\.$/ },
  // A lone character of a group, or the last one's bits left over not zero.
  { what: 'base64url cut', fragment: () => 'r=' + (toBase64Url(good).length % 4 === 0 ? toBase64Url(good) + 'A' : toBase64Url(good).slice(0, -1) + 'B'),
    why: /^This link cannot be played: the recording's base64url is cut short or damaged at its end\.$/ },
  { what: 'a recording with an error', fragment: () => 'r=' + toBase64Url(deflated('clock 7\ntype S\nfly away\ndump\n')),
    why: /^This link cannot be played: line 3: unknown command .*fly/ },
  { what: 'a part it does not know', fragment: () => 'r=' + toBase64Url(good) + '&x=1',
    why: /^This link cannot be played: the link has a part it does not know: 'x=1'\.$/ },
  { what: 'c=1 without f=', fragment: () => 'c=1&r=' + toBase64Url(good),
    why: /^This link cannot be played: c=1 hands over at f=N, and the link has no f=\.$/ },
  { what: 'no frame', fragment: () => 'r=' + toBase64Url(good) + '&f=40000',
    why: /^This link cannot be played: f= is not a frame from 1 to 32767\.$/ },
];

test('a damaged link is said, on the page and to a screen reader, plays nothing and changes nothing kept', async () => {
  const page = await openPage(browser, server.url + '?clock=7');
  await page.evaluate(() => navigator.serviceWorker.ready);  // the offline files kept before the first look
  for (const { what, fragment, why } of DAMAGED) {
    await page.goto(server.url + '?clock=7');
    await page.waitForFunction(() => window.trijet && window.trijet.dump() !== '', { timeout: 20000 });
    const before = await keptByThePage(page);
    // Only the fragment changes: the page loads itself again for it.
    await page.goto(server.url + '?clock=7#' + fragment());
    await until(page, what, () => /cannot be played/.test(document.getElementById('live').textContent), 20000);
    const words = await wordsOf(page);
    assert.match(words.shown, why, what + ': on the page');
    assert.equal(words.live, words.shown, what + ': to a screen reader');
    assert.equal(await page.$eval('#replay', (r) => r.hidden), true, what + ': no replay');
    assert.equal(await page.evaluate(() => location.search + location.hash), '?clock=7', what + ': the link has left the address bar');
    assert.equal(await keptByThePage(page), before, what + ': nothing kept has changed');
    await page.focus('#screen');
    await expectScreen(page, goldenDumps('title')[0], what + ': the program starts as without a link');
  }
  await page.close();
});

test('a recording too long for a link says so, and offers its file', async () => {
  // Comments no compressor shortens, after the take-off's first line: the same flight.
  const [first, ...rest] = RECORDING.split('\n');
  const noise = Array.from({ length: 400 }, () => '# ' + randomBytes(75).toString('base64')).join('\n');
  const text = [first, noise, ...rest].join('\n');
  assert.ok(toBase64Url(deflated(text)).length > LONGEST_LINK, 'too long for a link natively too');
  const page = await openPage(browser, server.url, { width: 1200, height: 800 });
  const downloads = await downloadsFolder();
  await played(page, recordingFile('long.trijet', text));
  await page.click('#share-flight');
  await until(page, 'said', () => /too long for a link/.test(document.getElementById('share-said').textContent), 10000);
  assert.match(await page.$eval('#share-said', (p) => p.textContent),
               /^This flight is too long for a link: its link would be \d{5} bytes, and a link holds 32768 at the most\./);
  assert.deepEqual(await page.$$eval('#share-link, #share-copy, #share-save', (all) => all.map((e) => e.hidden)), [true, true, false]);
  await page.click('#share-save');
  assert.equal(await downloadedRecording(downloads), text, 'the recording, to send as a file');
  await page.close();
});

test('once the page is installed, a link plays offline', async () => {
  const own = await servePage(pageDir);
  const context = await browser.createBrowserContext();
  const page = await openPage(context, own.url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const cache = await caches.open('trijet-page');
    while (!(await cache.match('trijet.wasm'))) await new Promise((r) => setTimeout(r, 100));
  });
  own.close();
  const link = own.url + '#r=' + toBase64Url(good);
  const offline = await openPage(context, link, { width: 1200, height: 800 });
  await playedOn(offline);
  assert.equal(await dumpOf(offline), nativeDump(RECORDING + 'dump\n'));
  await context.close();
});
