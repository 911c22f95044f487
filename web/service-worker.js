'use strict';
// Keeps the site's files, so that the program starts offline after the
// first visit. The build names the copy after what the files hold, so a new
// build is a new service worker: the browser installs it with the new
// files all at once, and the old copy goes when it takes over. Until then
// every file comes from one copy, never a new script with an old program.

const CACHE = 'numbrio-@SITE_VERSION@';
const FILES = [
  './', 'index.html', 'page.js', 'page.css', 'numbrio.js', 'numbrio.wasm', 'numbrio.data', 'numbrio-report.js',
  'numbrio-report.wasm', 'icon.svg', 'manifest.webmanifest', ...'@SITE_CATALOGUES@'.split(' ')
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
      caches.keys()
          .then((names) => Promise.all(names.filter((name) => name != CACHE).map((name) => caches.delete(name))))
          .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method != 'GET')
    return;
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
                        .then((kept) => kept || fetch(event.request)));
});
