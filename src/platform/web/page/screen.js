// The screen: the 80x25 cells on the canvas, their size for the window, the glyphs, the cursor,
// the blink and the page's own words over the terminal's. Owns the canvas and the cells; the
// geometry (layoutFor, boxRects, overWords) is plain functions, tested in tests/web/unit.

export const COLUMNS = 80;
export const ROWS = 25;
const CELLS = COLUMNS * ROWS;

// A monochrome phosphor: its glow, its bright glow and the dark glass (page.css has the same).
const colour = { normal: '#33e07a', bright: '#b8ffd2', dark: '#04100a' };

// Box-drawing characters as the lines they join: up, down, left, right; 1 single, 2 double.
export const BOX = {
  179: '1100', 180: '1110', 181: '1120', 182: '2210', 183: '0210', 184: '0120', 185: '2220', 186: '2200',
  187: '0220', 188: '2020', 189: '2010', 190: '1020', 191: '0110', 192: '1001', 193: '1011', 194: '0111',
  195: '1101', 196: '0011', 197: '1111', 198: '1102', 199: '2201', 200: '2002', 201: '0202', 202: '2022',
  203: '0222', 204: '2202', 205: '0022', 206: '2222', 207: '1022', 208: '2011', 209: '0122', 210: '0211',
  211: '2001', 212: '1002', 213: '0102', 214: '0201', 215: '2211', 216: '1122', 217: '1010', 218: '0101',
};
// Blocks as the part of the cell they fill: x, y, width, height in halves of the cell.
const BLOCKS = { 219: [0, 0, 2, 2], 220: [0, 1, 2, 1], 221: [0, 0, 1, 2], 222: [1, 0, 1, 2], 223: [0, 0, 2, 1] };
const SHADES = { 176: 0.25, 177: 0.5, 178: 0.75 };

// The cell's width in device pixels that fits 80x25 cells (each twice as tall as wide) in a place
// of `width` by `height` CSS pixels: whole device pixels keep the glyphs crisp and the lines joined.
export const fitCell = (width, height, scale) =>
  Math.max(4, Math.floor(Math.min(width * scale / COLUMNS, height * scale / ROWS / 2)));

// The room the touch keys take beside the screen in landscape (page.css): six columns of 44 px
// keys 2 px apart and the page's 3 px margins either side and 4 px between; and under the screen
// the line that says which key waits or that time is held.
export const KEYS_BESIDE = 6 * 44 + 5 * 2 + 3 + 4 + 3;
export const LINE_UNDER = 40;

// Where the screen goes and how large its cells are, for a layout viewport of `width` by `height`:
// the larger of beside the buttons or above them; with the keys on a touch screen, beside them in
// landscape and above them in portrait.
export function layoutFor({ width, height, scale, keys }) {
  if (keys) {
    const side = width > height;
    return { side, cellW: side ? fitCell(width - KEYS_BESIDE, height - LINE_UNDER, scale) : fitCell(width - 16, height * 0.42, scale) };
  }
  const beside = fitCell(width - 260, height - 32, scale), above = fitCell(width - 32, height - 140, scale);
  return beside >= above ? { side: true, cellW: beside } : { side: false, cellW: above };
}

// An attribute byte as it shows: blinking, reversed (any background), bright, or not at all.
export function look(attribute) {
  const foreground = attribute & 7, background = (attribute >> 4) & 7;
  return {
    blink: (attribute & 0x80) !== 0,
    reverse: background !== 0,
    bright: (attribute & 8) !== 0,
    invisible: foreground === background,
  };
}

// A box-drawing character's lines ('1100': up, down, left, right) in the cell at x, y, as
// [x, y, width, height] rectangles. Each line runs from its edge to the far side of the lines it
// meets, so nothing gaps.
export function boxRects(lines, x, y, cellW, cellH) {
  const t = Math.max(1, Math.round(cellW / 8));      // a line's thickness
  const g = Math.max(t + 1, Math.round(cellW / 4));  // from the centre to each line of a double
  const cx = x + Math.floor((cellW - t) / 2), cy = y + Math.floor((cellH - t) / 2);
  const up = +lines[0], down = +lines[1], left = +lines[2], right = +lines[3];
  const vs = up === 2 || down === 2 ? [cx - g, cx + g] : [cx];
  const hs = left === 2 || right === 2 ? [cy - g, cy + g] : [cy];
  const reachV = [hs[0], hs[hs.length - 1] + t];
  const reachH = [vs[0], vs[vs.length - 1] + t];
  const rects = [];
  for (const lx of vs) {
    if (up) rects.push([lx, y, t, (down ? cellH : reachV[1] - y)]);
    else if (down) rects.push([lx, reachV[0], t, y + cellH - reachV[0]]);
  }
  for (const ly of hs) {
    if (left) rects.push([x, ly, (right ? cellW : reachH[1] - x), t]);
    else if (right) rects.push([reachH[0], ly, x + cellW - reachH[0], t]);
  }
  return rects;
}

// The page's own words over the screen's (the title's --help, which a page has not): each pair
// [from, to] of byte strings of the same length, written over `from` wherever a row shows it.
export function overWords(cells, pairs) {
  for (const [from, to] of pairs) {
    for (let row = 0; row < ROWS; ++row) {
      let text = '';
      for (let c = 0; c < COLUMNS; ++c) text += String.fromCharCode(cells[2 * (row * COLUMNS + c)]);
      const at = text.indexOf(from);
      if (at < 0) continue;
      for (let k = 0; k < to.length; ++k) cells[2 * (row * COLUMNS + at + k)] = to.charCodeAt(k);
    }
  }
}

