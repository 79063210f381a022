// The ready approaches: the list to choose from, from the program's own table (filled once it
// runs), one chosen fetched and played, and their files kept for offline. Owns the list;
// approachOptions is a plain function, tested in tests/web/unit.
import { practiceList } from './machine.js';
import { isPractice, playRecording, tell } from './recordings.js';

// The approach chosen, named again in the list after the reload that plays it.
const CHOSEN_KEY = 'trijet-approach';

// The list's options from the program's table ([{name, runway, wind, start, file}]): each one's
// file, and its words ("Amsterdam 24, calm: 10 nm out at 3000 ft").
export const approachOptions = (approaches) =>
  approaches.map((a) => ({ value: a.file, label: a.runway + ', ' + a.wind + ': ' + a.start, path: 'practice/' + a.file }));

let list = null;

export function startApproaches() {
  list = document.getElementById('practice');
  list.addEventListener('change', () => {
    const chosen = list.selectedOptions[0];
    if (!chosen || !chosen.value) return;
    try { sessionStorage.setItem(CHOSEN_KEY, chosen.value); } catch (e) { /* storage off: the list forgets */ }
    fetch('practice/' + chosen.value).then((r) => {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      return r.blob();
    }).then((blob) => playRecording(blob, true)).catch((e) => tell('That approach could not be loaded: ' + e.message));
  });
}

export function fillApproaches() {
  const options = approachOptions(practiceList());
  for (const o of options) {
    const option = document.createElement('option');
    option.value = o.value;
    option.textContent = o.label;
    list.appendChild(option);
  }
  try {
    const chosen = sessionStorage.getItem(CHOSEN_KEY);
    sessionStorage.removeItem(CHOSEN_KEY);
    if (chosen && isPractice() && options.some((o) => o.value === chosen)) list.value = chosen;
  } catch (e) {
    // Storage switched off: the list starts at "Choose one…".
  }
  // Only the program knows its approaches: the service worker (sw.js) is told them, to keep
  // for offline with the page's own files.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.ready.then((registration) => registration.active.postMessage({ keep: options.map((o) => o.path) }))
      .catch((e) => console.warn('trijet: the approaches not kept for offline: ' + e.message));
  }
}
