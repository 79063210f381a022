// The page on a phone as a newcomer meets it, by taps alone, held upright and on its side: the
// page's own buttons leave the flight its time and a hold says so in sight; a ready approach
// reloads at the top with its name in the list and the replay in sight; the cockpit's cells as
// large as the keys leave room for; the runway menu's runways as buttons; the handbook beside the
// flight; the live region saying each screen once.
//
// usage: node --test tests/web/   (as page.test.mjs)
import { test as nodeTest } from 'node:test';
// A tap that takes nothing would otherwise wait for ever: each test ends in 90 s at most.
const test = (name, fn) => nodeTest(name, { timeout: 90000 }, fn);
import assert from 'node:assert/strict';
import { PHONES, browser, dumpOf, goldenDumps, server, sleep, until, useServerAndBrowser } from './page_support.mjs';

useServerAndBrowser();

async function open(viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(server.url + '?clock=7');
  await page.waitForFunction(() => window.trijet && window.trijet.dump() !== '', { timeout: 20000 });
  await page.waitForSelector('#key-grid button', { visible: true });
  return page;
}


// A finger's tap in the middle of what `selector` finds, scrolled to first as a finger would.
async function tapOn(page, selector) {
  const element = await page.$(selector);
  assert.ok(element, 'something at ' + selector);
  await element.scrollIntoView();
  const box = await element.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

const tapKey = (page, name) => tapOn(page, `#key-grid button[aria-label="${name}"]`);

// Where an element is in the window now, or null when it is not shown.
const placeOf = (page, selector) => page.$eval(selector, (e) => (e.offsetParent || e.getClientRects().length
  ? e.getBoundingClientRect().toJSON() : null));

const inSight = (r, viewport) => r && r.top >= 0 && r.left >= 0 && r.bottom <= viewport.height && r.right <= viewport.width;

const cellOf = (page) => page.$eval('#screen', (c) => [c.getBoundingClientRect().width / 80, c.getBoundingClientRect().height / 25]);

// The cells each way a phone is held: on its side as large as six columns of 44 px keys beside
// leave room for; upright the phone's width is the bound (9 device px).
const CELLS = { landscape: [7, 14], portrait: [4.5, 9] };

for (const phone of PHONES) {
  const viewport = phone.viewport;

  test(`${phone.what}: the cockpit's cells are ${CELLS[phone.what].join('x')} px, the keys 44 px and in sight`, async () => {
    const page = await open(viewport);
    assert.deepEqual(await cellOf(page), CELLS[phone.what]);
    const keys = await page.$$eval('#key-grid button', (bs) => bs.map((b) => b.getBoundingClientRect().toJSON()));
    assert.ok(keys.every((k) => k.width >= 44 && k.height >= 44), 'every key 44 px or more');
    const screen = await placeOf(page, '#screen');
    assert.ok(inSight(screen, viewport), 'the cockpit in sight');
    if (phone.what === 'landscape') {
      assert.ok(keys.every((k) => inSight(k, viewport) && k.left >= screen.right), 'every key in sight beside the cockpit');
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test(`${phone.what}: a tap on the page's own buttons leaves the flight its time; a hold says so in sight, for a finger`, async () => {
    const page = await open(viewport);
    await page.focus('#screen');
    // At the title: a tap on each, and time goes on (the title gives way to the menu by the clock).
    const sound = await page.$eval('#sound', (b) => b.checked);
    for (const selector of ['label:has(> #sound)', '#save-recording', '#read-figures']) {
      await tapOn(page, selector);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', selector + ' left the cockpit its keys');
      assert.equal(await page.$eval('#held', (h) => h.hidden), true, selector + ': no hold');
    }
    assert.equal(await page.$eval('#sound', (b) => b.checked), !sound, 'the tap on "sound" switched it');
    await page.evaluate(() => window.scrollTo(0, 0));
    await until(page, 'the menu, time running', (d) => d.includes('Take Off Runway Selection'));

    // A hold (the list of approaches takes the keys): said where the pilot looks, a tap away.
    await page.evaluate(() => { document.getElementById('practice').focus(); window.scrollTo(0, 0); });
    const held = await placeOf(page, '#held');
    assert.ok(inSight(held, viewport), `the hold said in sight: ${JSON.stringify(held)}`);
    const words = await page.$eval('#held', (h) => h.textContent);
    assert.match(words, /tap the cockpit/);
    assert.doesNotMatch(words, /Shift\+Tab|Click/);
    await tapOn(page, '#held');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    assert.equal(await page.$eval('#held', (h) => h.hidden), true, 'the hold ended by the tap');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test(`${phone.what}: a ready approach reloads at the top, named in the list, the replay and its buttons in sight`, async () => {
    const page = await open(viewport);
    await page.evaluate(() => document.getElementById('practice').scrollIntoView());
    await Promise.all([page.waitForNavigation(), page.select('#practice', 'rotterdam24.trijet')]);
    await page.waitForFunction(() => !document.getElementById('replay').hidden &&
      document.querySelectorAll('#replay-buttons button').length > 0, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.scrollY), 0, 'not scrolled');
    assert.equal(await page.$eval('#practice', (l) => l.value), 'rotterdam24.trijet', 'the list names the approach');
    const screen = await placeOf(page, '#screen');
    assert.ok(inSight(screen, viewport), `the cockpit whole in sight: ${JSON.stringify(screen)}`);
    const buttons = await page.$$eval('#replay-buttons button', (bs) => bs.map((b) => [b.textContent, b.getBoundingClientRect().toJSON()]));
    for (const name of ['Take the controls', '60 back', '60 on', 'Start of the flight', 'Pause']) {
      assert.ok(buttons.some(([n]) => n === name), 'a button ' + name);
    }
    const out = buttons.filter(([, r]) => !inSight(r, viewport) || r.width < 44 || r.height < 44).map(([n]) => n);
    assert.deepEqual(out, [], 'every replay button 44 px and in sight without scrolling');
    const bar = await placeOf(page, '#frame');
    assert.ok(inSight(bar, viewport) && bar.height >= 44, 'the timeline in sight');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test(`${phone.what}: a tap on a runway's name takes that runway when the arrow reaches it; the live region says each screen once`, async () => {
    const page = await open(viewport);
    await page.focus('#screen');
    await page.evaluate(() => {
      window.spoken = [];
      new MutationObserver(() => { const t = document.getElementById('live').textContent; if (t) window.spoken.push(t); })
        .observe(document.getElementById('live'), { childList: true, characterData: true, subtree: true });
    });
    await page.waitForSelector('#runway-list button', { visible: true, timeout: 20000 });
    const names = await page.$$eval('#runway-list button', (bs) => bs.map((b) => b.textContent));
    assert.equal(names.length, 6);
    // The fifth: the arrow passes four others on its way, each a frame a wrong tap would have taken.
    await tapOn(page, '#runway-list button:nth-child(5)');
    assert.equal(await page.$eval('#runway-list button:nth-child(5)', (b) => b.getAttribute('aria-pressed')), 'true');
    await until(page, 'the loads asked', (d) => d.includes('Enter Payload'), 30000);
    for (const name of ['3', '0', 'Enter', '6', '0', 'Enter']) await tapKey(page, name);
    const preparation = await until(page, 'the preparation', (d) => d.includes('Press any key'), 20000);
    assert.match(preparation.split('\n')[5], /Take Off Runway\s+LHR 10R/, 'London Heathrow 10R taken');
    assert.equal(await page.$eval('#runways', (r) => r.hidden), true, 'the list goes with the menu');

    await sleep(1000);  // the screen's words settle before they are said
    const spoken = await page.evaluate(() => window.spoken);
    const count = (re) => spoken.filter((t) => re.test(t)).length;
    assert.equal(count(/Take Off Runway Selection/), 1, 'the menu said once, though its arrow moves: ' + spoken.join(' | '));
    assert.equal(count(/Enter Payload/), 1, 'the payload\'s prompt said once, though its answer is typed: ' + spoken.join(' | '));
    assert.equal(count(/Enter Fuel Load[^|.]*\?/), 1, 'the fuel\'s prompt said once: ' + spoken.join(' | '));
    assert.equal(count(/Press any key/), 1, 'the preparation\'s last prompt said');
    await tapKey(page, 'Space');
    await until(page, 'the panel', (d) => d.includes('HDG:'));
    await page.waitForFunction(() => !/Press any key/.test(document.getElementById('live').textContent), { timeout: 3000 })
      .catch(() => assert.fail('the preparation\'s words stayed into the flight'));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test(`${phone.what}: the handbook opens beside the flight, time held and said so until the pilot taps back`, async () => {
    const page = await open(viewport);
    await page.focus('#screen');
    const link = await page.$eval('a[href="handbook.html"]', (a) => [a.target, a.rel]);
    assert.deepEqual(link, ['_blank', 'noopener']);
    await tapOn(page, 'a[href="handbook.html"]');
    const handbook = await browser.waitForTarget((t) => /handbook\.html$/.test(t.url()), { timeout: 10000 });
    await (await handbook.page())?.close();
    assert.equal(page.url(), server.url + '?clock=7', 'the flight\'s tab stayed where it was');
    await page.bringToFront();
    assert.match(await dumpOf(page), /\S/, 'the flight is still there');
    await page.evaluate(() => window.scrollTo(0, 0));
    assert.match(await page.$eval('#held', (h) => (h.hidden ? '' : h.textContent)), /handbook: tap the cockpit/);
    assert.ok(inSight(await placeOf(page, '#held'), viewport), 'said in sight');
    await tapOn(page, '#screen');
    assert.equal(await page.$eval('#held', (h) => h.hidden), true, 'flying again');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test('the cockpit\'s screen shows as the golden menu while the runway list is beside it', async () => {
  const page = await open(PHONES[1].viewport);
  await page.focus('#screen');
  await until(page, 'the menu', (d) => d === goldenDumps('runway_menu')[0], 20000);
  const list = await placeOf(page, '#runways');
  const screen = await placeOf(page, '#screen');
  assert.ok(inSight(list, PHONES[1].viewport) && list.left >= screen.right, 'the runways beside the cockpit, in sight');
  await page.close();
});
