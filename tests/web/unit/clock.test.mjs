// The page's clock without a browser: held time taken off the clock, the timer's sleep, and the
// ?clock= a page is opened with (a stranger's text, repeated back cut short).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { NOT_HELD, askedClock, clockAt, heldAt, timerDelay } from '../../../src/platform/web/page/clock.js';

test('held time passes for no deadline: the clock runs on performance.now() less every hold', () => {
  // [performance.now(), held from then on?, the page's clock then]
  const STEPS = [
    [0, false, 0],
    [1000, false, 1000],
    [1500, true, 1500],   // a hold begins: the clock stops here
    [4000, true, 1500],
    [4000, true, 1500],   // held again while held: nothing changes
    [6000, false, 1500],  // and ends: it runs on from where it stopped
    [7000, false, 2500],
    [7000, true, 2500],
    [7250, false, 2500],
    [9000, false, 4250],
  ];
  let held = NOT_HELD;
  for (const [t, holding, clock] of STEPS) {
    held = heldAt(held, t, holding);
    assert.equal(clockAt(t, held), clock, `at ${t}`);
    assert.equal(held.since !== null, holding, `held at ${t}`);
  }
  assert.equal(heldAt(held, 9500, false), held, 'the same when nothing changes (no timer armed again)');
});

test('the timer sleeps to the deadline, never less than nothing', () => {
  for (const [deadline, now, delay] of [[1016.7, 1000, 16.7], [1000, 1000, 0], [900, 1000, 0]]) {
    assert.ok(Math.abs(timerDelay(deadline, now) - delay) < 1e-9, `${deadline} at ${now}`);
  }
});

test('?clock= is a second from 0 to 59, and one that is not is said, cut short', () => {
  const PROBLEM = ' is not a second from 0 to 59: the clock\'s own seconds start this run.';
  const ASKED = [
    ['', { seconds: null, problem: '' }],
    ['?clock=7', { seconds: 7, problem: '' }],
    ['?clock=0', { seconds: 0, problem: '' }],
    ['?clock=59', { seconds: 59, problem: '' }],
    ['?clock=07&x=1', { seconds: 7, problem: '' }],
    ['?clock=60', { seconds: null, problem: '?clock=60' + PROBLEM }],
    ['?clock=-1', { seconds: null, problem: '?clock=-1' + PROBLEM }],
    ['?clock=1.5', { seconds: null, problem: '?clock=1.5' + PROBLEM }],
    ['?clock=', { seconds: null, problem: '?clock=' + PROBLEM }],
    ['?clock=%3Cb%3Enoon%3C%2Fb%3E', { seconds: null, problem: '?clock=<b>noon</b>' + PROBLEM }],
    ['?clock=' + 'x'.repeat(5000), { seconds: null, problem: '?clock=' + 'x'.repeat(24) + '\u2026' + PROBLEM }],
  ];
  for (const [search, asked] of ASKED) assert.deepEqual(askedClock(search), asked, search.slice(0, 40));
});
