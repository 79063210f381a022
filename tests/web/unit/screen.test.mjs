// The screen's geometry without a browser: the cells' size for a window, the box-drawing lines
// joined at every size, and the page's words over the terminal's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { BOX, COLUMNS, KEYS_BESIDE, LINE_UNDER, ROWS, boxRects, cursorCell, layoutFor, look, overWords } from '../../../src/platform/web/page/screen.js';

// Where the page puts the screen, by the window (CSS px) and its device pixels per CSS px: the
// room the buttons (260 beside, 140 above) or the touch keys (six columns beside and the line under
// the screen, or 58% below) leave. A phone on its side has cells of 7x14 CSS px at any density.
const PLACES = [
  { what: 'a desktop window', width: 1200, height: 800, scale: 1, keys: false, side: false, cellW: 13 },
  { what: 'a wide desktop window', width: 1920, height: 1080, scale: 1, keys: false, side: true, cellW: 20 },
  { what: 'a narrow tall window', width: 700, height: 900, scale: 1, keys: false, side: false, cellW: 8 },
  { what: 'a retina laptop', width: 1440, height: 900, scale: 2, keys: false, side: false, cellW: 30 },
  { what: 'a phone on its side, keys', width: 844, height: 390, scale: 2, keys: true, side: true, cellW: 14 },
  { what: 'a phone on its side, keys, 3 device px a CSS px', width: 844, height: 390, scale: 3, keys: true, side: true, cellW: 21 },
  { what: 'a smaller phone on its side, keys', width: 740, height: 360, scale: 3, keys: true, side: true, cellW: 17 },
  { what: 'a phone upright, keys', width: 390, height: 844, scale: 2, keys: true, side: false, cellW: 9 },
  { what: 'a window too small for anything', width: 100, height: 100, scale: 1, keys: false, side: true, cellW: 4 },
];

test('the cells fill the larger place, in whole device pixels, and fit in it', () => {
  for (const p of PLACES) {
    const got = layoutFor(p);
    assert.deepEqual(got, { side: p.side, cellW: p.cellW }, p.what);
    if (got.cellW === 4) continue;  // the least a glyph is drawn in
    const room = p.keys ? (got.side ? [p.width - KEYS_BESIDE, p.height - LINE_UNDER] : [p.width - 16, p.height * 0.42])
      : got.side ? [p.width - 260, p.height - 32] : [p.width - 32, p.height - 140];
    assert.ok(got.cellW * COLUMNS / p.scale <= room[0] && 2 * got.cellW * ROWS / p.scale <= room[1], p.what + ' fits');
    assert.ok((got.cellW + 1) * COLUMNS / p.scale > room[0] || 2 * (got.cellW + 1) * ROWS / p.scale > room[1],
              p.what + ': a cell larger would not fit');
  }
});

// The pixels a rectangle covers, as "x,y" strings.
function pixels(rects) {
  const set = new Set();
  for (const [x, y, w, h] of rects) for (let i = x; i < x + w; ++i) for (let j = y; j < y + h; ++j) set.add(i + ',' + j);
  return set;
}

// Flood from one lit pixel: every lit pixel reached when the lines join.
function joined(lit) {
  const [first] = lit;
  const seen = new Set([first]);
  const todo = [first];
  while (todo.length) {
    const [x, y] = todo.pop().split(',').map(Number);
    for (const n of [[x + 1, y], [x - 1, y], [x, y + 1], [x, y - 1]]) {
      const k = n.join(',');
      if (lit.has(k) && !seen.has(k)) { seen.add(k); todo.push(k); }
    }
  }
  return seen.size === lit.size;
}

test('on a phone on its side the keys keep 44 px beside the screen, and the line under it a line', () => {
  // Six columns of keys 44 px wide and 2 px apart (page.css), the page's margins; a line of words.
  assert.ok(KEYS_BESIDE >= 6 * 44 + 5 * 2 + 10, 'the keys\' column: ' + KEYS_BESIDE);
  assert.ok(LINE_UNDER >= 36, 'the line under the screen: ' + LINE_UNDER);
  const { cellW } = layoutFor({ width: 844, height: 390, scale: 2, keys: true });
  assert.ok(cellW / 2 * COLUMNS + KEYS_BESIDE <= 844 && cellW * ROWS + LINE_UNDER <= 390, 'both in the phone\'s screen');
});

