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
// Pages without the Web Locks API (plain http away from 127.0.0.1) ask their other tabs.
function tractorTakeLock(done) {
  if (!navigator.locks || !navigator.locks.request) {
    tractorAskOtherTabs(done);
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

// The same without Web Locks: a tab asks on a channel every tab of the page's address hears
// whether one of them saves; the one that saves answers. Tabs that ask at the same moment
// give way to the one with the lowest number, so only one of them takes it.
function tractorAskOtherTabs(done) {
  if (typeof BroadcastChannel !== 'function') {
    console.warn('tractor-race: this browser cannot tell the game\'s tabs apart; play in one tab at a time');
    done(true);
    return;
  }
  var channel = new BroadcastChannel('tractor-race-progress');
  var mine = Math.random();
  var answered = false, yielded = false, held = false;
  channel.onmessage = function (e) {
    var m = e.data || {};
    if (m.ask !== undefined) {
      if (held) channel.postMessage({ taken: true });
      else if (m.ask < mine) yielded = true;
    } else if (m.taken) {
      answered = true;
    }
  };
  channel.postMessage({ ask: mine });
  setTimeout(function () {
    held = !answered && !yielded;
    // A tab that does not save has nothing more to say.
    if (!held) channel.close();
    done(held);
  }, 300);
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

// A course file of the device, picked by the player on the Custom board's last tile: copied
// into the courses folder beside the progress (kept in the browser's storage like it) and
// the game told. The name is cut to letters, digits, dots, dashes and underscores, so a
// file name cannot reach outside the folder; files over the game's 2 MiB limit stay out.
var tractorCoursePicker = null;
function tractorCourseInput() {
  if (tractorCoursePicker) return tractorCoursePicker;
  var input = document.createElement('input');
  input.type = 'file';
  input.id = 'courseFile';
  input.accept = '.xml,text/xml,application/xml';
  input.multiple = true;
  input.style.display = 'none';
  input.addEventListener('change', function () {
    var files = Array.prototype.slice.call(input.files || []);
    input.value = '';
    var left = files.length;
    files.forEach(function (file) {
      if (file.size > 2 * 1024 * 1024) {
        console.warn('tractor-race: ' + file.name + ' is over 2 MiB, not a course file');
        if (--left === 0) Module._tractorCourseAdded();
        return;
      }
      file.text().then(function (text) {
        var name = file.name.replace(/[^A-Za-z0-9._-]/g, '_').replace(/^[._]+/, '');
        if (!/\.xml$/i.test(name)) name += '.xml';
        try {
          try { FS.mkdir('/data/tractor-race'); } catch (e) {}
          try { FS.mkdir('/data/tractor-race/courses'); } catch (e) {}
          FS.writeFile('/data/tractor-race/courses/' + name, text);
          Module.tractorSync();
        } catch (err) {
          console.warn('tractor-race: the course file could not be kept', err);
        }
        if (--left === 0) Module._tractorCourseAdded();
      });
    });
  });
  document.body.appendChild(input);
  tractorCoursePicker = input;
  return input;
}
Module.tractorOpenCourseFile = function () { tractorCourseInput().click(); };
window.addEventListener('load', tractorCourseInput);

// A read-only view for tests and the curious: nothing here changes the game.
window.tractorRace = Object.freeze({
  topScreen: function () { return tractorText('tractorTopScreen'); },
  frameStats: function () { return JSON.parse(tractorText('tractorFrameStats') || '{}'); },
  saving: function () { return tractorSyncRunning || tractorSyncAgain; },
  savesProgress: function () { return !Module.tractorWhyNotSaving(); },
  storagePersists: function () { return !!Module.tractorStoragePersists; },
  buttons: function () { return JSON.parse(tractorText('tractorButtons') || '[]'); },
  soundsPlaying: function () { return Module._tractorSoundsPlaying ? Module._tractorSoundsPlaying() : 0; },
  density: function () { return Module.tractorDensity; },
  offlineReady: function () { return !!(Module.tractorOffline && Module.tractorOffline.ready); },
  customCourses: function () { return tractorText('tractorCustomCourses').split('\n').filter(Boolean); }
});
