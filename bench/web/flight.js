// bench/flight_snapshot.h's flight, read from the header so that the page's benches and the native
// ones fly the same one: the take-off and climb of the benches, as script lines.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

function takeOffAndClimb() {
  const header = fs.readFileSync(path.join(__dirname, '../flight_snapshot.h'), 'utf8');
  const start = header.indexOf('kTakeOffAndClimb =');
  const end = header.indexOf(';', start);
  return [...header.slice(start, end).matchAll(/"((?:[^"\\]|\\.)*)"/g)]
    .map((m) => m[1].replace(/\\n/g, '\n').replace(/\\"/g, '"')).join('');
}

module.exports = { takeOffAndClimb };
