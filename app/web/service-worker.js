"use strict";
// Keeps the web reader and its magazine for visits without the network.
//
// Network first, always: every GET of this site under the worker's folder
// goes to the server, revalidated (the browser's own cache may answer only
// once the server has confirmed it), and each complete answer is kept in
// one cache, replacing what was kept under its address. The cache answers
// only when the server cannot be reached. So a visit with the network reads
// exactly what the site serves now, a new upload of the magazine or of the
// reader included, and never an older copy of one file beside a newer one
// of another; a visit without it reads what the last visit with it read.
// (Cache first with a background refresh would start every visit on the
// copy before last, the reader's files and the magazine from different
// uploads until the visit after.)
//
// The first visit's page has loaded before this worker runs, its files
// fetched without it, so the worker fetches them itself when it is
// installed: the page, the program and the magazine the installing page
// named (?magazine= on this worker's address, as on the page's; by default
// magazine.zip). It then takes over that page at once, so that the page
// need not be opened twice before it works offline.
//
// A magazine may be hundreds of MiB: its answer is streamed into the cache
// as it streams to the page, and never read whole here.

const CACHE = "quorvel " + self.registration.scope;
const READER_FILES = ["./", "index.html", "quorvel.js", "quorvel.wasm",
                      "manifest.webmanifest", "icon-192.png", "icon-512.png"];

// The magazine the installing page reads, when it comes from this site.
function installingMagazine() {
  const name = new URL(self.location.href).searchParams.get("magazine") || "magazine.zip";
  const address = new URL(name, self.registration.scope);
  return address.origin === self.location.origin ? [address.href] : [];
}

// Only complete answers are kept: not a part of a file (206), an error, or
// a redirect the page did not see.
function keepable(response) {
  return response.status === 200 && response.type === "basic";
}

self.addEventListener("install", function (event) {
  event.waitUntil((async function () {
    const cache = await caches.open(CACHE);
    // Each file on its own: one the site lacks (a site without icons, a
    // magazine not there) leaves the others kept.
    await Promise.all(READER_FILES.concat(installingMagazine()).map(async function (name) {
      try {
        const request = new Request(new URL(name, self.registration.scope), { cache: "no-cache" });
        const response = await fetch(request);
        if (keepable(response)) await cache.put(request, response);
      } catch (e) {
        // kept at the next visit that reads it
      }
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", function (event) {
  event.waitUntil(self.clients.claim());
});

// The request revalidated. A page's request (a navigation) is copied as a
// same-origin one, as the standard says; an engine that refuses to copy it
// sends it as it came.
function revalidated(request) {
  try {
    return new Request(request, { cache: "no-cache" });
  } catch (e) {
    return request;
  }
}

// Where an answer is kept. A page is kept under its address without the
// query (?magazine=) and the fragment, as the installing worker kept it:
// one copy of the page, renewed by every visit whichever magazine it named.
function keptAs(request) {
  if (request.mode !== "navigate") return request;
  const address = new URL(request.url);
  address.search = "";
  address.hash = "";
  return address.href;
}

async function networkFirst(event) {
  const request = event.request;
  const key = keptAs(request);
  const toServer = revalidated(request);
  try {
    const response = await fetch(toServer);
    if (keepable(response)) {
      // The copy streams into the cache while the page reads the answer;
      // the worker stays alive until it is written.
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.put(key, copy); })
        .catch(function () {}));
    }
    return response;
  } catch (offline) {
    const kept = await (await caches.open(CACHE)).match(key);
    if (kept) return kept;
    throw offline;
  }
}

self.addEventListener("fetch", function (event) {
  const request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith(networkFirst(event));
});
