// The offline copy: every file of the page is kept in the browser's cache when this worker
// installs, and served from there first; a new build (another version below) replaces it.
'use strict';
const VERSION = '@WF_WEB_VERSION@';
const CACHE = 'wildfowl-' + VERSION;
const FILES = ['./', 'index.html', 'page.js', 'wildfowl.js', 'wildfowl.wasm', 'wildfowl.data',
               'manifest.webmanifest'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith('wildfowl-') && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  // The address's query (?seed=...) does not make another page.
  event.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(req, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(req);
    });
  }));
});
