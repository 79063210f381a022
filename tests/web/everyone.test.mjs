// The page for everyone, in a real headless Chromium: a phone flies by taps alone in portrait and
// landscape, the keys on screen are buttons named as the key card names them and large enough for a
// finger, axe-core finds nothing serious at any screen, Tab leaves the cockpit and Shift+Tab comes
// back, and the page flies again after its server has gone (the service worker).
//
// usage: node --test tests/web/   (as page.test.mjs)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { servePage } from './serve.mjs';
import { PHONES, browser, dumpOf, goldenDumps, pageDir, root, server, sleep, typeMenuAndLoads, until,
         useServerAndBrowser } from './page_support.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

useServerAndBrowser();


const showing = (page, expected, what, timeoutMs) => until(page, what, (d) => d === expected, timeoutMs);

async function open(viewport, query = '?clock=7', b = browser, url = server.url) {
  const page = await b.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(url + query);
  await page.waitForFunction(() => window.trijet && window.trijet.dump() !== '', { timeout: 20000 });
  return page;
}

// A tap in the middle of the key the key card calls `name`.
async function tap(page, name) {
  const key = await page.$(`#key-grid button[aria-label="${name}"]`);
  assert.ok(key, 'a key named ' + name);
  const box = await key.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

async function serious(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations);
  return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '));
}

