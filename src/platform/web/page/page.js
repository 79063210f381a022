// The page around the simulation, wired: the parts started in order, Module set up for the
// program (trijet.js, loaded last), the keys passed in, and the one hook for tests. Owns nothing
// of its own but the start: the screen (screen.js), time (clock.js), the beep (sound.js), the
// recordings (recordings.js), the replay (replay.js), the ready approaches (approaches.js), the
// touch keys (keys.js), the words (reader.js) and the buttons (controls.js) own the rest.
import { layout, row, startScreen, takeGlyphs } from './screen.js';
import { hold, isPlaying, startClock, setPlaying, wakeForKey } from './clock.js';
import { startAudio, startSound } from './sound.js';
import { checkLinked, hasPlayback, startRecordings, takeBackKept } from './recordings.js';
import { buildReplayButtons, startReplay } from './replay.js';
import { fillApproaches, startApproaches } from './approaches.js';
import { dump, flying, keyToMachine, markStarted, replayKeys, screenParts, started } from './machine.js';
import { trijetPage } from './imports.js';
import { startKeys } from './keys.js';
import { startReader } from './reader.js';
import { startControls } from './controls.js';
import { startRunways } from './runways.js';
import { startCard } from './card.js';
import { startDebrief } from './debrief.js';
import { linkInAddress, startShare, takeLink } from './share.js';

function fatal(words) {
  document.body.innerHTML = '';
  const p = document.createElement('p');
  p.className = 'fatal';
  p.textContent = words;
  document.body.appendChild(p);
}

function start() {
  const canvas = document.getElementById('screen');
  startScreen(canvas);
  startSound(document.getElementById('sound'));
  startRecordings();
  startShare();
  startCard();
  startReplay(canvas);
  startApproaches();

  // A flight on is not thrown away by a reload, Back or closing the tab without a word (a played
  // recording's is not the pilot's).
  window.addEventListener('beforeunload', (e) => {
    if (isPlaying() || !flying()) return;
    e.preventDefault();
    e.returnValue = '';
  });

  canvas.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey || !started()) return;
    startAudio();
    const taken = keyToMachine(e.key);
    if (taken === 0) return;
    e.preventDefault();
    wakeForKey(taken === 2);
  });

  window.Module = {
    trijetPage,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => fatal('trijet stopped: the program met an error it cannot go on from. Reload the page to start again.'),
    onRuntimeInitialized: () => {
      checkLinked();  // before main takes the recording: one it would not play is dropped
      const parts = screenParts();
      takeGlyphs(parts.glyphs, parts.words, parts.blinkMs);
      buildReplayButtons(replayKeys());
      fillApproaches();
      markStarted();
      setPlaying(hasPlayback());
      hold();
      if (isPlaying()) document.getElementById('playing').hidden = false;
      layout();
    },
  };

  // The one hook for tests: the screen as the headless `dump` prints it, and a row as the canvas
  // shows it (the page's words in it).
  window.trijet = { dump, row };

  window.addEventListener('resize', layout);
  startClock(canvas, document.getElementById('keys'), document.getElementById('notice'), document.getElementById('held'));
  startKeys();
  startReader();
  startControls();
  startRunways();

  // A link in the address bar is played, else a recording opened before this load once (a ready
  // approach held at its end).
  (linkInAddress() ? takeLink() : takeBackKept()).then(() => {
    startDebrief(hasPlayback());
    const script = document.createElement('script');
    script.src = 'trijet.js';
    script.onerror = () => fatal('trijet cannot start: its program (trijet.js) did not load.');
    document.body.appendChild(script);
  }).catch((e) => fatal('trijet cannot start: ' + e.message));
}

if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
  fatal('trijet cannot start here: this browser has no WebAssembly (or it is switched off). ' +
        'Any current browser with WebAssembly flies it.');
} else {
  start();
}