test('every box-drawing character stays in its cell, reaches the edges it joins, and has no gap', () => {
  // From 7 px, where a double line sits inside the cell's edges: below, the least cells have no
  // room for it (at 4 px it is drawn 1 px over the left edge, at 5 and 6 px on the edges).
  for (const cellW of [7, 8, 9, 12, 16, 29]) {
    const cellH = 2 * cellW, x0 = 3 * cellW, y0 = 5 * cellH;
    for (const [code, lines] of Object.entries(BOX)) {
      const what = `${code} (${lines}) at ${cellW}x${cellH}`;
      const rects = boxRects(lines, x0, y0, cellW, cellH);
      for (const [x, y, w, h] of rects) {
        assert.ok(w > 0 && h > 0 && x >= x0 && y >= y0 && x + w <= x0 + cellW && y + h <= y0 + cellH, what + ': inside');
      }
      const lit = pixels(rects);
      // A line is as thin as it is long the other way: upright ones join up and down, flat ones left and right.
      const upright = rects.filter(([, , w, h]) => h > w), flat = rects.filter(([, , w, h]) => w > h);
      const edges = [upright.some(([, y]) => y === y0), upright.some(([, y, , h]) => y + h === y0 + cellH),
                     flat.some(([x]) => x === x0), flat.some(([x, , w]) => x + w === x0 + cellW)];
      assert.deepEqual(edges, [...lines].map((l) => l !== '0'), what + ': up, down, left, right');
      // A single line through the cell and its partner beside it meet: the lines run on unbroken.
      const doubles = lines.includes('2');
      if (!doubles) assert.ok(joined(lit), what + ': joined');
    }
  }
});

test('an attribute byte as it shows', () => {
  const LOOKS = [
    [0x07, { blink: false, reverse: false, bright: false, invisible: false }],
    [0x0f, { blink: false, reverse: false, bright: true, invisible: false }],
    [0x70, { blink: false, reverse: true, bright: false, invisible: false }],
    [0x87, { blink: true, reverse: false, bright: false, invisible: false }],
    [0x00, { blink: false, reverse: false, bright: false, invisible: true }],
    [0x77, { blink: false, reverse: true, bright: false, invisible: true }],
  ];
  for (const [attribute, shows] of LOOKS) assert.deepEqual(look(attribute), shows, attribute.toString(16));
});

test('the page\'s words are written over the terminal\'s wherever a row shows them, and nowhere else', () => {
  const cells = new Uint8Array(2 * COLUMNS * ROWS);
  const put = (row, column, text) => {
    for (let k = 0; k < text.length; ++k) {
      cells[2 * (row * COLUMNS + column + k)] = text.charCodeAt(k);
      cells[2 * (row * COLUMNS + column + k) + 1] = 0x07;
    }
  };
  put(22, 10, 'Keys: trijet --help');
  put(3, 0, 'trijet --hel');  // cut short: not the words
  const before = cells.slice();
  overWords(cells, [['trijet --help', 'the Handbook!']]);
  const rowText = (row) => String.fromCharCode(...Array.from({ length: COLUMNS }, (_, c) => cells[2 * (row * COLUMNS + c)]));
  assert.equal(rowText(22).slice(10, 29), 'Keys: the Handbook!');
  assert.equal(rowText(3).slice(0, 12), 'trijet --hel');
  for (let i = 1; i < cells.length; i += 2) assert.equal(cells[i], before[i], 'attributes untouched');
});

test('the cursor\'s cell, from a row and column counted from 1', () => {
  assert.equal(cursorCell({ row: 1, column: 1, shown: true }), 0);
  assert.equal(cursorCell({ row: 25, column: 80, shown: true }), COLUMNS * ROWS - 1);
  assert.equal(cursorCell({ row: 3, column: 5, shown: false }), -1);
});