for (const phone of PHONES) {
  test(`a phone in ${phone.what} flies by taps alone: menu, both loads, the panel, engine 1`, async () => {
    const page = await open(phone.viewport);
    await page.waitForSelector('#key-grid button', { visible: true });
    const screen = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    const keys = await page.$eval('#key-grid', (g) => g.getBoundingClientRect().toJSON());
    // Nothing wider than the phone: a phone zooms such a page out, and the cockpit goes with it.
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= phone.viewport.width, 'the page fits the phone');
    assert.ok(screen.left >= 0 && screen.right <= phone.viewport.width, `the screen is in sight: ${screen.left} to ${screen.right}`);
    if (phone.what === 'landscape') {
      assert.ok(screen.width >= 0.55 * 844, `the screen is ${screen.width} px of 844`);
      assert.ok(keys.left >= screen.right, 'the keys are beside the screen');
      assert.ok(keys.bottom <= 390, 'the keys are all in sight');
    } else {
      assert.ok(keys.top >= screen.bottom, 'the keys are under the screen');
      assert.ok(await page.$eval('#rotate', (p) => p.offsetHeight > 0), 'portrait says landscape is larger');
    }

    await tap(page, 'S');  // during the title: Amsterdam 24 at the menu's first poll
    for (const name of ['3', '0', 'Enter', '6', '0', 'Enter']) await tap(page, name);
    await showing(page, goldenDumps('preparation_amsterdam24')[0], 'the preparation after taps', 30000);
    await tap(page, 'Space');
    await showing(page, goldenDumps('panel_amsterdam24')[0], 'the panel after taps');
    assert.deepEqual(await serious(page), [], 'axe-core on the panel with the keys on screen');

    // A letter or an engine's digit waits, shown, for its arrow.
    await tap(page, '1');
    assert.match(await page.$eval('#waiting', (p) => p.textContent), /^1 waiting/);
    await sleep(1500);  // longer than a frame: the pair still goes in whole
    await tap(page, 'Up');
    assert.equal(await page.$eval('#waiting', (p) => p.textContent), '');
    await until(page, 'engine 1 running', (d) => /^\s*\d+$/.test(d.split('\n')[9].slice(53, 56)), 15000);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test('the keys on screen are named as the key card names them, each at least 44 by 44 px', async () => {
  const page = await open(PHONES[0].viewport);
  await page.waitForSelector('#key-grid button', { visible: true });
  const group = await page.$('#keys');
  const tree = await page.accessibility.snapshot({ root: group, interestingOnly: false });
  const names = [];
  const walk = (node) => {
    if (node.role === 'button') names.push(node.name);
    for (const child of node.children || []) walk(child);
  };
  walk(tree);
  for (const name of ['S', 'T', 'Up', 'Down', 'Left', 'Right', 'Space', 'Enter', 'Backspace', 'F1',
                      '0', '1', '2', '3', '4', '5', '6', '7', '8', '9']) {
    assert.ok(names.includes(name), `a button named "${name}" among ${names.join(' ')}`);
  }
  assert.ok(!names.includes('Ctrl-C'), 'no key a page cannot send');
  const small = await page.$$eval('#key-grid button', (bs) => bs.map((b) => [b.getAttribute('aria-label'), b.getBoundingClientRect()])
    .filter(([, r]) => r.width < 44 || r.height < 44).map(([n, r]) => `${n} ${r.width}x${r.height}`));
  assert.deepEqual(small, []);
  await page.close();
});

test('axe-core finds nothing serious at the title, the menu, the preparation, the panel and the key card', async () => {
  const page = await open({ width: 1000, height: 600 });
  await page.focus('#screen');
  await showing(page, goldenDumps('title')[0], 'title');
  assert.deepEqual(await serious(page), [], 'title');
  await showing(page, goldenDumps('runway_menu')[0], 'menu', 15000);
  assert.deepEqual(await serious(page), [], 'menu');
  await typeMenuAndLoads(page);
  await until(page, 'preparation', (d) => d.includes('V 2'));
  assert.deepEqual(await serious(page), [], 'preparation');
  await page.keyboard.press(' ');
  await until(page, 'panel', (d) => d.includes('HDG:'));
  assert.deepEqual(await serious(page), [], 'panel');
  await page.keyboard.press('F1');
  await sleep(300);
  assert.deepEqual(await serious(page), [], 'key card');
  await page.close();
});

test('the title and the key card say what the page does: no --help, no Ctrl-C', async () => {
  const page = await open({ width: 1000, height: 600 });
  await page.focus('#screen');
  await showing(page, goldenDumps('title')[0], 'title');
  const title = await page.evaluate(() => Array.from({ length: 25 }, (_, r) => window.trijet.row(r + 1)).join('\n'));
  assert.doesNotMatch(title, /--help/);
  assert.match(title, /Keys: F1 in flight, and the Handbook/);
  assert.match(await dumpOf(page), /trijet --help/, 'the screen itself is the terminal\'s');
  await showing(page, goldenDumps('runway_menu')[0], 'menu', 15000);
  await page.keyboard.press('F1');
  await sleep(300);
  const card = await page.evaluate(() => Array.from({ length: 25 }, (_, r) => window.trijet.row(r + 1)).join('\n'));
  assert.match(card, /this card, time stopped/);
  assert.doesNotMatch(card, /Ctrl-C/);
  const handbook = await page.$eval('a[href="handbook.html"]', (a) => a.textContent);
  assert.equal(handbook, 'Handbook');
  await page.close();
});

test('Tab leaves the cockpit, the notice says how to come back, and Shift+Tab does', async () => {
  const page = await open({ width: 1000, height: 600 });
  await page.focus('#screen');
  await page.keyboard.press('Tab');
  const there = await page.evaluate(() => [document.activeElement.id, document.activeElement.tagName]);
  assert.notEqual(there[0], 'screen', 'Tab left the cockpit');
  assert.match(await page.$eval('#notice', (n) => (n.hidden ? '' : n.textContent)), /Shift\+Tab/);
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  // Every control is reached by Tab: no control is out of the tab order.
  const order = [];
  for (let i = 0; i < 12; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent));
  }
  for (const control of ['Handbook', 'read-figures', 'sound', 'save-recording', 'play-recording']) {
    assert.ok(order.includes(control), control + ' is in the tab order: ' + order.join(', '));
  }
  await page.close();
});

test('F2 reads the figures in words without leaving the cockpit; the status line is announced', async () => {
  const page = await open({ width: 1000, height: 600 });
  await page.focus('#screen');
  await typeMenuAndLoads(page);
  await until(page, 'preparation', (d) => d.includes('V 2'));
  await page.keyboard.press(' ');
  await until(page, 'the clearance', (d) => d.includes('CLEARED FOR TAKE OFF'));
  await page.waitForFunction(() => /CLEARED FOR TAKE OFF/.test(document.getElementById('live').textContent), { timeout: 3000 });
  await page.keyboard.press('F2');
  await page.waitForFunction(() => /IAS/.test(document.getElementById('live').textContent), { timeout: 3000 });
  const words = await page.$eval('#live', (l) => l.textContent);
  assert.match(words, /^IAS \d+ knots\. VSI level\. ALT 0 feet\. HDG \d \d \d\. N1 engine 1 shut down, engine 2 shut down, engine 3 shut down\. runway remaining \d+ feet\.$/);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.close();
});

