// SPDX-License-Identifier: MIT
// Keeps the site for use without a network: every file of it is stored at the first visit (the
// answer keys' module for .ods and .xlsx once the keys worker first asks for it), and then served
// from the store, so the page opens and computes offline. Files the page has just
// loaded are only revalidated with the host ('no-cache'), not fetched again. A new build has a new
// version: its files are stored beside the old ones, and the old store goes once the new one
// is complete.
//
// It also streams answer keys to their downloads (keys.js): the page sends a channel here with a
// token, over which the key's maker sends the key's stream, then opens key/<token>/<name>, which
// is answered with that stream as a file to save, so that no key is ever held whole in memory.

// The build writes the site's version and its files here (scripts/web.sh).
const SITE = {"version": "dev", "files": ["./", "index.html", "core.js", "trajectory.js", "keys.js", "page.js", "manifest.webmanifest", "icons/icon.svg"]};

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

// Keys' streams sent by the page, each waiting for its download by its token.
const KEY_WAIT = 60000;       // for a download that does not come (blocked, or the page gone)
const DOWNLOAD_WAIT = 10000;  // for a stream that does not come
const keyStreams = new Map();  // token -> {promise of the page's message, resolve}

function keyStream(token) {
  if (!keyStreams.has(token)) {
    let resolve;
    const promise = new Promise((done) => { resolve = done; });
    keyStreams.set(token, { promise, resolve });
  }
  return keyStreams.get(token);
}

self.addEventListener('message', (event) => {
  const data = event.data;
  if (!data || data.type !== 'key-stream' || typeof data.token !== 'string' || !data.port) return;
  const { token, fileName, mediaType, port } = data;
  port.onmessage = ({ data: readable }) => {
    port.close();
    keyStream(token).resolve({ fileName, mediaType, readable });
    setTimeout(() => {
      if (!keyStreams.has(token)) return;
      keyStreams.delete(token);
      readable.cancel('загрузка ключа не началась').catch(() => {});
    }, KEY_WAIT);
  };
});

// The download of key/<token>/<name>; a token with no stream answers 204, which leaves the
// page where it is.
function keyDownload(event, token) {
  let ended;
  event.waitUntil(new Promise((resolve) => { ended = resolve; }));
  event.respondWith((async () => {
    const key = await Promise.race([keyStream(token).promise,
      new Promise((resolve) => setTimeout(resolve, DOWNLOAD_WAIT, null))]);
    keyStreams.delete(token);
    if (!key) {
      ended();
      return new Response(null, { status: 204 });
    }
    const body = new TransformStream();
    key.readable.pipeTo(body.writable).catch(() => {}).finally(ended);
    return new Response(body.readable, {
      headers: {
        'Content-Type': key.mediaType,
        'Content-Disposition': "attachment; filename*=UTF-8''" + encodeURIComponent(key.fileName),
        'Cache-Control': 'no-store',
      },
    });
  })());
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  const key = url.href.startsWith(self.registration.scope) &&
    /^key\/([^/]+)\//.exec(url.href.slice(self.registration.scope.length));
  if (key) {
    keyDownload(event, key[1]);
    return;
  }
  event.respondWith((async () => {
    const store = await caches.open(STORE);
    const stored = await store.match(request, { ignoreSearch: true }) ||
        (request.mode === 'navigate' ? await store.match('./') : undefined);
    if (stored) return stored;
    const response = await fetch(request);
    // The answer keys' module is not stored at the first visit (only a sheet in .ods or .xlsx
    // needs it): it is kept for use offline once the keys worker has asked for it.
    if (response.ok && /\/zenovar-keys\.(js|wasm)$/.test(url.pathname)) {
      event.waitUntil(store.put(request, response.clone()));
    }
    return response;
  })());
});
