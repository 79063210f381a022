// The page around the simulation: draws the 80x25 cells on a canvas, passes keys in, sleeps for the
// machine, sounds the beep, and offers the recording and the flight log for download.
'use strict';

(function () {
  const COLUMNS = 80;
  const ROWS = 25;

  const canvas = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const context = canvas.getContext('2d', { alpha: false });
  // A monochrome phosphor: its glow, its bright glow and the dark glass (page.css has the same).
  const colour = { normal: '#33e07a', bright: '#b8ffd2', dark: '#04100a' };

  function fatal(words) {
    document.body.innerHTML = '';
    const p = document.createElement('p');
    p.className = 'fatal';
    p.textContent = words;
    document.body.appendChild(p);
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fatal('trijet cannot start here: this browser has no WebAssembly (or it is switched off). ' +
          'Any current browser with WebAssembly flies it.');
    return;
  }

  // ---- The cells on the canvas ----

  // Box-drawing characters as the lines they join: up, down, left, right; 1 single, 2 double.
  const BOX = {
    179: '1100', 180: '1110', 181: '1120', 182: '2210', 183: '0210', 184: '0120', 185: '2220', 186: '2200',
    187: '0220', 188: '2020', 189: '2010', 190: '1020', 191: '0110', 192: '1001', 193: '1011', 194: '0111',
    195: '1101', 196: '0011', 197: '1111', 198: '1102', 199: '2201', 200: '2002', 201: '0202', 202: '2022',
    203: '0222', 204: '2202', 205: '0022', 206: '2222', 207: '1022', 208: '2011', 209: '0122', 210: '0211',
    211: '2001', 212: '1002', 213: '0102', 214: '0201', 215: '2211', 216: '1122', 217: '1010', 218: '0101',
  };
  // Blocks as the part of the cell they fill: x, y, width, height in halves of the cell.
  const BLOCKS = { 219: [0, 0, 2, 2], 220: [0, 1, 2, 1], 221: [0, 0, 1, 2], 222: [1, 0, 1, 2], 223: [0, 0, 2, 1] };
  const SHADES = { 176: 0.25, 177: 0.5, 178: 0.75 };

  let glyphs = [];
  const shown = new Uint8Array(4000);
  const cells = new Uint8Array(4000);
  let cellW = 9, cellH = 18;
  let cursor = { row: 0, column: 0, shown: false };
  let blinkVisible = true;
  let blinkTimer = null;
  let blinkMs = 200;  // the machine's beat (trijet_blink_ms), the terminal's

  // The screen takes the larger of two places: beside the buttons or above them; with the keys on
  // a touch screen (keys.js), beside them in landscape and above them in portrait. Whole device
  // pixels per cell keep the glyphs crisp and the lines joined.
  function layout() {
    const scale = window.devicePixelRatio || 1;
    // The layout viewport, not innerWidth: on a phone that grows with anything wider than the
    // screen, even for a moment while the page loads, and a screen sized to it would stay too wide.
    const W = document.documentElement.clientWidth, H = document.documentElement.clientHeight;
    const keys = document.body.classList.contains('touch-keys');
    const fit = (width, height) => Math.max(4, Math.floor(Math.min(width * scale / COLUMNS, height * scale / ROWS / 2)));
    let side;
    if (keys) {
      side = W > H;
      cellW = side ? fit(W - 350, H - 16) : fit(W - 16, H * 0.42);
    } else {
      const beside = fit(W - 260, H - 32), above = fit(W - 32, H - 140);
      side = beside >= above;
      cellW = side ? beside : above;
    }
    document.body.classList.toggle('side', side);
    document.body.classList.toggle('stacked', !side);
    cellH = cellW * 2;
    canvas.width = cellW * COLUMNS;
    canvas.height = cellH * ROWS;
    canvas.style.width = (canvas.width / scale) + 'px';
    canvas.style.height = (canvas.height / scale) + 'px';
    font();  // a canvas that changes size forgets its font
    for (let i = 0; i < 2000; ++i) drawCell(i);
  }

  function look(attribute) {
    const foreground = attribute & 7, background = (attribute >> 4) & 7;
    return {
      blink: (attribute & 0x80) !== 0,
      reverse: background !== 0,
      bright: (attribute & 8) !== 0,
      invisible: foreground === background,
    };
  }

  function drawBox(code, x, y, ink) {
    const lines = BOX[code];
    const t = Math.max(1, Math.round(cellW / 8));      // a line's thickness
    const g = Math.max(t + 1, Math.round(cellW / 4));  // from the centre to each line of a double
    const cx = x + Math.floor((cellW - t) / 2), cy = y + Math.floor((cellH - t) / 2);
    context.fillStyle = ink;
    const up = +lines[0], down = +lines[1], left = +lines[2], right = +lines[3];
    const vs = up === 2 || down === 2 ? [cx - g, cx + g] : [cx];
    const hs = left === 2 || right === 2 ? [cy - g, cy + g] : [cy];
    // Each line runs from its edge to the far side of the lines it meets, so nothing gaps.
    const reachV = [hs[0], hs[hs.length - 1] + t];
    const reachH = [vs[0], vs[vs.length - 1] + t];
    for (const lx of vs) {
      if (up) context.fillRect(lx, y, t, (down ? cellH : reachV[1] - y));
      else if (down) context.fillRect(lx, reachV[0], t, y + cellH - reachV[0]);
    }
    for (const ly of hs) {
      if (left) context.fillRect(x, ly, (right ? cellW : reachH[1] - x), t);
      else if (right) context.fillRect(reachH[0], ly, x + cellW - reachH[0], t);
    }
  }

  function drawCell(i) {
    const code = cells[2 * i], attribute = cells[2 * i + 1];
    shown[2 * i] = code;
    shown[2 * i + 1] = attribute;
    const x = (i % COLUMNS) * cellW, y = Math.floor(i / COLUMNS) * cellH;
    const l = look(attribute);
    const ink = l.reverse ? colour.dark : l.bright ? colour.bright : colour.normal;
    context.fillStyle = l.reverse ? colour.normal : colour.dark;
    context.fillRect(x, y, cellW, cellH);
    const atCursor = cursor.shown && i === (cursor.row - 1) * COLUMNS + (cursor.column - 1);
    if (atCursor) {
      context.fillStyle = colour.bright;
      context.fillRect(x, y + cellH - Math.max(2, cellH >> 3), cellW, Math.max(2, cellH >> 3));
    }
    if (l.invisible || (l.blink && !blinkVisible) || code === 0 || code === 32 || code === 255) return;
    if (BOX[code]) return drawBox(code, x, y, ink);
    if (BLOCKS[code]) {
      const [bx, by, bw, bh] = BLOCKS[code];
      context.fillStyle = ink;
      context.fillRect(x + bx * cellW / 2, y + by * cellH / 2, bw * cellW / 2, bh * cellH / 2);
      return;
    }
    if (SHADES[code]) {
      context.globalAlpha = SHADES[code];
      context.fillStyle = ink;
      context.fillRect(x, y, cellW, cellH);
      context.globalAlpha = 1;
      return;
    }
    if (code === 254) {  // the small square, centred
      context.fillStyle = ink;
      const s = Math.round(cellW * 0.6);
      context.fillRect(x + Math.round((cellW - s) / 2), y + Math.round((cellH - s) / 2), s, s);
      return;
    }
    context.fillStyle = ink;
    context.fillText(glyphs[code], x + cellW / 2, y + cellH / 2 + 1);
  }

  function font() {
    context.font = Math.round(cellH * 0.8) + 'px "DejaVu Sans Mono", "Cascadia Mono", Consolas, Menlo, monospace';
    context.textAlign = 'center';
    context.textBaseline = 'middle';
  }

  function anyBlink() {
    for (let i = 1; i < 4000; i += 2) if (cells[i] & 0x80) return true;
    return false;
  }

  // The blink beats only while something on the screen blinks.
  function keepBlinking() {
    const needed = anyBlink();
    if (needed && blinkTimer === null) {
      blinkTimer = setInterval(() => {
        blinkVisible = !blinkVisible;
        for (let i = 0; i < 2000; ++i) if (cells[2 * i + 1] & 0x80) drawCell(i);
      }, blinkMs);
    } else if (!needed && blinkTimer !== null) {
      clearInterval(blinkTimer);
      blinkTimer = null;
      blinkVisible = true;
    }
  }

  // The page's own words over the screen's, where a terminal's would mislead (the title's --help):
  // pairs of byte strings of the same length, from trijet_page_words.
  let pageWords = [];

  function overWords() {
    for (const [from, to] of pageWords) {
      for (let row = 0; row < ROWS; ++row) {
        let text = '';
        for (let c = 0; c < COLUMNS; ++c) text += String.fromCharCode(cells[2 * (row * COLUMNS + c)]);
        const at = text.indexOf(from);
        if (at < 0) continue;
        for (let k = 0; k < to.length; ++k) cells[2 * (row * COLUMNS + at + k)] = to.charCodeAt(k);
      }
    }
  }

  function draw(from, row, column, cursorShown) {
    cells.set(from);
    overWords();
    const old = cursor;
    cursor = { row: row, column: column, shown: !!cursorShown };
    const oldAt = old.shown ? (old.row - 1) * COLUMNS + (old.column - 1) : -1;
    const newAt = cursor.shown ? (row - 1) * COLUMNS + (column - 1) : -1;
    for (let i = 0; i < 2000; ++i) {
      if (cells[2 * i] !== shown[2 * i] || cells[2 * i + 1] !== shown[2 * i + 1] || i === oldAt || i === newAt) {
        drawCell(i);
      }
    }
    keepBlinking();
    window.dispatchEvent(new Event('trijet-drawn'));  // for the live region and the keys
  }

  // ---- Time: the machine's sleeps ----

  // The page's clock is performance.now() less the time held: while the tab is hidden, or while
  // the cockpit is without the keyboard (the pilot could not answer it), no deadline comes nearer.
  let sleeping = null;  // { resolve, deadline, untilKey, timer }
  let heldTotal = 0;    // ms held before the hold under way
  let heldSince = null; // performance.now() when the hold under way began
  let cockpitFocused = false;
  let playing = false;

  function now() {
    const t = performance.now();
    return t - heldTotal - (heldSince === null ? 0 : t - heldSince);
  }

  function wake() {
    const s = sleeping;
    if (!s) return;
    sleeping = null;
    clearTimeout(s.timer);
    s.resolve();
  }

  function arm() {
    const s = sleeping;
    if (!s || heldSince !== null) return;
    clearTimeout(s.timer);
    if (!s.untilKey) s.timer = setTimeout(wake, Math.max(0, s.deadline - now()));
  }

  function sleep(deadline, untilKey) {
    return new Promise((resolve) => {
      sleeping = { resolve: resolve, deadline: deadline, untilKey: !!untilKey, timer: null };
      arm();
    });
  }

  // A played recording goes on without the keyboard: its keys are its own.
  function hold() {
    const unfocused = !playing && !cockpitFocused;
    notice.hidden = !unfocused;
    if (document.hidden || unfocused) {
      if (heldSince !== null) return;
      heldSince = performance.now();
      if (sleeping) clearTimeout(sleeping.timer);
    } else if (heldSince !== null) {
      heldTotal += performance.now() - heldSince;
      heldSince = null;
      arm();
    }
  }

  // The cockpit is the screen and the page's own keys beside it (a key focused from the keyboard or
  // a screen reader flies on).
  const keysBox = document.getElementById('keys');
  const inCockpit = (element) => element === canvas || (!!element && !!keysBox && keysBox.contains(element));
  document.addEventListener('visibilitychange', hold);
  document.addEventListener('focusin', (e) => { cockpitFocused = inCockpit(e.target); hold(); });
  document.addEventListener('focusout', (e) => {
    if (inCockpit(e.relatedTarget)) return;
    cockpitFocused = false;
    hold();
  });
  notice.textContent = 'Time is held: the cockpit does not have the keyboard. Click here, or Shift+Tab back to it.';
  notice.addEventListener('click', () => canvas.focus());

  // A flight on is not thrown away by a reload, Back or closing the tab without a word (a played
  // recording's is not the pilot's).
  window.addEventListener('beforeunload', (e) => {
    if (!started || playing || Module._trijet_flying() !== 1) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // ---- Sound ----

  const soundBox = document.getElementById('sound');
  let audio = null;

  function tone() {
    if (!audio || !soundBox.checked) return;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = 800;
    gain.gain.value = 0.08;
    oscillator.connect(gain).connect(audio.destination);
    const now = audio.currentTime;
    oscillator.start(now);
    oscillator.stop(now + 0.22);
  }

  // ---- Keys ----

  function startAudio() {
    if (audio || !(window.AudioContext || window.webkitAudioContext)) return;
    audio = new (window.AudioContext || window.webkitAudioContext)();
  }

  let started = false;

  // The key to the machine: 1 when it takes it, 2 when its sleep is to end now (F1 shows the card
  // at once), 0 when no PC key gives it here (the browser keeps it: Tab leaves the cockpit). Not through ccall, which while the program sleeps takes the sleep's
  // Asyncify state for this call's and returns a promise, so that every key looked taken.
  function keyToMachine(name) {
    if (!/^[\x20-\x7e]+$/.test(name)) return 0;  // every PC key the page knows has an ASCII name
    const text = Module._malloc(name.length + 1);
    for (let i = 0; i < name.length; ++i) Module.HEAPU8[text + i] = name.charCodeAt(i);
    Module.HEAPU8[text + name.length] = 0;
    try {
      return Module._trijet_key(text);
    } finally {
      Module._free(text);
    }
  }

  canvas.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey || !started) return;
    startAudio();
    const taken = keyToMachine(e.key);
    if (taken === 0) return;
    e.preventDefault();
    if (taken === 2 || (sleeping && sleeping.untilKey)) wake();
  });

  // ---- Files ----

  function download(path, name, type) {
    let data;
    try {
      data = Module.FS.readFile(path);
    } catch (e) {
      data = new Uint8Array(0);
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], { type: type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // The recording as it would end now: a crash after the last key is in it.
  document.getElementById('save-recording').addEventListener('click', () => {
    // Called directly, not through ccall (see keyToMachine).
    const toNow = started && Module._trijet_recording_to_now() === 1;
    download(toNow ? '/recording-now.txt' : '/recording.txt', 'trijet-recording.txt', 'text/plain');
  });
  document.getElementById('save-log').addEventListener('click', () =>
    download('/flight-log.csv', 'trijet-flight-log.csv', 'text/csv'));

  // ---- A recording to play: checked first, then kept across the reload that plays it ----

  // Kept in IndexedDB, not sessionStorage, whose few megabytes a long flight's recording outgrows,
  // under a key of this load's own (another tab may be loading one too) that sessionStorage hands
  // to the next load.
  const PLAYBACK_KEY = 'trijet-playback';
  const PLAYBACK_STORE = 'playback';
  const said = document.getElementById('playing');

  // Words about the recording, on the page and to a screen reader (reader.js's live region).
  function tell(words) {
    said.textContent = words;
    said.hidden = false;
    if (window.trijet && window.trijet.say) window.trijet.say(words);
    else document.getElementById('live').textContent = words;  // before reader.js has come
  }

  // One transaction on the store; `use(store, give)` gives what it resolves to.
  function playbackStore(mode, use) {
    return new Promise((resolve, reject) => {
      const opening = indexedDB.open('trijet', 1);
      opening.onupgradeneeded = () => opening.result.createObjectStore(PLAYBACK_STORE);
      opening.onerror = () => reject(opening.error);
      opening.onsuccess = () => {
        const db = opening.result;
        let given = null;
        const t = db.transaction(PLAYBACK_STORE, mode);
        t.oncomplete = () => { db.close(); resolve(given); };
        t.onabort = () => { db.close(); reject(t.error || new Error('the browser stopped it')); };
        use(t.objectStore(PLAYBACK_STORE), (value) => { given = value; });
      };
    });
  }

  function keepForTheReload(bytes, practice) {
    const key = Date.now() + '-' + Math.random().toString(36).slice(2);
    return playbackStore('readwrite', (store) => {
      // One kept for a reload that never came (the pilot stayed in the flight) goes after a minute.
      store.openCursor().onsuccess = (e) => {
        const kept = e.target.result;
        if (!kept) return;
        if (!(kept.value.at > Date.now() - 60000)) kept.delete();
        kept.continue();
      };
      store.put({ bytes: bytes, practice: practice, at: Date.now() }, key);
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
    }).then((kept) => {
      if (!kept) throw new Error('it is no longer there');
      return kept;
    });
  }

  let markStarted;
  const runtimeStarted = new Promise((resolve) => { markStarted = resolve; });

  const sizeText = (bytes) => (bytes % 1048576 === 0 ? bytes / 1048576 + ' MiB' : bytes + ' bytes');

  // Why the program would not play these bytes, as the native one reads them; '' when it would.
  function problemIn(bytes) {
    const at = Module._malloc(bytes.length);
    if (!at) return 'it does not fit in the memory this browser gives the page.';
    try {
      Module.HEAPU8.set(bytes, at);  // the heap as it is after the malloc, which may grow it
      return Module.UTF8ToString(Module._trijet_recording_problem(at, bytes.length));
    } finally {
      Module._free(at);
    }
  }

  // A recording (a File or a Blob) played after a reload; one the program would not play is
  // refused in words before anything changes.
  async function playRecording(file, practice) {
    await runtimeStarted;
    const most = Module._trijet_recording_bytes();
    let why = '';
    if (file.size === 0) why = 'it is empty.';
    else if (file.size > most) why = `it is ${file.size} bytes long, longer than the ${sizeText(most)} trijet plays.`;
    const bytes = why ? null : new Uint8Array(await file.arrayBuffer());
    if (bytes) why = problemIn(bytes);
    if (why) {
      tell('This recording cannot be played: ' + why);
      return;
    }
    try {
      await keepForTheReload(bytes.buffer, practice);
    } catch (e) {
      tell('This recording cannot be played: the browser would not keep it across the reload that plays it (' +
           e.message + ').');
      return;
    }
    location.reload();
  }

  document.getElementById('open-recording').addEventListener('change', (e) => {
    const file = e.target.files[0];
    e.target.value = '';  // the same file may be chosen again
    if (!file) return;
    playRecording(file, false).catch((e) => tell('This recording cannot be played: ' + e.message));
  });

  // ---- The replay's timeline and buttons: the replay's own keys, and a frame picked on the bar ----

  const replay = document.getElementById('replay');
  const bar = document.getElementById('frame');
  let pickingFrame = false;  // the bar is in the viewer's hand: the frames shown do not move it

  function replayKey(name) {
    if (!started) return;
    if (keyToMachine(name) !== 0 && sleeping && sleeping.untilKey) wake();
  }
  for (const button of document.querySelectorAll('#replay-buttons button')) {
    button.addEventListener('click', () => replayKey(button.dataset.key));
  }
  bar.addEventListener('pointerdown', () => { pickingFrame = true; });
  // A press that picked no new frame leaves the bar to the frames again (change reads it first).
  for (const end of ['pointerup', 'pointercancel']) {
    bar.addEventListener(end, () => setTimeout(() => { pickingFrame = false; }, 0));
  }
  bar.addEventListener('change', () => {
    pickingFrame = false;
    if (Module._trijet_seek(+bar.value) === 1 && sleeping && sleeping.untilKey) wake();
  });

  function showTimeline(line) {
    bar.max = String(Math.max(1, line.frames));
    const marks = document.getElementById('touchdowns');
    marks.innerHTML = '';
    for (const index of line.touchdowns) {
      const mark = document.createElement('span');
      mark.style.left = (line.frames > 1 ? (index - 1) / (line.frames - 1) * 100 : 0) + '%';
      marks.appendChild(mark);
    }
    document.getElementById('touchdown-list').textContent = line.touchdowns.length === 0 ? 'No touchdown in this recording.'
      : 'Touchdowns (marked on the bar) at frames ' + line.touchdowns.join(', ') + ' of ' + line.frames + '.';
    replay.hidden = false;
  }

  // The replay's status, as the program tells it (records/replay_status: replayStatusJson).
  function showReplayStatus(status) {
    document.getElementById('replay-status').textContent = status.text;
    document.getElementById('replay-pause').setAttribute('aria-pressed', status.paused ? 'true' : 'false');
    if (status.index > 0 && !pickingFrame) bar.value = String(status.index);
  }

  function takenOverEnded() {
    const said = document.getElementById('playing');
    said.textContent = 'The flight you took over has ended: trijet starts again, and the recording has your keys.';
    said.hidden = false;
  }

  function tookOver() {
    playing = false;
    replay.hidden = true;
    const said = document.getElementById('playing');
    said.textContent = 'You have the controls: the recording goes on with your keys.';
    said.hidden = false;
    canvas.focus();
  }

  // The ready approaches, from the program's own list (filled once it runs).
  const practiceList = document.getElementById('practice');
  practiceList.addEventListener('change', () => {
    const chosen = practiceList.selectedOptions[0];
    if (!chosen || !chosen.value) return;
    fetch('practice/' + chosen.value).then((r) => {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      return r.blob();
    }).then((blob) => playRecording(blob, true)).catch((e) => tell('That approach could not be loaded: ' + e.message));
  });

  function fillPracticeList() {
    const files = [];
    for (const a of JSON.parse(Module.UTF8ToString(Module._trijet_practice_list()))) {
      const option = document.createElement('option');
      option.value = a.file;
      option.textContent = a.runway + ', ' + a.wind + ': ' + a.start;
      practiceList.appendChild(option);
      files.push('practice/' + a.file);
    }
    // Only the program knows its approaches: the service worker (sw.js) is told them, to keep
    // for offline with the page's own files.
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.ready.then((registration) => registration.active.postMessage({ keep: files }))
        .catch((e) => console.warn('trijet: the approaches not kept for offline: ' + e.message));
    }
  }

  function clockSeconds() {
    const asked = new URLSearchParams(location.search).get('clock');
    if (asked !== null && /^\d+$/.test(asked) && +asked <= 59) return +asked;
    return Math.min(59, new Date().getSeconds());
  }

  // ---- Start ----

  window.Module = {
    trijetPage: {
      draw: draw,
      now: now,
      sleep: sleep,
      tone: tone,
      clockSeconds: clockSeconds,
      // Handed over once: the page keeps no copy of what may be hundreds of megabytes.
      playback: () => {
        const bytes = playback;
        playback = null;
        return bytes;
      },
      practice: () => practice,
      timeline: showTimeline,
      replayStatus: showReplayStatus,
      takenOver: tookOver,
      takenOverEnded: takenOverEnded,
      played: (problem) => {
        const words = problem ? 'This recording cannot be played: ' + problem.trim() : 'The recording has been played.';
        if (words !== said.textContent || said.hidden) tell(words);  // said once, though told at the end again
      },
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => fatal('trijet stopped: the program met an error it cannot go on from. Reload the page to start again.'),
    preRun: [() => {
      for (let code = 0; code < 256; ++code) glyphs.push('');
    }],
    onRuntimeInitialized: () => {
      glyphs = [];
      for (let code = 0; code < 256; ++code) glyphs.push(Module.UTF8ToString(Module._trijet_glyph(code)));
      blinkMs = Module._trijet_blink_ms();
      pageWords = JSON.parse(Module.UTF8ToString(Module._trijet_page_words()));
      fillPracticeList();
      started = true;
      markStarted();
      playing = playback !== null;
      hold();
      if (playing) said.hidden = false;
      layout();
    },
  };

  // The one hook for tests: the screen as the headless `dump` prints it; and for the page's other
  // scripts, a row as the canvas shows it (the page's words in it).
  window.trijet = {
    dump: () => (started ? Module.UTF8ToString(Module._trijet_dump()) : ''),
    row: (r) => {
      let text = '';
      for (let c = 0; c < COLUMNS; ++c) text += glyphs[cells[2 * ((r - 1) * COLUMNS + c)]] || ' ';
      return text;
    },
  };

  window.addEventListener('resize', layout);
  canvas.focus();
  cockpitFocused = document.activeElement === canvas;
  hold();

  // A recording opened before this load is played once; a ready approach is held at its end.
  let playback = null;
  let practice = false;
  new Promise((resolve) => resolve(takeKept())).then((kept) => {
    if (!kept) return;
    playback = new Uint8Array(kept.bytes);
    practice = kept.practice === true;
  }).catch((e) => {
    tell('The recording to play could not be taken back from the browser\'s storage (' + e.message + '): choose it again.');
  }).then(() => {
    const script = document.createElement('script');
    script.src = 'trijet.js';
    script.onerror = () => fatal('trijet cannot start: its program (trijet.js) did not load.');
    document.body.appendChild(script);
  });
})();
