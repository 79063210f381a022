// The page's lists without a browser: the replay's buttons and help from its key table, the
// touchdowns along the timeline, the ready approaches' options, a recording refused by its size,
// the runway menu read from the screen, the lines said away from the panel, and the words of a hold.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { replayButtons, replayHelp, touchdownMarks } from '../../../src/platform/web/page/replay.js';
import { approachOptions } from '../../../src/platform/web/page/approaches.js';
import { refusal } from '../../../src/platform/web/page/recordings.js';
import { SESSIONS_KEPT, beyondTheNewest, findingWords } from '../../../src/platform/web/page/debrief.js';
import { menuRunways } from '../../../src/platform/web/page/runways.js';
import { newLines } from '../../../src/platform/web/page/reader.js';
import { heldWords } from '../../../src/platform/web/page/clock.js';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// Rows as trijet_replay_keys gives them (records/replay_keys: replayKeysJson), a few of them.
const KEYS = [
  { keys: 'Space', effect: 'pause, and play on', button: 'Pause', key: ' ' },
  { keys: 'Page Up', effect: '60 frames back', button: '60 back', key: 'PageUp' },
  { keys: 'Home', effect: 'the start of the flight', button: 'Start of the flight', key: 'Home' },
  { keys: 't', effect: 'the last touchdown (none: the end, "no touchdown")', button: 'Last touchdown', key: 't' },
  { keys: 'c', effect: 'take the controls: the flight is yours from here on', button: 'Take the controls', key: 'c' },
  { keys: 'q', effect: 'end the replay', button: '', key: 'q' },
];

test('every row that names a button gets one, with the id the page knows it by', () => {
  assert.deepEqual(replayButtons(KEYS), [
    { id: 'replay-pause', label: 'Pause', key: ' ', pressed: true },
    { id: 'replay-60-back', label: '60 back', key: 'PageUp', pressed: false },
    { id: 'replay-start-of-the-flight', label: 'Start of the flight', key: 'Home', pressed: false },
    { id: 'replay-last-touchdown', label: 'Last touchdown', key: 't', pressed: false },
    { id: 'take-controls', label: 'Take the controls', key: 'c', pressed: false },
  ]);
});

