// The replay beside the cockpit: its buttons and help line, laid out from the replay's key table
// (trijet_replay_keys), the timeline with its touchdowns, the status the program sends, and the
// controls taken over. Owns the replay panel; replayButtons, replayHelp and touchdownMarks are
// plain functions, tested in tests/web/unit.
import { keyToMachine, seek } from './machine.js';
import { setPlaying, wakeForKey } from './clock.js';
import { debriefTakenOver } from './debrief.js';

// The ids the page's style and tests know a button by, from the key it types.
const BUTTON_IDS = { ' ': 'replay-pause', c: 'take-controls' };

// The buttons of the key table's rows that name one: { id, label, key, pressed }.
export function replayButtons(keys) {
  return keys.filter((k) => k.button).map((k) => ({
    id: BUTTON_IDS[k.key] || 'replay-' + k.button.toLowerCase().replace(/[^a-z0-9]+/g, '-'),
    label: k.button,
    key: k.key,
    pressed: k.key === ' ',  // the pause shows whether the replay is paused
  }));
}

// The help line under them: every key of the table, as a terminal's replay takes it.
export const replayHelp = (keys) =>
  'Keys as in a terminal\'s replay: ' + keys.map((k) => k.keys + ' ' + k.effect).join('; ') + '.';

// The timeline's marks ({frames, touchdowns: indices from 1}): where each touchdown sits along the
// bar, in percent, and the words for them.
export function touchdownMarks(line) {
  const at = line.touchdowns.map((index) => (line.frames > 1 ? (index - 1) / (line.frames - 1) * 100 : 0));
  const words = line.touchdowns.length === 0 ? 'No touchdown in this recording.'
    : 'Touchdowns (marked on the bar) at frames ' + line.touchdowns.join(', ') + ' of ' + line.frames + '.';
  return { at, words };
}

let panel = null, bar = null, canvas = null, said = null;
let pickingFrame = false;  // the bar is in the viewer's hand: the frames shown do not move it

function replayKey(name) {
  if (keyToMachine(name) !== 0) wakeForKey();
}

// The buttons and the help line, once the module can give its table.
export function buildReplayButtons(keys) {
  const box = document.getElementById('replay-buttons');
  if (box.childElementCount) return;
  for (const b of replayButtons(keys)) {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = b.id;
    button.textContent = b.label;
    if (b.pressed) button.setAttribute('aria-pressed', 'false');
    button.addEventListener('click', () => replayKey(b.key));
    box.appendChild(button);
  }
  document.getElementById('replay-help').textContent = replayHelp(keys);
}

export function startReplay(screen) {
  canvas = screen;
  panel = document.getElementById('replay');
  bar = document.getElementById('frame');
  said = document.getElementById('playing');
  bar.addEventListener('pointerdown', () => { pickingFrame = true; });
  // A press that picked no new frame leaves the bar to the frames again (change reads it first).
  for (const end of ['pointerup', 'pointercancel']) {
    bar.addEventListener(end, () => setTimeout(() => { pickingFrame = false; }, 0));
  }
  bar.addEventListener('change', () => {
    pickingFrame = false;
    if (seek(+bar.value)) wakeForKey();
  });
}

export function showTimeline(line) {
  bar.max = String(Math.max(1, line.frames));
  const marks = document.getElementById('touchdowns');
  marks.innerHTML = '';
  const { at, words } = touchdownMarks(line);
  for (const left of at) {
    const mark = document.createElement('span');
    mark.style.left = left + '%';
    marks.appendChild(mark);
  }
  document.getElementById('touchdown-list').textContent = words;
  panel.hidden = false;
}

// The replay's status, as the program tells it (records/replay_status: replayStatusJson).
export function showReplayStatus(status) {
  document.getElementById('replay-status').textContent = status.text;
  const pause = document.getElementById('replay-pause');
  if (pause) pause.setAttribute('aria-pressed', status.paused ? 'true' : 'false');
  if (status.index > 0 && !pickingFrame) bar.value = String(status.index);
}

export function takenOverEnded() {
  said.textContent = 'The flight you took over has ended: trijet starts again, and the recording has your keys.';
  said.hidden = false;
  said.dataset.until = 'next-flight';  // reader.js takes it away when the next flight begins
}

export function tookOver() {
  setPlaying(false);
  panel.hidden = true;
  debriefTakenOver();
  said.textContent = 'You have the controls: the recording goes on with your keys.';
  said.hidden = false;
  canvas.focus();
}
