// Offline play: the game's own files are cached on the first visit and served from the cache
// afterwards. The cache is named after the build's content, so a new build comes with a new
// worker and a new cache, and the files of two builds are never mixed in one.
const PREFIX = "quorvex-";
const CACHE = PREFIX + "@QV_VERSION@";
const FILES = ["./", "index.html", "quorvex.js", "quorvex.wasm", "quorvex.data",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];
const OWN = new Set(FILES.map((f) => new URL(f, self.registration.scope).href));

// The cache entry of one of the game's files, whatever query the page was opened with
// ("?scene=level3"); nothing for any other request, which then goes to the network alone.
function entryFor(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return null;
  url.search = "";
  url.hash = "";
  return OWN.has(url.href) ? url.href : null;
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

// Only this game's older caches go; other caches of the same origin are not ours.
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE)
                                      .map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const entry = entryFor(event.request);
  if (!entry) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const cached = await cache.match(entry);
    if (cached) return cached;
    const response = await fetch(event.request);
    if (response.ok) await cache.put(entry, response.clone());
    return response;
  }));
});
