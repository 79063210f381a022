// The buttons beside the cockpit and what the page says about itself: "Play a recording" as a real
// button, the flight log offered once there is a flight in it, the sound choice remembered, a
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
