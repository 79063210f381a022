// The debrief beside the screen once a landing or a verdict closes: the grade, the landing's
// figures as the summary at exit gives them, and the findings. In a replay a finding is a button
// that seeks to the frame that shows it; after a flight of one's own, "Fly it again from here"
// plays this session's recording to the finding's frame and hands over. The session's recording
// is kept in the browser (the last SESSIONS_KEPT sessions) so that it still can after a reload.
// Owns the debrief panel and the kept sessions; findingWords, gradeWords and beyondTheNewest are plain
// functions,
// tested in tests/web/unit.
import { recordingNow, seek } from './machine.js';
import { isPlaying, wakeForKey } from './clock.js';
import { inStore, playRecording, tell } from './recordings.js';
import { say } from './reader.js';

export const SESSIONS_KEPT = 20;
const SESSIONS_DB = 'trijet-sessions';
const SESSIONS_STORE = 'sessions';

// A finding as the panel and the live region say it: "frame 598: touchdown sinking ... (-10)".
export const findingWords = (f) => `frame ${f.frame}: ${f.what}` + (f.weight > 0 ? ` (-${f.weight})` : '');

// The grade's line: "Grade B, 85 of 100".
export const gradeWords = (d) => `Grade ${d.grade}, ${d.score} of 100`;

// The kept sessions' keys to remove so that `most` are left, the newest kept: [{key, at}].
export function beyondTheNewest(sessions, most) {
  return [...sessions].sort((a, b) => b.at - a.at).slice(most).map((s) => s.key);
}

let panel = null;
let shown = null;  // the debrief on the panel, or null
let keptBytes = null;  // a session kept before this load, whose debrief is on the panel
const sessionKey = Date.now() + '-' + Math.random().toString(36).slice(2);  // this load's session

const sessions = (mode, use) => inStore(SESSIONS_DB, SESSIONS_STORE, mode, use);

// This session's recording as it would end now, with its last debrief, kept under this load's
// key; the oldest beyond the last SESSIONS_KEPT removed.
function keepSession(debrief) {
  const now = recordingNow();
  if (!now || !now.recorded || now.bytes.length === 0) return Promise.resolve();
  const bytes = now.bytes;
  return sessions('readwrite', (store) => {
    store.put({ at: Date.now(), bytes: bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length), debrief },
              sessionKey);
    const all = [];
    store.openCursor().onsuccess = (e) => {
      const c = e.target.result;
      if (c) {
        all.push({ key: c.key, at: c.key === sessionKey ? Infinity : c.value.at });
        c.continue();
        return;
      }
      for (const key of beyondTheNewest(all, SESSIONS_KEPT)) store.delete(key);
    };
  });
}

// The newest session kept before this load: { bytes, debrief }, or null.
function newestKept() {
  return sessions('readonly', (store, give) => {
    let newest = null;
    store.openCursor().onsuccess = (e) => {
      const c = e.target.result;
      if (!c) { give(newest); return; }
      if (c.key !== sessionKey && (!newest || c.value.at > newest.at)) newest = c.value;
      c.continue();
    };
  });
}

// The session's recording to that frame of that flight, played with the controls handed over there.
async function flyAgain(frame, flight) {
  let bytes = keptBytes;
  if (!bytes) {
    const now = recordingNow();
    bytes = now && now.bytes.length ? now.bytes : null;
  }
  if (!bytes) {
    tell('This flight cannot be flown again: its recording is empty.');
    return;
  }
  await playRecording(new Blob([bytes]), false, { frame, flight, takeOver: true });
}

function findingItem(f, replay, flight) {
  const item = document.createElement('li');
  const words = findingWords(f);
  if (replay) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'finding';
    button.textContent = words;
    button.title = f.panel + '. ' + f.handbook;
    button.addEventListener('click', () => { if (f.index > 0 && seek(f.index)) wakeForKey(); });
    item.appendChild(button);
  } else {
    const what = document.createElement('span');
    what.textContent = words;
    what.title = f.panel;
    const again = document.createElement('button');
    again.type = 'button';
    again.className = 'fly-again';
    again.textContent = 'Fly it again from here';
    again.setAttribute('aria-label', 'Fly it again from frame ' + f.frame);
    again.addEventListener('click', () => {
      flyAgain(f.frame, flight).catch((e) => tell('This flight cannot be flown again: ' + e.message));
    });
    item.append(what, again);
  }
  const advice = document.createElement('span');
  advice.className = 'advice';
  advice.textContent = f.handbook;
  item.appendChild(advice);
  return item;
}

// The summary's figure lines, without their indentation and the empty ones.
const figureLines = (figures) => figures.split('\n').map((l) => l.trim()).filter((l) => l);

function show(d, { replay, before }) {
  shown = d;
  document.getElementById('debrief-grade').textContent = gradeWords(d);
  const where = d.landing > 0 ? `landing ${d.landing} on ${d.runway}, touchdown at frame ${d.touchdownFrame}`
    : 'no landing';
  document.getElementById('debrief-what').textContent =
    (before ? 'Your last flight before this page was loaded: ' : `Flight ${d.flight}: `) + where + '.';
  const figures = document.getElementById('debrief-figures');
  figures.textContent = figureLines(d.figures).join('\n');
  figures.hidden = !d.figures;
  document.getElementById('debrief-help').textContent = d.findings.length === 0
    ? 'No findings: flown as the handbook flies it.'
    : replay ? 'Each finding takes the replay to its frame.' : '';
  const list = document.getElementById('debrief-findings');
  list.replaceChildren(...d.findings.map((f) => findingItem(f, replay, d.flight)));
  panel.hidden = false;
  document.body.classList.add('debriefing');
}

function hide() {
  shown = null;
  keptBytes = null;
  panel.hidden = true;
  document.body.classList.remove('debriefing');
}

// The landing's figures for F2 (reader.js), while a debrief of a landing is on the panel: ''
// when none.
export function landingFigures() {
  if (!shown || !shown.figures) return '';
  return figureLines(shown.figures).join('. ');
}

// Told by the program: the debrief closed (a flight of one's own), or the one the replay has come to.
export function debriefed(d) {
  const replay = isPlaying();
  keptBytes = null;
  show(d, { replay, before: false });
  const first = d.findings.length ? findingWords(d.findings[0]) : 'no findings';
  say(gradeWords(d) + '. ' + first + '.');
  if (!replay) keepSession(d).catch((e) => console.warn('trijet: the session is not kept: ' + e.message));
}

// The replay's controls taken: its findings seek no more.
export function debriefTakenOver() {
  if (shown) hide();
}

export function startDebrief(playing) {
  panel = document.getElementById('debrief');
  document.getElementById('debrief-close').addEventListener('click', () => {
    hide();
    document.getElementById('screen').focus();
  });
  if (playing) return;
  // The last flight of a session before this load, to fly again.
  newestKept().then((kept) => {
    if (!kept || !kept.debrief || shown) return;
    show(kept.debrief, { replay: false, before: true });
    keptBytes = new Uint8Array(kept.bytes);
  }).catch((e) => console.warn('trijet: no kept session: ' + e.message));
}
