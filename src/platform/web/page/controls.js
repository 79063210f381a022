// The buttons beside the cockpit and what the page says about itself: "Play a recording" as a real
// button, the page's buttons kept from the cockpit's time on a touch screen, the flight log offered once there is a flight in it, the sound choice remembered, a
// ?clock= that cannot be used said so; and the service worker that keeps the page for offline.
// Owns those buttons' state.
import { flying } from './machine.js';
import { isPlaying, pageClock } from './clock.js';

const SOUND_KEY = 'trijet-sound';

export function startControls() {
  const play = document.getElementById('play-recording');
  const input = document.getElementById('open-recording');
  play.addEventListener('click', () => input.click());

  // The flight log has no flight in it until the first panel shows; a played recording writes none
  // until its controls are taken.
  const saveLog = document.getElementById('save-log');
  const offerLog = () => {
    if (isPlaying()) return;
    if (flying()) {
      saveLog.hidden = false;
      window.removeEventListener('trijet-drawn', offerLog);
    }
  };
  window.addEventListener('trijet-drawn', offerLog);

  // A finger's tap on the page's own buttons leaves the cockpit its keys, so the flight's time goes
  // on (a mouse's click takes them, as Tab does); the handbook, opened beside the flight, takes
  // them, and so holds time and says so until the pilot is back.
  let tapped = false;
  for (const control of document.querySelectorAll('aside button, aside label:has(> #sound)')) {
    control.addEventListener('pointerdown', (e) => {
      tapped = e.pointerType !== 'mouse';
      if (tapped) e.preventDefault();
    });
  }
  // A label hands its click on to its box, and the focus with it: a tap toggles the box itself.
  const soundLabel = document.querySelector('aside label:has(> #sound)');
  soundLabel.addEventListener('click', (e) => {
    if (!tapped || e.target !== soundLabel) return;
    e.preventDefault();
    const box = document.getElementById('sound');
    box.checked = !box.checked;
    box.dispatchEvent(new Event('change', { bubbles: true }));
  });
  const handbook = document.querySelector('aside a[data-away="handbook"]');
  handbook.addEventListener('click', () => handbook.focus());

  const sound = document.getElementById('sound');
  try {
    const kept = localStorage.getItem(SOUND_KEY);
    if (kept !== null) sound.checked = kept === 'on';
    sound.addEventListener('change', () => localStorage.setItem(SOUND_KEY, sound.checked ? 'on' : 'off'));
  } catch (e) {
    // Storage switched off: the choice lasts as long as the page.
  }

  const { problem } = pageClock();
  if (problem) {
    const line = document.getElementById('clock-problem');
    line.textContent = problem;
    line.hidden = false;
  }

  // Kept for offline once loaded; a new build's files replace the kept ones (sw.js).
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('trijet: no offline copy: ' + e.message));
  }
}
