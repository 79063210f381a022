// The recordings and the flight log: the downloads, a recording to play (checked first, then kept
// across the reload that plays it), and what the page says about it. Owns the recording handed to
// the module at its start; refusal() is a plain function, tested in tests/web/unit.
import { flightLog, longestRecording, problemIn, recordingNow, runtimeStarted } from './machine.js';
import { say } from './reader.js';

// Kept in IndexedDB, not sessionStorage, whose few megabytes a long flight's recording outgrows,
// under a key of this load's own (another tab may be loading one too) that sessionStorage hands
// to the next load.
const PLAYBACK_KEY = 'trijet-playback';
const PLAYBACK_STORE = 'playback';

const sizeText = (bytes) => (bytes % 1048576 === 0 ? bytes / 1048576 + ' MiB' : bytes + ' bytes');

// Why a file of `size` bytes is refused before it is read ('' when it is read): the longest the
// program plays is `most`.
export function refusal(size, most) {
  if (size === 0) return 'it is empty.';
  if (size > most) return `it is ${size} bytes long, longer than the ${sizeText(most)} trijet plays.`;
  return '';
}

let said = null;  // the words about the recording, beside the cockpit
let saved = null;  // the words about a download
let kept = null;  // the recording to play, until the module takes it
let practice = false;
let start = null;  // where the replay starts, for the module (startOf); null from the start
let linked = false;  // the recording to play came in a link (share.js), still to be checked
let shared = null;  // the recording played, for "Share this flight" (one too long for any link is not kept)
// DEFLATE makes at most about 1032 bytes of each of its bytes, and a link holds 24 KiB of it.
const MOST_IN_A_LINK = 24576 * 1032;

// Words about the recording, on the page and to a screen reader (reader.js's live region).
export function tell(words) {
  said.textContent = words;
  said.hidden = false;
  say(words);
}

// Handed over once: the page keeps a copy only of one a link can hold (to share it), never of
// what may be hundreds of megabytes.
export function playback() {
  const bytes = kept;
  kept = null;
  shared = bytes && bytes.length <= MOST_IN_A_LINK ? bytes : null;
  return bytes;
}
export const isPractice = () => practice;
export const hasPlayback = () => kept !== null;
export const playbackStart = () => start;
// Where the module starts the replay ({frame, flight, takeOver}, the flight 0 for any), as
// page_contract.h's pageStart takes it; null from the start.
const startOf = (where) => (where ? { frame: where.frame, flight: where.flight || 0, takeOver: where.takeOver === true } : null);
// The recording played, or null (none, or one longer than any link holds).
export const playedRecording = () => shared;

// A recording read from a link (share.js), played at this load from `where` ({frame, takeOver},
// or null from the start), once checked.
export function playLinked(bytes, where) {
  kept = bytes;
  start = startOf(where);
  linked = true;
}

// Once the module can read it (before its main takes it): a link's recording the program would not
// play is said and dropped, and the program starts as it does without one.
export function checkLinked() {
  if (!linked || kept === null) return;
  linked = false;
  const why = problemIn(kept);
  if (!why) return;
  kept = null;
  start = null;
  tell('This link cannot be played: ' + why);
}

// The end of a played recording: "" when it played through, else why it stopped.
export function played(problem) {
  const words = problem ? 'This recording cannot be played: ' + problem.trim() : 'The recording has been played.';
  if (words !== said.textContent || said.hidden) tell(words);  // said once, though told at the end again
}

// The page's recording as it would end now (a crash after the last key is in it).
export function sessionRecording() {
  const now = recordingNow();
  return now && now.bytes;
}

function download(data, name, type, what) {
  if (!data || data.length === 0) {
    saved.textContent = 'Nothing to download yet: ' + what + ' is empty.';
    saved.hidden = false;
    say(saved.textContent);
    return;
  }
  saved.hidden = true;
  saveBytes(data, name, type);
}

