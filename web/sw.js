// Offline play: the game's own files are kept in a cache on the first visit and served from it
// first, so the game starts with the server gone. The version (stamped by scripts/web from the
// files' contents) names the cache, so a new build replaces the old one whole. Anything else the
// page asks for (the network time) goes to the network and fails offline, as it should.
'use strict';
const VERSION = 'dev';
const CACHE = 'soulgate-' + VERSION;
const FILES = ['./', 'index.html', 'loader.js', 'data.js', 'soulgate.js', 'soulgate.wasm', 'soulgate.data',
               'manifest.webmanifest', 'icons/icon.svg', 'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('soulgate-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === null || !FILES.includes(name === '' ? './' : name)) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(name === '' ? './' : name).then((hit) => hit || fetch(event.request).then((reply) => {
      if (reply.ok) cache.put(name === '' ? './' : name, reply.clone());
      return reply;
    }))));
});
