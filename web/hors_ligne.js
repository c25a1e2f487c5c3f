// The page's service worker: every file the page fetched is kept, and
// served from there when the network fails, so that a page loaded once
// reloads and plays offline. The network comes first: a new build is
// always what an online page gets.
const CACHE = "nelk-page";

self.addEventListener("install", () => self.skipWaiting());
self.addEventListener("activate", (e) => e.waitUntil(self.clients.claim()));

// The files of the load that registered this worker went by before it
// could see them: the page names them once it is ready.
self.addEventListener("message", (e) => {
  const urls = Array.isArray(e.data && e.data.garde) ? e.data.garde.map(String) : [];
  const locales = urls.filter((u) => new URL(u, self.location.href).origin === self.location.origin);
  e.waitUntil(caches.open(CACHE).then((cache) => Promise.all(locales.map((u) =>
    cache.match(u).then((deja) => deja || cache.add(u).catch(() => {}))))));
});

self.addEventListener("fetch", (e) => {
  const requete = e.request;
  if (requete.method !== "GET" || new URL(requete.url).origin !== self.location.origin) return;
  e.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const reponse = await fetch(requete);
      if (reponse.ok) await cache.put(requete, reponse.clone());
      return reponse;
    } catch (erreur) {
      const gardee = await cache.match(requete, {ignoreSearch: true});
      if (gardee) return gardee;
      throw erreur;
    }
  })());
});
