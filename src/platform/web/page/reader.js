// The cockpit in words for a screen reader: the status line's calls and verdicts as they appear,
// and on demand (F2 in the cockpit, or the "Read the figures" button) the figures a pilot reads,
// taken from the cells the panel shows them in; away from the panel, the screen's lines. Owns the
// live region.
import { row } from './screen.js';
import { dump } from './machine.js';
import { landingFigures } from './debrief.js';

let live = null;

const FIGURES_KEY = 'F2';  // a PC key the simulator has no use for
const SETTLE_MS = 300;
const cut = (r, from, to) => row(r).slice(from - 1, to).trim();

// Words for a screen reader, the page's own about a recording among them.
export function say(words) {
  if (!live) live = document.getElementById('live');
  // The same words twice in a row are still said: the region is emptied first.
  live.textContent = '';
  setTimeout(() => { live.textContent = words; }, 50);
}

const signed = (text, up, down) => (text.startsWith('-') ? down + ' ' + text.slice(1) : up + ' ' + text);

// Each figure from its cells, as the panel prints it; "" when the panel does not show it now.
const FIGURES = [
  () => { const v = cut(10, 25, 29); return v && 'IAS ' + v + ' knots'; },
  () => {
    const v = cut(11, 24, 29);
    if (!v || v === '0') return v && 'VSI level';
    const beyond = row(11)[22] === '>' ? 'beyond ' : '';
    return 'VSI ' + beyond + signed(v, 'up', 'down') + ' feet a minute';
  },
  () => { const v = cut(12, 41, 45); return v && 'ALT ' + v + ' feet'; },
  () => { const v = cut(14, 31, 33); return v && 'HDG ' + v.split('').join(' '); },
  () => {
    const engines = [[1, 54, 56], [2, 60, 62], [3, 65, 67]].map(([n, a, b]) => {
      const v = cut(10, a, b);
      return 'engine ' + n + (v === 'SD' ? ' shut down' : ' ' + v + ' percent');
    });
    return 'N1 ' + engines.join(', ');
  },
  () => {
    const v = cut(23, 42, 45), arrow = row(23)[45];
    if (!/^(\d*\.\d|LE|RI)$/.test(v)) return '';  // the radio map, not the ILS display
    const way = arrow === '\u2190' ? ', fly left' : arrow === '\u2192' ? ', fly right' : '';
    if (v === 'LE' || v === 'RI') return 'localizer beyond 5 degrees' + way;
    return 'localizer ' + v + ' degrees' + way;
  },
  () => {
    const v = cut(23, 55, 58), arrow = row(23)[58];
    if (!/^(\d*\.\d|UP|DN)$/.test(v)) return '';
    const way = arrow === '\u2191' ? ', fly up' : arrow === '\u2193' ? ', fly down' : '';
    if (v === 'UP' || v === 'DN') return 'glide slope beyond 1 degree' + way;
    return 'glide slope ' + v + ' degrees' + way;
  },
  () => {
    const line = cut(22, 1, 19);
    let m = /^TO GO:\s*([\d.]+) nm/.exec(line);
    if (m) return 'TO GO ' + m[1] + ' nautical miles';
    m = /^REMAINING:\s*(-?\d+) ft/.exec(line);
    return m ? 'runway remaining ' + m[1] + ' feet' : '';
  },
];

function onPanel() {
  return /IAS:/.test(row(10)) && /HDG:/.test(row(14));
}

// The screen's lines in words: its drawing characters left out.
function screenLines() {
  const lines = [];
  for (let r = 1; r <= 25; ++r) {
    const text = row(r).replace(/[\u2500-\u259f\u25a0-\u25ff]/g, ' ').replace(/\s+/g, ' ').trim();
    if (text) lines.push(text);
  }
  return lines;
}

// The lines of a screen as the same screen (the menu's moving arrow, the answer typed after a
// prompt's "?" do not make a new one).
export const sameness = (line) => line.replace(/-->\s*/g, '').replace(/\?.*$/, '?');

// The lines of `now` that were not on the screen before (`before`), each once, as sameness sees them.
export function newLines(before, now) {
  const was = new Set(before.map(sameness));
  const seen = new Set();
  return now.filter((line) => {
    const key = sameness(line);
    if (was.has(key) || seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

function figures() {
  if (!dump()) return 'trijet is starting.';
  if (!onPanel()) return screenLines().join('. ');
  const landing = landingFigures();
  return FIGURES.map((f) => f()).concat(landing ? ['Landing: ' + landing] : []).filter((w) => w).join('. ') + '.';
}

export function startReader() {
  const canvas = document.getElementById('screen');
  const readButton = document.getElementById('read-figures');
  live = document.getElementById('live');
  canvas.addEventListener('keydown', (e) => {
    if (e.key !== FIGURES_KEY || e.ctrlKey || e.altKey || e.metaKey) return;
    e.preventDefault();
    e.stopImmediatePropagation();  // never typed into the cockpit
    say(figures());
  }, true);
  readButton.addEventListener('pointerdown', (e) => e.preventDefault());  // the cockpit keeps the keys
  readButton.addEventListener('click', () => say(figures()));

  // In flight the status line, said when it changes to words (a call, a verdict, the hold); away
  // from the panel (the title, the menu, the preparation's prompts) each screen's new lines, once.
  // A new flight's panel clears what was said of the last one and, once a flight taken over has
  // ended, the words about it.
  let status = '', lines = [], flyingNow = false, settling = null;
  const playing = document.getElementById('playing');
  // A screen is drawn as the program writes it: its lines are read once it has had a moment to
  // settle, not from a frame caught halfway through a line.
  const sayNewLines = () => {
    settling = null;
    if (flyingNow) return;
    const now = screenLines(), fresh = newLines(lines, now);
    if (now.length) lines = now;  // a screen cleared to draw the next is no screen
    if (fresh.length) say(fresh.join('. '));
  };
  window.addEventListener('trijet-drawn', () => {
    const panel = onPanel();
    if (panel !== flyingNow) {
      flyingNow = panel;
      status = '';
      lines = [];
      if (panel) live.textContent = '';
      if (panel && playing.dataset.until === 'next-flight') {
        playing.hidden = true;
        delete playing.dataset.until;
      }
    }
    if (!panel) {
      if (settling === null) settling = setTimeout(sayNewLines, SETTLE_MS);
      return;
    }
    const now = row(25).trim();
    if (now === status) return;
    status = now;
    if (now) say(now);
  });
}
