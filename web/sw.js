// The game's offline copy. On the first visit it keeps every file of the build in a cache named
// after the build's content hash, and from then on serves the page and the game from there, so
// a reload with no network plays as one with it. A new build has a new hash, so this script
// differs and the browser installs it beside the old one: it fills its own cache while the old
// build plays, takes over once a page of the old build has started its game (that page has
// loaded everything it needs), and drops the old cache; the next load is the new build.
//
// site.mjs fills in the build's hash and file list.
"use strict";

const prefix = "flasksort-";
const cacheName = prefix + "@BUILD_HASH@";
const files = "@BUILD_FILES@".split(" ");
const page = new URL("index.html", self.registration.scope).href;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(cacheName).then((cache) =>
      // Asked of the server again even when the HTTP cache holds a file, which may be an older
      // build's.
      cache.addAll(files.map((file) => new Request(file, { cache: "no-cache" }))),
    ),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(prefix) && name !== cacheName) {
          await caches.delete(name);
        }
      }
      await self.clients.claim();
    })(),
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") {
    self.skipWaiting();
  }
});

// The app's own address (with or without index.html, with any query) is the page; every other
// file of the build is itself; anything else goes to the network.
function keyOf(request) {
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  if (request.mode === "navigate" && (url.href === self.registration.scope || url.href === page)) {
    return page;
  }
  return url.href;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(keyOf(request), { ignoreVary: true }))
      .then((kept) => kept ?? fetch(request)),
  );
});
