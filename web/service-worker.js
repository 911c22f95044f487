'use strict';
// Keeps the site's files, so that the program starts offline after the
// first visit. A file is answered from the copy at once and fetched again
// behind it, so the next start has what the server has now.

const CACHE = 'numbrio-1';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'numbrio.js', 'numbrio.wasm', 'numbrio.data',
  'numbrio-report.js', 'numbrio-report.wasm', 'icon.svg', 'manifest.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name != CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method != 'GET')
    return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(event.request, { ignoreSearch: true });
    const fetched = fetch(event.request).then((response) => {
      if (response.ok)
        cache.put(event.request, response.clone());
      return response;
    });
    if (kept) {
      event.waitUntil(fetched.catch(() => {}));
      return kept;
    }
    return fetched;
  }));
});
