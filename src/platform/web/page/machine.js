// The page's calls into its module: every one the page makes (page_contract.h's exports) is
// here, with the text and bytes that cross the heap. Owns whether the module's
// runtime is up; before it is, nothing here calls the module.

let up = false;
let markUp;
// Resolved once the module's runtime is up (a recording chosen before waits for it).
export const runtimeStarted = new Promise((resolve) => { markUp = resolve; });

export const started = () => up;
export function markStarted() {
  up = true;
  markUp();
}

const text = (pointer) => Module.UTF8ToString(pointer);
const json = (pointer) => JSON.parse(text(pointer));

// The key to the machine: 1 when it takes it, 2 when its sleep is to end now (F1 shows the card
// at once), 0 when no PC key gives it here (the browser keeps it: Tab leaves the cockpit). Not
// through ccall, which while the program sleeps takes the sleep's Asyncify state for this call's
// and returns a promise, so that every key looked taken.
export function keyToMachine(name) {
  if (!up || !/^[\x20-\x7e]+$/.test(name)) return 0;  // every PC key the page knows has an ASCII name
  const at = Module._malloc(name.length + 1);
  for (let i = 0; i < name.length; ++i) Module.HEAPU8[at + i] = name.charCodeAt(i);
  Module.HEAPU8[at + name.length] = 0;
  try {
    return Module._trijet_key(at);
  } finally {
    Module._free(at);
  }
}

// Whether a flight is on the panel (a letter tapped waits for its partner only then).
export const flying = () => up && Module._trijet_flying() === 1;

// The screen as the headless `dump` prints it ('' before the module runs).
export const dump = () => (up ? text(Module._trijet_dump()) : '');

// What the page draws with: every glyph of the character set, its words over the terminal's, the
// blink's half period.
export function screenParts() {
  const glyphs = [];
  for (let code = 0; code < 256; ++code) glyphs.push(text(Module._trijet_glyph(code)));
  return { glyphs, words: json(Module._trijet_page_words()), blinkMs: Module._trijet_blink_ms() };
}

export const pageKeys = () => json(Module._trijet_page_keys());
export const replayKeys = () => json(Module._trijet_replay_keys());
export const practiceList = () => json(Module._trijet_practice_list());
export const longestRecording = () => Module._trijet_recording_bytes();

// A frame picked on the timeline; false when the program takes none (the controls are taken).
export const seek = (index) => up && Module._trijet_seek(index) === 1;

// Bytes of the module's memory, copied out: its next call may grow the heap and move them.
const bytesAt = (pointer, size) => Module.HEAPU8.slice(pointer, pointer + size);

// The page's recording as it would end now: { recorded: whether a run is being recorded (else
// the recording as written), bytes }; null before the module runs.
export function recordingNow() {
  if (!up) return null;
  const recorded = Module._trijet_recording_to_now() === 1;
  return { recorded, bytes: bytesAt(Module._trijet_recording_now_data(), Module._trijet_recording_now_size()) };
}

// The flight log so far; null before the module runs.
// The SVG of the last landing's card, '' when none.
export const landingCard = () => (up ? text(Module._trijet_landing_card()) : '');
export const flightLog = () => (up ? bytesAt(Module._trijet_flight_log_data(), Module._trijet_flight_log_size()) : null);

// Why the program would not play these bytes, as the native one reads them; '' when it would.
export function problemIn(bytes) {
  const at = Module._malloc(bytes.length);
  if (!at) return 'it does not fit in the memory this browser gives the page.';
  try {
    Module.HEAPU8.set(bytes, at);  // the heap as it is after the malloc, which may grow it
    return text(Module._trijet_recording_problem(at, bytes.length));
  } finally {
    Module._free(at);
  }
}