test('a reload after the server has stopped still flies, practises an approach, and opens the handbook once opened (the service worker)', async () => {
  const own = await servePage(pageDir);
  const context = await browser.createBrowserContext();
  const page = await open({ width: 1000, height: 600 }, '?clock=7', context, own.url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    // The page's own files are kept once the worker is active; the ready approaches, which the page
    // tells the worker to keep, each by name.
    const approaches = [...document.querySelectorAll('#practice option')].filter((o) => o.value).map((o) => 'practice/' + o.value);
    const cache = await caches.open('trijet-page');
    const kept = async () => (await Promise.all(approaches.map((a) => cache.match(a)))).every((r) => r);
    while (!(await kept())) await new Promise((r) => setTimeout(r, 100));
  });
  // The handbook is not fetched at the start, only when it is opened, and it is kept then.
  assert.equal(await page.evaluate(async () => !!(await (await caches.open('trijet-page')).match('handbook.html'))), false,
               'the handbook kept before it was opened');
  const reading = await context.newPage();
  await reading.goto(own.url + 'handbook.html');
  await reading.waitForFunction(async () => !!(await (await caches.open('trijet-page')).match('handbook.html')), { timeout: 10000 });
  own.close();
  await reading.reload();
  assert.equal(await reading.$eval('h1', (h) => h.textContent), "The pilot's handbook", 'the handbook, offline');
  assert.equal(await reading.$eval('link[rel="stylesheet"]', (l) => l.sheet !== null && l.sheet.cssRules.length > 0), true,
               'the handbook\'s style, offline');
  await reading.close();
  await page.reload();
  await page.waitForFunction(() => window.trijet && window.trijet.dump() !== '', { timeout: 20000 });
  await page.focus('#screen');
  await showing(page, goldenDumps('title')[0], 'the title, offline');
  await typeMenuAndLoads(page);
  await showing(page, goldenDumps('preparation_amsterdam24')[0], 'the preparation, offline', 30000);
  await Promise.all([page.waitForNavigation(), page.select('#practice', 'rotterdam24.trijet')]);
  await page.waitForFunction(() => /paused {2}frame (\d+)\/\1/.test(document.getElementById('replay-status').textContent),
                             { timeout: 30000 }).catch(() => assert.fail('a ready approach, offline: not held at its end'));
  await context.close();
});

test('words: a bad ?clock= is said, the flight log is offered only with a flight, the sound choice stays', async () => {
  const page = await open({ width: 1000, height: 600 }, '?clock=abc');
  assert.match(await page.$eval('#clock-problem', (p) => (p.hidden ? '' : p.textContent)), /\?clock=abc is not a second/);
  assert.equal(await page.$eval('#save-log', (b) => b.hidden), true, 'no empty flight log offered');
  await page.click('#sound');
  await page.goto(server.url);
  await page.waitForFunction(() => window.trijet && window.trijet.dump() !== '', { timeout: 20000 });
  assert.equal(await page.$eval('#sound', (b) => b.checked), false, 'sound off after a reload');
  assert.equal(await page.$eval('#clock-problem', (p) => p.hidden), true, 'no clock line without ?clock=');
  await page.focus('#screen');
  await typeMenuAndLoads(page);
  await until(page, 'preparation', (d) => d.includes('V 2'));
  await page.keyboard.press(' ');
  await until(page, 'panel', (d) => d.includes('HDG:'));
  await page.waitForFunction(() => !document.getElementById('save-log').hidden, { timeout: 5000 });
  await page.close();
});

test('with JavaScript off the page is only the sentence that says so', async () => {
  const page = await browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.goto(server.url);
  assert.equal((await page.$eval('body', (b) => b.innerText)).trim(),
               'trijet needs JavaScript and WebAssembly, which this browser has switched off.');
  await page.close();
});

test('the handbook is a page of the site, made from the README', async () => {
  const page = await browser.newPage();
  await page.goto(server.url + 'handbook.html');
  const heads = await page.$$eval('h2', (hs) => hs.map((h) => h.textContent));
  const readme = readFileSync(path.join(root, 'README.md'), 'utf8');
  const section = readme.slice(readme.indexOf("## The pilot's handbook"));
  const expected = [...section.slice(0, section.indexOf('\n## ', 5)).matchAll(/^### (.*)$/gm)].map((m) => m[1]);
  assert.deepEqual(heads, expected);
  assert.ok(await page.$('table tbody tr'), 'the key table');
  assert.deepEqual(await serious(page), [], 'axe-core on the handbook');
  await page.close();
});