// Bytes the page has, downloaded as a file called `name`.
export function saveBytes(data, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], { type }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// One transaction on the one store of the browser's `database`; `use(store, give)` gives what it
// resolves to.
export function inStore(database, storeName, mode, use) {
  return new Promise((resolve, reject) => {
    const opening = indexedDB.open(database, 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore(storeName);
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      let given = null;
      const t = db.transaction(storeName, mode);
      t.oncomplete = () => { db.close(); resolve(given); };
      t.onabort = () => { db.close(); reject(t.error || new Error('the browser stopped it')); };
      use(t.objectStore(storeName), (value) => { given = value; });
    };
  });
}

const playbackStore = (mode, use) => inStore('trijet', PLAYBACK_STORE, mode, use);

function keepForTheReload(bytes, isApproach, startAt) {
  const key = Date.now() + '-' + Math.random().toString(36).slice(2);
  return playbackStore('readwrite', (store) => {
    // One kept for a reload that never came (the pilot stayed in the flight) goes after a minute.
    store.openCursor().onsuccess = (e) => {
      const old = e.target.result;
      if (!old) return;
      if (!(old.value.at > Date.now() - 60000)) old.delete();
      old.continue();
    };
    store.put({ bytes, practice: isApproach, start: startAt, at: Date.now() }, key);
  }).then(() => sessionStorage.setItem(PLAYBACK_KEY, key));
}

// The recording kept for this load, taken out of the store: { bytes, practice }, or null when
// none was.
function takeKept() {
  const key = sessionStorage.getItem(PLAYBACK_KEY);
  if (!key) return Promise.resolve(null);
  sessionStorage.removeItem(PLAYBACK_KEY);
  return playbackStore('readwrite', (store, give) => {
    store.get(key).onsuccess = (e) => give(e.target.result);
    store.delete(key);
  }).then((found) => {
    if (!found) throw new Error('it is no longer there');
    return found;
  });
}

// A recording opened before this load, to be played once (a ready approach is held at its end);
// resolves when it is known, never rejects: a recording lost is said.
export function takeBackKept() {
  return new Promise((resolve) => resolve(takeKept())).then((found) => {
    if (!found) return;
    kept = new Uint8Array(found.bytes);
    practice = found.practice === true;
    start = startOf(found.start);
  }).catch((e) => {
    tell('The recording to play could not be taken back from the browser\'s storage (' + e.message + '): choose it again.');
  });
}

// A recording (a File or a Blob) played after a reload, from its start or from `startAt`
// ({frame, flight, takeOver}); one the program would not play is refused in words before anything changes.
export async function playRecording(file, isApproach, startAt = null) {
  await runtimeStarted;
  let why = refusal(file.size, longestRecording());
  const bytes = why ? null : new Uint8Array(await file.arrayBuffer());
  if (bytes) why = problemIn(bytes);
  if (why) {
    tell('This recording cannot be played: ' + why);
    return;
  }
  try {
    await keepForTheReload(bytes.buffer, isApproach, startAt);
  } catch (e) {
    tell('This recording cannot be played: the browser would not keep it across the reload that plays it (' +
         e.message + ').');
    return;
  }
  location.reload();
}

export function startRecordings() {
  said = document.getElementById('playing');
  saved = document.getElementById('saved');
  document.getElementById('save-recording').addEventListener('click', () => {
    download(sessionRecording(), 'trijet-recording.txt', 'text/plain', 'the recording');
  });
  document.getElementById('save-log').addEventListener('click', () =>
    download(flightLog(), 'trijet-flight-log.csv', 'text/csv', 'the flight log'));
  document.getElementById('open-recording').addEventListener('change', (e) => {
    const file = e.target.files[0];
    e.target.value = '';  // the same file may be chosen again
    if (!file) return;
    playRecording(file, false).catch((error) => tell('This recording cannot be played: ' + error.message));
  });
}