test('the help line names every key of the table, a button or not', () => {
  const help = replayHelp(KEYS);
  assert.match(help, /^Keys as in a terminal's replay: /);
  for (const k of KEYS) assert.ok(help.includes(k.keys + ' ' + k.effect), k.keys);
});

test('the touchdowns sit along the bar where their frames are, and are said', () => {
  const MARKS = [
    [{ frames: 101, touchdowns: [] }, [], 'No touchdown in this recording.'],
    [{ frames: 101, touchdowns: [1, 51, 101] }, [0, 50, 100], 'Touchdowns (marked on the bar) at frames 1, 51, 101 of 101.'],
    [{ frames: 1, touchdowns: [1] }, [0], 'Touchdowns (marked on the bar) at frames 1 of 1.'],
  ];
  for (const [line, at, words] of MARKS) assert.deepEqual(touchdownMarks(line), { at, words }, JSON.stringify(line));
});

test('the ready approaches as the list offers them, and the files kept for offline', () => {
  const listed = [{ name: 'rotterdam24', runway: 'Rotterdam 24', wind: 'calm', start: '10 nm out at 3000 ft', file: 'rotterdam24.trijet' }];
  assert.deepEqual(approachOptions(listed), [
    { value: 'rotterdam24.trijet', label: 'Rotterdam 24, calm: 10 nm out at 3000 ft', path: 'practice/rotterdam24.trijet' },
  ]);
  assert.deepEqual(approachOptions([]), []);
});

test('a recording is refused by its size before it is read', () => {
  const MOST = 16 * 1048576;
  const SIZES = [
    [0, MOST, 'it is empty.'],
    [1, MOST, ''],
    [MOST, MOST, ''],
    [MOST + 1, MOST, `it is ${MOST + 1} bytes long, longer than the 16 MiB trijet plays.`],
    [3001, 3000, 'it is 3001 bytes long, longer than the 3000 bytes trijet plays.'],
  ];
  for (const [size, most, why] of SIZES) assert.equal(refusal(size, most), why, `${size} of ${most}`);
});

test('the kept sessions beyond the newest 20 are the ones removed; a finding reads with its frame and cost', () => {
  const sessions = Array.from({ length: 23 }, (_, i) => ({ key: 'k' + i, at: (i * 7) % 23 }));
  const removed = beyondTheNewest(sessions, SESSIONS_KEPT);
  assert.deepEqual(removed.sort(), sessions.filter((s) => s.at < 3).map((s) => s.key).sort());
  assert.deepEqual(beyondTheNewest(sessions.slice(0, 5), SESSIONS_KEPT), [], 'fewer than 20: none');
  assert.equal(findingWords({ frame: 598, what: 'touchdown sinking faster than 260: 312', weight: 10 }),
               'frame 598: touchdown sinking faster than 260: 312 (-10)');
  assert.equal(findingWords({ frame: 640, what: 'CRASH', weight: 0 }), 'frame 640: CRASH', 'a verdict costs no points of its own');
});

// The runway menu's screens as the golden dump has them, each row's text a function of its number.
function menuScreens() {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const lines = readFileSync(path.join(here, '../../e2e/runway_menu.dump'), 'utf8').split('\n');
  const screens = [];
  for (let i = 0; i + 51 <= lines.length; i += 51) screens.push((r) => lines[i + r - 1]);
  return screens;
}

test('the runway menu\'s six runways and the row the arrow is on, from the screen; any other screen none', () => {
  const screens = menuScreens();
  const first = menuRunways(screens[0]);
  assert.deepEqual(first.runways.map((w) => w.name), ['Amsterdam, Holland - Runway 24', 'Amsterdam, Holland - Runway 27',
    'Rotterdam, Holland - Runway 24', 'Maastricht, Holland - Runway 22', 'London Heathrow, UK - Runway 10R',
    'London Gatwick, UK - Runway 08']);
  assert.deepEqual(first.runways.map((w) => w.row), [9, 11, 13, 15, 17, 19]);
  assert.equal(first.arrow, 9);
  // Each screen of the dump: the arrow on one runway's row, or between two (0).
  for (const screen of screens) {
    const menu = menuRunways(screen);
    const arrows = [9, 11, 13, 15, 17, 19].filter((r) => screen(r).slice(23, 26) === '-->');
    assert.equal(menu.arrow, arrows.length ? arrows[0] : 0);
  }
  const blank = () => ' '.repeat(80);
  assert.equal(menuRunways(blank), null, 'a blank screen');
  const headingOnly = (r) => (r === 5 ? screens[0](5) : blank());
  assert.equal(menuRunways(headingOnly), null, 'a heading without its runways');
});

test('away from the panel each screen\'s new lines are said once: the moving arrow and a typed answer are no new line', () => {
  const CASES = [
    { what: 'the first screen', before: [], now: ['Flight Preparation', 'S to select'], said: ['Flight Preparation', 'S to select'] },
    { what: 'the arrow moved', before: ['--> Amsterdam 24', 'Amsterdam 27'], now: ['Amsterdam 24', '--> Amsterdam 27'], said: [] },
    { what: 'an answer typed', before: ['Enter Payload (0 to 45 tons) ?'], now: ['Enter Payload (0 to 45 tons) ? 3'], said: [] },
    { what: 'the next prompt', before: ['Enter Payload (0 to 45 tons) ? 30'],
      now: ['Enter Payload (0 to 45 tons) ? 30', 'Enter Fuel Load (15 to 105 tons) ?'], said: ['Enter Fuel Load (15 to 105 tons) ?'] },
    { what: 'a line twice on one screen', before: [], now: ['GO', 'GO'], said: ['GO'] },
  ];
  for (const c of CASES) assert.deepEqual(newLines(c.before, c.now), c.said, c.what);
});

test('a hold says so in words for what the pilot has: a tap on a touch screen, Shift+Tab on a keyboard', () => {
  const CASES = [
    { touch: true, away: undefined, says: /tap the cockpit/, never: /Shift|Click/ },
    { touch: true, away: 'handbook', says: /while you read the handbook: tap/, never: /Shift|Click/ },
    { touch: false, away: undefined, says: /Shift\+Tab/, never: /tap/ },
    { touch: false, away: 'handbook', says: /handbook\. Click here, or Shift\+Tab/, never: /tap/ },
  ];
  for (const c of CASES) {
    const words = heldWords(c.touch, c.away);
    assert.match(words, c.says, JSON.stringify(c));
    assert.doesNotMatch(words, c.never, JSON.stringify(c));
  }
});
