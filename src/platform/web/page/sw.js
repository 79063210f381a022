// Keeps the page for offline: every file it loads is kept as it comes from the network, and a
// file the network cannot give (no connection, the server gone) comes from what was kept. The
// network goes first, so a new build replaces the kept files at its first load.
'use strict';

const CACHE = 'trijet-page';
// The page as built: its modules are one page.js there. The handbook, which most visits never
// open, is not fetched at the start: it is kept when it is first opened, as every file is.
const FILES = ['./', 'index.html', 'page.css', 'page.js', 'trijet.js', 'trijet.wasm', 'manifest.webmanifest', 'favicon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// Files only the page can name (the ready approaches, from the program's own list), kept once; a
// kept one is fetched again when the page asks for it, and then from the network first.
self.addEventListener('message', (event) => {
  const files = event.data && Array.isArray(event.data.keep) ? event.data.keep.filter((f) => typeof f === 'string') : [];
  event.waitUntil(caches.open(CACHE).then(async (cache) => {
    for (const file of files) {
      if (!(await cache.match(file))) await cache.add(file);
    }
  }).catch((e) => console.warn('trijet: not kept for offline: ' + e.message)));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      // Kept without its fragment: a link's is the flight itself, which the page never keeps
      // (and the same page under another fragment is the same file).
      if (response.ok) await cache.put(request.url.split('#')[0], response.clone());
      return response;
    } catch (e) {
      // The page's own query (?clock=) does not make another page.
      const kept = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
      if (kept) return kept;
      throw e;
    }
  })());
});