// The cell under the cursor (row and column from 1), -1 when it is not shown.
export const cursorCell = (cursor) => (cursor.shown ? (cursor.row - 1) * COLUMNS + (cursor.column - 1) : -1);

let canvas = null, context = null;
let glyphs = new Array(256).fill('');
let pageWords = [];
const shown = new Uint8Array(2 * CELLS);
const cells = new Uint8Array(2 * CELLS);
let cellW = 9, cellH = 18;
let cursor = { row: 0, column: 0, shown: false };
const blink = { visible: true, timer: null, ms: 200 };  // ms: the machine's beat (trijet_blink_ms)

export function startScreen(element) {
  canvas = element;
  // A reload (a recording or an approach played) starts at the top: the browser would scroll it
  // back to where the list was, the cockpit's top rows cut off.
  if ('scrollRestoration' in history) history.scrollRestoration = 'manual';
  window.scrollTo(0, 0);
  context = canvas.getContext('2d', { alpha: false });
}

// The character set and the page's words, once the module runs.
export function takeGlyphs(all, words, blinkMs) {
  glyphs = all;
  pageWords = words;
  blink.ms = blinkMs;
}

export function layout() {
  const scale = window.devicePixelRatio || 1;
  // The layout viewport, not innerWidth: on a phone that grows with anything wider than the
  // screen, even for a moment while the page loads, and a screen sized to it would stay too wide.
  const place = layoutFor({
    width: document.documentElement.clientWidth,
    height: document.documentElement.clientHeight,
    scale,
    keys: document.body.classList.contains('touch-keys'),
  });
  document.body.classList.toggle('side', place.side);
  document.body.classList.toggle('stacked', !place.side);
  cellW = place.cellW;
  cellH = cellW * 2;
  canvas.width = cellW * COLUMNS;
  canvas.height = cellH * ROWS;
  canvas.style.width = (canvas.width / scale) + 'px';
  canvas.style.height = (canvas.height / scale) + 'px';
  font();  // a canvas that changes size forgets its font
  for (let i = 0; i < CELLS; ++i) drawCell(i);
}

function font() {
  context.font = Math.round(cellH * 0.8) + 'px "DejaVu Sans Mono", "Cascadia Mono", Consolas, Menlo, monospace';
  context.textAlign = 'center';
  context.textBaseline = 'middle';
}

function fill(ink, [x, y, w, h]) {
  context.fillStyle = ink;
  context.fillRect(x, y, w, h);
}

function drawCell(i) {
  const code = cells[2 * i], attribute = cells[2 * i + 1];
  shown[2 * i] = code;
  shown[2 * i + 1] = attribute;
  const x = (i % COLUMNS) * cellW, y = Math.floor(i / COLUMNS) * cellH;
  const l = look(attribute);
  const ink = l.reverse ? colour.dark : l.bright ? colour.bright : colour.normal;
  fill(l.reverse ? colour.normal : colour.dark, [x, y, cellW, cellH]);
  if (i === cursorCell(cursor)) fill(colour.bright, [x, y + cellH - Math.max(2, cellH >> 3), cellW, Math.max(2, cellH >> 3)]);
  if (l.invisible || (l.blink && !blink.visible) || code === 0 || code === 32 || code === 255) return;
  if (BOX[code]) {
    for (const rect of boxRects(BOX[code], x, y, cellW, cellH)) fill(ink, rect);
    return;
  }
  if (BLOCKS[code]) {
    const [bx, by, bw, bh] = BLOCKS[code];
    fill(ink, [x + bx * cellW / 2, y + by * cellH / 2, bw * cellW / 2, bh * cellH / 2]);
    return;
  }
  if (SHADES[code]) {
    context.globalAlpha = SHADES[code];
    fill(ink, [x, y, cellW, cellH]);
    context.globalAlpha = 1;
    return;
  }
  if (code === 254) {  // the small square, centred
    const s = Math.round(cellW * 0.6);
    fill(ink, [x + Math.round((cellW - s) / 2), y + Math.round((cellH - s) / 2), s, s]);
    return;
  }
  context.fillStyle = ink;
  context.fillText(glyphs[code], x + cellW / 2, y + cellH / 2 + 1);
}

function anyBlink() {
  for (let i = 1; i < 2 * CELLS; i += 2) if (cells[i] & 0x80) return true;
  return false;
}

// The blink beats only while something on the screen blinks.
function keepBlinking() {
  const needed = anyBlink();
  if (needed && blink.timer === null) {
    blink.timer = setInterval(() => {
      blink.visible = !blink.visible;
      for (let i = 0; i < CELLS; ++i) if (cells[2 * i + 1] & 0x80) drawCell(i);
    }, blink.ms);
  } else if (!needed && blink.timer !== null) {
    clearInterval(blink.timer);
    blink.timer = null;
    blink.visible = true;
  }
}

// The module's screen (4000 bytes: a character and an attribute a cell) and its cursor.
export function draw(from, row, column, cursorShown) {
  cells.set(from);
  overWords(cells, pageWords);
  const oldAt = cursorCell(cursor);
  cursor = { row, column, shown: !!cursorShown };
  const newAt = cursorCell(cursor);
  for (let i = 0; i < CELLS; ++i) {
    if (cells[2 * i] !== shown[2 * i] || cells[2 * i + 1] !== shown[2 * i + 1] || i === oldAt || i === newAt) {
      drawCell(i);
    }
  }
  keepBlinking();
  window.dispatchEvent(new Event('trijet-drawn'));  // for the live region and the keys
}

// Row r (from 1) as the canvas shows it, the page's words in it.
export function row(r) {
  let text = '';
  for (let c = 0; c < COLUMNS; ++c) text += glyphs[cells[2 * ((r - 1) * COLUMNS + c)]] || ' ';
  return text;
}
