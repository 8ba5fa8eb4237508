// The service worker: every file of one build, cached on the first visit under a name that carries
// the build's version, served from there (offline too); a new build's worker fills a cache of its
// own and, once it takes over, removes the old one.
'use strict';
const CACHE = 'ringdive-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(Promise.all([caches.keys(), self.clients.matchAll({ type: 'window', includeUncontrolled: true })])
    .then(([names, pages]) => {
      // The first worker is installed by a page that has just fetched this build's files: it takes them
      // from the browser's cache, so a first visit downloads nothing twice. A later build's must go past
      // that cache, whose copies may be an older build's.
      const first = !names.some((n) => n.startsWith('ringdive-'));
      // The page itself is in that cache under the address it was opened at (the folder, or with options
      // after it): asked for under that address it is not fetched again. It is kept as both the folder
      // (what a home-screen icon opens) and index.html.
      const scope = new URL(self.registration.scope);
      const isPage = (address) => {
        const u = new URL(address);
        return u.origin === scope.origin && (u.pathname === scope.pathname || u.pathname === scope.pathname + 'index.html');
      };
      const opened = first && pages.map((p) => p.url).find(isPage);
      const files = FILES.filter((f) => f !== './');
      return caches.open(CACHE).then((cache) => Promise.all(files.map((f) => {
        const from = f === 'index.html' && opened ? opened : f;
        return fetch(new Request(from, { cache: first ? 'force-cache' : 'reload' })).then((response) => {
          if (!response.ok) throw new Error(`${f}: ${response.status}`);
          const puts = [cache.put(f, response.clone())];
          if (f === 'index.html') puts.push(cache.put('./', response.clone()));
          return Promise.all(puts);
        });
      })));
    }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('ringdive-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page asks a waiting worker to take over before it loads the game.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's options ride on its address (index.html?bot): the file is the same.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
