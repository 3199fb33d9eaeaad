// SPDX-License-Identifier: MIT
// Keeps the site for use without a network: every file of it is stored at the first visit, and
// then served from the store, so the page opens and computes offline. Files the page has just
// loaded are only revalidated with the host ('no-cache'), not fetched again. A new build has a new
// version: its files are stored beside the old ones, and the old store goes once the new one
// is complete.

// The build writes the site's version and its files here (scripts/web.sh).
const SITE = {"version": "dev", "files": ["./", "index.html", "style.css", "core.js", "trajectory.js", "keys.js", "page.js", "explain.svg", "manifest.webmanifest", "icons/icon.svg"]};

const STORE = 'zenovar-' + SITE.version;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const store = await caches.open(STORE);
    await store.addAll(SITE.files.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('zenovar-') && name !== STORE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const store = await caches.open(STORE);
    const stored = await store.match(request, { ignoreSearch: true }) ||
        (request.mode === 'navigate' ? await store.match('./') : undefined);
    if (stored) return stored;
    return fetch(request);
  })());
});
