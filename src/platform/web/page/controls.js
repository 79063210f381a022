// The buttons beside the cockpit and what the page says about itself: "Play a recording" as a real
// button, the flight log offered once there is a flight in it, the sound choice remembered, a
// ?clock= that cannot be used said so; and the service worker that keeps the page for offline.
'use strict';

(function () {
  const play = document.getElementById('play-recording');
  if (!play) return;  // the page could not start (fatal)
  const SOUND_KEY = 'trijet-sound';

  const input = document.getElementById('open-recording');
  play.addEventListener('click', () => input.click());

  // The flight log has no flight in it until the first panel shows; a played recording writes none.
  const saveLog = document.getElementById('save-log');
  const offerLog = () => {
    if (!document.getElementById('playing').hidden) return;
    if (typeof Module === 'object' && typeof Module._trijet_flying === 'function' && Module._trijet_flying() === 1) {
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

  const asked = new URLSearchParams(location.search).get('clock');
  if (asked !== null && !(/^\d+$/.test(asked) && +asked <= 59)) {
    const line = document.getElementById('clock-problem');
    line.textContent = '?clock=' + asked + ' is not a second from 0 to 59: the clock\'s own seconds start this run.';
    line.hidden = false;
  }

  // Kept for offline once loaded; a new build's files replace the kept ones (sw.js).
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('trijet: no offline copy: ' + e.message));
  }
})();
