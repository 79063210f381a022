// The runway menu for a finger or a screen reader: the six runways as buttons, taken from the menu
// the program shows. A runway chosen is pressed as S when the program's moving arrow reaches its
// row, so the program runs as a keyboard would have it and only the timing is the page's. Owns
// the list and the runway waiting; menuRunways is a plain function, tested in tests/web/unit.
import { say } from './reader.js';
import { row } from './screen.js';

// The menu's rows (from 1): its heading, the runways one every other row, and where the arrow is.
const HEADING_ROW = 5;
const FIRST_ROW = 9;
const RUNWAYS = 6;
const ARROW_COLUMN = 24;
const NAME_COLUMN = 30;
const ARROW = '-->';

// The menu as the screen's rows show it (`row(r)`, r from 1): the runways' names and rows, and the
// row the arrow is on (0 when none); null when the screen is not the menu.
export function menuRunways(row) {
  if (!row(HEADING_ROW).includes('Take Off Runway Selection')) return null;
  const runways = [];
  let arrow = 0;
  for (let k = 0; k < RUNWAYS; ++k) {
    const r = FIRST_ROW + 2 * k;
    const line = row(r);
    runways.push({ row: r, name: line.slice(NAME_COLUMN - 1).trim() });
    if (line.slice(ARROW_COLUMN - 1, ARROW_COLUMN - 1 + ARROW.length) === ARROW) arrow = r;
  }
  return runways.every((w) => w.name) ? { runways, arrow } : null;
}

let box = null, list = null, canvas = null;
let waiting = 0;  // the row of the runway chosen, until the arrow reaches it

function press() {
  canvas.dispatchEvent(new KeyboardEvent('keydown', { key: 's', bubbles: true, cancelable: true }));
}

function choose(runway, button) {
  waiting = runway.row;
  for (const b of list.children) b.setAttribute('aria-pressed', b === button ? 'true' : 'false');
  // The arrow moves only while the cockpit has the keys (time is held without them).
  canvas.focus();
  say(runway.name + ': taken when the arrow reaches it.');
}

function build(runways) {
  list.innerHTML = '';
  for (const runway of runways) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = runway.name;
    b.setAttribute('aria-pressed', 'false');
    b.addEventListener('pointerdown', (e) => e.preventDefault());  // a tap leaves the cockpit its keys
    b.addEventListener('click', () => choose(runway, b));
    list.appendChild(b);
  }
}

function onDrawn() {
  const menu = menuRunways(row);
  if (!menu) {
    waiting = 0;
    if (!box.hidden) box.hidden = true;
    return;
  }
  if (box.hidden) {
    build(menu.runways);
    box.hidden = false;
  }
  if (waiting && menu.arrow === waiting) {
    waiting = 0;
    press();
  }
}

export function startRunways() {
  box = document.getElementById('runways');
  list = document.getElementById('runway-list');
  canvas = document.getElementById('screen');
  window.addEventListener('trijet-drawn', onDrawn);
}
