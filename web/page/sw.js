// The offline copy. The first visit is not waited on: the page hands this worker, after its
// first frame, the files it fetched, and they are copied from the browser's own cache (no
// second download). Later visits are served from the copy first; what is missing from it is
// fetched and kept. A new build (another version below) starts a new copy once every tab of
// the old one has closed, so a page never mixes the files of two builds.
'use strict';
const VERSION = '@WF_WEB_VERSION@';
const CACHE = 'wildfowl-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith('wildfowl-') && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }));
});

function sameOrigin(url) { return new URL(url).origin === self.location.origin; }

self.addEventListener('message', function (event) {
  const m = event.data || {};
  // Files of another build (a page of the old one, open while this one installed) are not ours.
  if (m.type !== 'keep' || m.version !== VERSION || !Array.isArray(m.files)) return;
  const files = m.files.filter(sameOrigin);
  event.waitUntil(caches.open(CACHE).then(function (c) {
    return Promise.all(files.map(function (url) {
      return c.match(url).then(function (hit) {
        if (hit) return true;
        return c.add(new Request(url, { cache: 'force-cache', credentials: 'same-origin' }));
      });
    }));
  }).then(function () {
    if (event.source) event.source.postMessage({ type: 'kept', count: files.length });
  }).catch(function (e) { console.warn('offline copy: ' + e); }));
});

self.addEventListener('fetch', function (event) {
  const req = event.request;
  if (req.method !== 'GET' || !sameOrigin(req.url)) return;
  // The address's query (?seed=...) does not make another page.
  event.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(req, { ignoreSearch: true }).then(function (hit) {
      if (hit) return hit;
      return fetch(req).then(function (response) {
        if (response.ok && response.type === 'basic') c.put(req, response.clone());
        return response;
      });
    });
  }));
});
