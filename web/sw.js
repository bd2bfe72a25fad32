// Keeps the game's files on the device, so that it starts at once, and offline, after the
// first visit. web/publish.py fills in this build's file names; a new build changes them
// and so this file, which is how the browser learns of an update.
//
// An update is fetched in the background while the game plays; the next start gets it.
// A game already running has every file it needs in memory and its progress in the
// browser's database, which this worker never touches; the previous build's files are
// kept one build longer, for a page of that build still loading when the update lands.
'use strict';

var VERSION = '@VERSION@';
var CACHE = 'tractor-race-' + VERSION;
var PREFIX = 'tractor-race-';
// What every start needs, whatever the screen.
var CORE = @CORE@;
// The pictures, one package per display density: only the one the page chose is kept.
var ART = @ART@;

function allArt() {
  var all = [];
  Object.keys(ART).forEach(function (d) { all = all.concat(ART[d]); });
  return all;
}

// The densities an earlier build kept: the update brings this build's packages of those,
// so the next start finds them here even offline.
function densitiesKept() {
  return caches.keys().then(function (names) {
    var older = names.filter(function (n) { return n.indexOf(PREFIX) === 0 && n !== CACHE; });
    return Promise.all(older.map(function (n) {
      return caches.open(n).then(function (c) { return c.keys(); });
    })).then(function (lists) {
      var kept = {};
      lists.forEach(function (requests) {
        requests.forEach(function (r) {
          var m = /game-art-(\d+x)\./.exec(r.url);
          if (m && ART[m[1]]) kept[m[1]] = true;
        });
      });
      return Object.keys(kept);
    });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(densitiesKept().then(function (densities) {
    var files = CORE.slice();
    densities.forEach(function (d) { files = files.concat(ART[d]); });
    // Fresh copies of the document and manifest; the content-named files may come from the
    // browser's own cache, where the page just put them.
    return caches.open(CACHE).then(function (cache) {
      return Promise.all(files.map(function (f) {
        var fixed = f === 'index.html' || f === 'manifest.webmanifest';
        return cache.add(new Request(f, { cache: fixed ? 'no-cache' : 'default' }));
      }));
    });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  // This build's files and the previous build's stay; older ones go (the names come in the
  // order the caches were made).
  event.waitUntil(caches.keys().then(function (names) {
    var older = names.filter(function (n) { return n.indexOf(PREFIX) === 0 && n !== CACHE; });
    return Promise.all(older.slice(0, -1).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page tells which density it loads (web/index.html); that package is kept from then on.
self.addEventListener('message', function (event) {
  var d = event.data && event.data.keepArt;
  if (!d || !ART[d]) return;
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(ART[d].map(function (f) {
      return cache.match(f).then(function (hit) { return hit || cache.add(f); });
    }));
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  var url = new URL(request.url);
  // Only this page's own files; the promotion feed and anything else go to the network as
  // if there were no worker.
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  var scope = new URL(self.registration.scope);
  var name = url.pathname.indexOf(scope.pathname) === 0 ? url.pathname.slice(scope.pathname.length) : null;
  if (name === null) return;
  if (request.mode === 'navigate' || name === '') name = 'index.html';
  // This build's files, and content-named ones of another (a page of the previous build).
  var known = CORE.indexOf(name) >= 0 || allArt().indexOf(name) >= 0 || /^[a-z0-9-]+\.[0-9a-f]{12}\.[a-z]+$/.test(name);
  if (!known) return;
  var fixed = name === 'index.html' || name === 'manifest.webmanifest';
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (hit) {
      // A content-named file of the previous build, for a page of that build still loading.
      return hit || (fixed ? null : caches.match(name));
    });
  }).then(function (hit) {
    if (hit) return hit;
    return fetch(request).then(function (answer) {
      // A density's package asked for before the page said so is kept all the same.
      if (answer.ok && !fixed) {
        var copy = answer.clone();
        caches.open(CACHE).then(function (cache) { return cache.put(name, copy); });
      }
      return answer;
    });
  }));
});
