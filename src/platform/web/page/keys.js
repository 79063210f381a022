// The keys on a touch screen, laid out from the key card's own table (trijet_page_keys), each a
// button that types its key into the cockpit as a keyboard does. In flight a letter (or an engine's
// digit) waits, shown, for its arrow or digit, and the two go in together: two taps never fall
// into two frames. Owns the keys' box and the letter held.
import { flying, pageKeys } from './machine.js';
import { touchScreen } from './clock.js';

const ARROWS = { Up: '\u2191', Down: '\u2193', Left: '\u2190', Right: '\u2192' };
const isLetter = (name) => /^[A-Z]$/.test(name);
const isDigit = (name) => /^[0-9]$/.test(name);
const isArrow = (name) => name in ARROWS;
// Where each key goes: the letters, the figures, the arrows, then the other keys.
const group = (name) => (isLetter(name) ? 0 : isDigit(name) || name === '.' || name === '-' ? 1 : isArrow(name) ? 2 : 3);
const FIGURE_ORDER = '1234567890.-';
const ARROW_ORDER = ['Left', 'Up', 'Down', 'Right'];

let held = null;  // { name, key, button }
let canvas = null, box = null, grid = null, waiting = null, toggle = null;

function type(key) {
  canvas.dispatchEvent(new KeyboardEvent('keydown', { key: key, bubbles: true, cancelable: true }));
}

function hold(k) {
  if (held) held.button.setAttribute('aria-pressed', 'false');
  held = k;
  if (k) k.button.setAttribute('aria-pressed', 'true');
  waiting.textContent = k ? k.name + ' waiting: tap an arrow or a digit' : '';
}

function press(k) {
  if (!flying()) {
    hold(null);
    type(k.key);
    return;
  }
  if (held && (isArrow(k.name) || (isDigit(k.name) && isLetter(held.name)))) {
    type(held.key);
    type(k.key);
    hold(null);
    return;
  }
  if (isLetter(k.name) || isDigit(k.name)) {
    hold(held && held.name === k.name ? null : k);  // the same key again: never mind
    return;
  }
  type(k.key);
}

function button(k) {
  const b = document.createElement('button');
  b.type = 'button';
  b.className = 'key';
  b.setAttribute('aria-label', k.name);
  b.textContent = ARROWS[k.name] || k.name;
  if (k.name === 'Space' || k.name === 'Backspace' || k.name === 'Enter') b.classList.add('wide');
  k.button = b;
  // A finger or a mouse types at once and leaves the keyboard with the cockpit; a click without
  // a pointer (Enter or Space on the button, a screen reader) types too.
  let pointed = false;
  b.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    // A key tapped while time is held (the keys were elsewhere) gives them back to the cockpit.
    if (document.activeElement !== canvas && !box.contains(document.activeElement)) canvas.focus();
    pointed = true;
    press(k);
  });
  b.addEventListener('click', () => {
    if (!pointed) press(k);
    pointed = false;
  });
  return b;
}

function build() {
  if (grid.childElementCount) return;
  const keys = pageKeys();
  const rank = (k) => {
    const g = group(k.name);
    const within = g === 0 ? k.name.charCodeAt(0) : g === 1 ? FIGURE_ORDER.indexOf(k.name) : g === 2 ? ARROW_ORDER.indexOf(k.name) : 0;
    return g * 1000 + within;
  };
  keys.sort((a, b) => rank(a) - rank(b));
  for (const k of keys) grid.appendChild(button(k));
}

function show(shown) {
  document.body.classList.toggle('touch-keys', shown);
  box.hidden = !shown;
  toggle.setAttribute('aria-pressed', shown ? 'true' : 'false');
  window.dispatchEvent(new Event('resize'));  // the screen makes room
}

export function startKeys() {
  canvas = document.getElementById('screen');
  box = document.getElementById('keys');
  grid = document.getElementById('key-grid');
  waiting = document.getElementById('waiting');
  toggle = document.getElementById('show-keys');
  const touch = touchScreen();
  toggle.addEventListener('click', () => show(box.hidden));

  window.addEventListener('trijet-drawn', () => {
    build();
    if (held && !flying()) hold(null);
  });
  show(touch);
}
