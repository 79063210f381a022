// The page and its module hold to one contract (src/platform/web/page_contract.h): every call the
// page makes into the module is an export the build exports, every export and import the C++ has
// is in the list, and every import the module calls is a function of the page's Module.trijetPage.
// Also: the page as built, every file of it but the handbook one the service worker keeps for
// offline at once, and its modules one file. No browser needed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { trijetPage } from '../../../src/platform/web/page/imports.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const pageDir = path.join(root, 'src/platform/web/page');
const read = (file) => readFileSync(path.join(root, file), 'utf8');
const header = read('src/platform/web/page_contract.h').split('\n');

// The lines cmake/web.cmake reads its export list from, by the same pattern.
const EXPORT_LINE = /^[a-z].*[ *](trijet_[a-z0-9_]+)\(/;
const exported = header.map((line) => EXPORT_LINE.exec(line)).filter((m) => m).map((m) => m[1]);
const imported = header.map((line) => /^[a-z].*[ *](page[A-Z]\w*)\(/.exec(line)).filter((m) => m).map((m) => m[1]);
// The heap's own, exported beside the contract's.
const HEAP = ['malloc', 'free'];

function sources(dir, pattern) {
  return readdirSync(path.join(root, dir), { recursive: true }).filter((f) => pattern.test(f))
    .map((f) => ({ file: path.join(dir, f), text: read(path.join(dir, f)) }));
}
const cpp = sources('src', /\.cpp$/);
const scripts = sources('src/platform/web/page', /\.js$/);
const all = (files, pattern) => files.flatMap(({ file, text }) => [...text.matchAll(pattern)].map((m) => ({ file, m })));

// The imports' JavaScript, each EM_JS (or EM_ASYNC_JS) with its body.
const emJs = all(cpp, /EM_(?:ASYNC_)?JS\([^,]+,\s*(\w+),\s*\([^)]*\),\s*\{([\s\S]*?)\}\);/g)
  .map(({ file, m }) => ({ file, name: m[1], body: m[2] }));

test('the contract lists both sides, and the build reads what it lists', () => {
  assert.ok(exported.length >= 10 && imported.length >= 10, `exports ${exported} imports ${imported}`);
  assert.equal(new Set(exported).size, exported.length, 'no export twice');
  const web = read('cmake/web.cmake');
  assert.match(web, /file\(STRINGS \$\{TRIJET_PAGE_CONTRACT\}/, 'web.cmake reads the contract');
  assert.doesNotMatch(web, /_trijet_\w+'/, 'web.cmake lists no export by hand');
});

test('every export the C++ defines is in the contract, and every one listed is defined', () => {
  const defined = all(cpp, /EMSCRIPTEN_KEEPALIVE\s+[\w\s*]*?[ *](trijet_\w+)\(/g).map(({ m }) => m[1]);
  assert.deepEqual([...defined].sort(), [...exported].sort());
});

test('every call the page makes into the module is an export', () => {
  const calls = all(scripts, /Module\._(\w+)/g);
  assert.ok(calls.length > 0);
  const unknown = calls.filter(({ m }) => !exported.includes(m[1]) && !HEAP.includes(m[1]))
    .map(({ file, m }) => `${file}: _${m[1]}`);
  assert.deepEqual(unknown, [], 'called but not exported');
  const called = new Set(calls.map(({ m }) => m[1]));
  assert.deepEqual(exported.filter((name) => !called.has(name)), [], 'exported but never called by the page');
});

test('every import is one EM_JS calling the page\'s function of its name, which the page defines', () => {
  assert.deepEqual(emJs.map((e) => e.name).sort(), [...imported].sort(), 'the EM_JS are the contract\'s imports');
  for (const { file, name, body } of emJs) {
    const called = [...body.matchAll(/Module\.trijetPage\.(\w+)/g)].map((m) => m[1]);
    const expected = name[4].toLowerCase() + name.slice(5);  // pageReplayStatus calls replayStatus
    assert.deepEqual(called, [expected], `${file}: ${name}`);
    assert.equal(typeof trijetPage[expected], 'function', `Module.trijetPage.${expected}`);
  }
  assert.deepEqual(Object.keys(trijetPage).sort(),
                   imported.map((name) => name[4].toLowerCase() + name.slice(5)).sort(), 'trijetPage has nothing else');
});

test('every module the page imports is a file of its folder', () => {
  const files = readdirSync(pageDir);
  const missing = all(scripts, /^import .* from '\.\/([\w.]+)';$/gm).filter(({ m }) => !files.includes(m[1]))
    .map(({ file, m }) => `${file}: ${m[1]}`);
  assert.deepEqual(missing, []);
});

// The page as built (scripts/web --build-only): what its service worker keeps, read by running it
// on a stand-in for the browser's worker and telling it it is installed.
const built = process.env.TRIJET_PAGE || path.join(root, 'build/web');
function precached(workerSource) {
  const listeners = {};
  let kept = null;
  const self = { addEventListener: (type, f) => { listeners[type] = f; }, skipWaiting: () => {} };
  const caches = { open: async () => ({ addAll: async (files) => { kept = files; } }) };
  new Function('self', 'caches', workerSource)(self, caches);
  let done;
  listeners.install({ waitUntil: (p) => { done = p; } });
  return done.then(() => kept);
}

test('the built page: every file but the handbook kept for offline at once, its modules one page.js', async () => {
  const files = readdirSync(built).filter((f) => statSync(path.join(built, f)).isFile());
  const kept = await precached(readFileSync(path.join(built, 'sw.js'), 'utf8'));
  assert.ok(Array.isArray(kept), 'sw.js keeps a list when it is installed');
  // The service worker is the browser's to fetch and keep; the handbook is kept when it is opened.
  const later = ['sw.js', 'handbook.html'];
  assert.deepEqual(files.filter((f) => !later.includes(f) && !kept.includes(f)), [], 'built but not kept by sw.js');
  assert.deepEqual(kept.filter((f) => f !== './' && !files.includes(f)), [], 'kept by sw.js but not built');
  assert.ok(files.includes('handbook.html') && !kept.includes('handbook.html'), 'the handbook built, not kept at once');
  // One module, nothing for it to import one after another.
  const html = readFileSync(path.join(built, 'index.html'), 'utf8');
  const modules = [...html.matchAll(/<script type="module" src="([\w.]+)"|rel="modulepreload" href="([\w.]+)"/g)]
    .map((m) => m[1] || m[2]);
  assert.deepEqual(modules, ['page.js']);
  assert.ok(!files.some((f) => f.endsWith('.js') && f !== 'page.js' && f !== 'sw.js' && f !== 'trijet.js'), 'a module left beside the bundle');
  assert.doesNotMatch(readFileSync(path.join(built, 'page.js'), 'utf8'), /\bfrom\s*["']\.\/|\bimport\s*\(/, 'page.js imports a module');
});
