// Time for the machine: the page's clock, the machine's one sleep, the hold (a hidden tab, a
// cockpit without the keyboard) and the ?clock= the page was opened with. Owns the held time and
// the sleep under way; the arithmetic (clockAt, heldAt, timerDelay, askedClock) is plain
// functions, tested in tests/web/unit.

// The held time: `total` ms held before the hold under way, `since` when that began (or null).
export const NOT_HELD = Object.freeze({ total: 0, since: null });

// The page's clock at performance.now() `t`: less all the time held, the hold under way too.
export const clockAt = (t, held) => t - held.total - (held.since === null ? 0 : t - held.since);

// The held time once time is (or is not) `holding` at `t`; the same object when nothing changes.
export function heldAt(held, t, holding) {
  if (holding && held.since === null) return { total: held.total, since: t };
  if (!holding && held.since !== null) return { total: held.total + t - held.since, since: null };
  return held;
}

// How long the browser's timer sleeps for a deadline on the page's clock.
export const timerDelay = (deadline, now) => Math.max(0, deadline - now);

// The most of a ?clock= the page repeats back: what it was given is a stranger's text.
const SHOWN_OF_ASKED = 24;

// The seconds of the clock asked in the query (`?clock=17`, a second from 0 to 59), and why
// one asked cannot be used: { seconds: 17 or null, problem: '' or words }.
export function askedClock(search) {
  const asked = new URLSearchParams(search).get('clock');
  if (asked === null) return { seconds: null, problem: '' };
  if (/^\d+$/.test(asked) && +asked <= 59) return { seconds: +asked, problem: '' };
  const shown = asked.length > SHOWN_OF_ASKED ? asked.slice(0, SHOWN_OF_ASKED) + '\u2026' : asked;
  return { seconds: null, problem: '?clock=' + shown + ' is not a second from 0 to 59: the clock\'s own seconds start this run.' };
}

let asked = null;
// The page's own ?clock=, read once.
export function pageClock() {
  if (asked === null) asked = askedClock(location.search);
  return asked;
}

// The seconds the machine's clock starts from: the ones asked, or the wall clock's.
export function clockSeconds() {
  const seconds = pageClock().seconds;
  return seconds !== null ? seconds : Math.min(59, new Date().getSeconds());
}

let held = NOT_HELD;
let sleeping = null;  // { resolve, deadline, untilKey, timer }
let cockpitFocused = false;
let playing = false;  // a played recording goes on without the keyboard: its keys are its own
let notice = null;
let heldLine = null;  // beside the keys on a touch screen: the notice is out of sight there

// A touch screen: its pilot taps, and has no Shift+Tab.
export const touchScreen = () => window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;

// What a hold says, by what the pilot has to hand and where the keyboard went.
export function heldWords(touch, away) {
  const why = away === 'handbook' ? 'Time is held while you read the handbook' : 'Time is held';
  if (touch) return why + ': tap the cockpit or a key to fly on.';
  return why + (away ? '' : ': the cockpit does not have the keyboard') + '. Click here, or Shift+Tab back to it.';
}

export function now() {
  return clockAt(performance.now(), held);
}

function wake() {
  const s = sleeping;
  if (!s) return;
  sleeping = null;
  clearTimeout(s.timer);
  s.resolve();
}

// Ends a sleep that waits for a key (or, `always`, any sleep: F1 shows the card at once).
export function wakeForKey(always = false) {
  if (always || (sleeping && sleeping.untilKey)) wake();
}

function arm() {
  const s = sleeping;
  if (!s || held.since !== null) return;
  clearTimeout(s.timer);
  if (!s.untilKey) s.timer = setTimeout(wake, timerDelay(s.deadline, now()));
}

export function sleep(deadline, untilKey) {
  return new Promise((resolve) => {
    sleeping = { resolve, deadline, untilKey: !!untilKey, timer: null };
    arm();
  });
}

export function hold() {
  const unfocused = !playing && !cockpitFocused;
  if (unfocused) {
    const words = heldWords(touchScreen(), document.activeElement && document.activeElement.dataset && document.activeElement.dataset.away);
    notice.textContent = words;
    if (heldLine) heldLine.textContent = words;
  }
  notice.hidden = !unfocused;
  if (heldLine) heldLine.hidden = !unfocused;
  const next = heldAt(held, performance.now(), document.hidden || unfocused);
  if (next === held) return;
  held = next;
  if (held.since === null) arm();
  else if (sleeping) clearTimeout(sleeping.timer);
}

export const isPlaying = () => playing;

// Whether a recording plays (its keys its own); the next hold() counts it.
export function setPlaying(on) {
  playing = on;
}

// The cockpit is the screen and the page's own keys beside it (a key focused from the keyboard or
// a screen reader flies on): time is held while neither has the keyboard.
export function startClock(canvas, keysBox, noticeElement, heldElement) {
  notice = noticeElement;
  heldLine = heldElement || null;
  const inCockpit = (element) => element === canvas || (!!element && !!keysBox && keysBox.contains(element));
  document.addEventListener('visibilitychange', hold);
  document.addEventListener('focusin', (e) => { cockpitFocused = inCockpit(e.target); hold(); });
  document.addEventListener('focusout', (e) => {
    if (inCockpit(e.relatedTarget)) return;
    cockpitFocused = false;
    hold();
  });
  notice.addEventListener('click', () => canvas.focus());
  if (heldLine) heldLine.addEventListener('click', () => canvas.focus());
  canvas.focus();
  cockpitFocused = document.activeElement === canvas;
  hold();
}
