// The page's offline copy: the files of one build, kept in a cache named by
// the build's hash. Online every file comes from the network, so that the
// page, the program's script and its code always come from one build; off
// the network the kept copy answers. A new build's worker keeps its own
// files and drops the older copies.
const CACHE = 'hulldemo-@BUILD_HASH@';
const FILES = ['./', 'index.html', 'hulldemo.js', 'hulldemo.wasm', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('hulldemo-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The kept copy of a file of the page, whatever its query (?steps=1 is the
// same page).
function kept(request) {
  return caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).catch((err) => kept(request).then((copy) => copy || Promise.reject(err))));
});
