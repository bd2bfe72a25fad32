// Runs inside the game's module, before the game starts.

// The saved progress lives in the browser's database, under /data. The game starts only
// once what an earlier visit saved has been read back, and once it knows whether this tab
// is the one that saves.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('saved-progress');
  FS.syncfs(true, function (err) {
    if (err) {
      // What is in the database stays there: this run never copies its own over it.
      Module.tractorReadFailed = true;
      console.warn('tractor-race: the saved progress could not be read', err);
    }
    removeRunDependency('saved-progress');
  });
  addRunDependency('progress-lock');
  tractorTakeLock(function (held) {
    Module.tractorHoldsLock = held;
    removeRunDependency('progress-lock');
  });
  // Lasting storage: otherwise the browser may clear the progress when space runs short.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) {
      Module.tractorStoragePersists = granted;
    }, function () {});
  }
});

// One tab of the game saves at a time, as one copy does on the desktop: the first takes a
// lock the browser keeps until the tab closes; a tab that finds it taken plays from the
// same progress without saving, so an older tab's copy never overwrites a newer one.
// Pages without the Web Locks API (plain http away from 127.0.0.1) save as before.
function tractorTakeLock(done) {
  if (!navigator.locks || !navigator.locks.request) {
    console.warn('tractor-race: this page cannot tell its other tabs apart (no Web Locks); ' +
                 'play in one tab at a time');
    done(true);
    return;
  }
  navigator.locks.request('tractor-race-progress', { ifAvailable: true }, function (lock) {
    done(!!lock);
    // Held for the page's life.
    return lock ? new Promise(function () {}) : undefined;
  }).catch(function (err) {
    console.warn('tractor-race: the lock on the saved progress could not be asked for', err);
    done(false);
  });
}

// Why this run does not save, or an empty text: the game asks once, before it opens its
// store (web/main.cpp).
Module.tractorWhyNotSaving = function () {
  if (Module.tractorReadFailed) return "the saved progress could not be read from the browser's storage";
  if (!Module.tractorHoldsLock) return 'another tab of the game is open and saves';
  return '';
};

// Copies /data out to the database; the store asks for it after every write. One copy
// runs at a time, and what is asked meanwhile is folded into one more copy after it.
var tractorSyncRunning = false;
var tractorSyncAgain = false;
Module.tractorSync = function () {
  if (Module.tractorWhyNotSaving()) return;
  if (tractorSyncRunning) {
    tractorSyncAgain = true;
    return;
  }
  tractorSyncRunning = true;
  FS.syncfs(false, function (err) {
    tractorSyncRunning = false;
    if (err) console.warn('tractor-race: the progress could not be saved', err);
    if (tractorSyncAgain) {
      tractorSyncAgain = false;
      Module.tractorSync();
    }
  });
};

function tractorText(name) {
  var f = Module['_' + name];
  return f ? UTF8ToString(f()) : '';
}

// A read-only view for tests and the curious: nothing here changes the game.
window.tractorRace = Object.freeze({
  topScreen: function () { return tractorText('tractorTopScreen'); },
  frameStats: function () { return JSON.parse(tractorText('tractorFrameStats') || '{}'); },
  saving: function () { return tractorSyncRunning || tractorSyncAgain; },
  savesProgress: function () { return !Module.tractorWhyNotSaving(); },
  storagePersists: function () { return !!Module.tractorStoragePersists; }
});
