// Runs inside the game's module, before the game starts.

// The saved progress lives in the browser's database, under /data. The game starts only
// once what an earlier visit saved has been read back.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('saved-progress');
  FS.syncfs(true, function (err) {
    if (err) console.warn('tractor-race: the saved progress could not be read', err);
    removeRunDependency('saved-progress');
  });
});

// Copies /data out to the database; the store asks for it after every write. One copy
// runs at a time, and what is asked meanwhile is folded into one more copy after it.
var tractorSyncRunning = false;
var tractorSyncAgain = false;
Module.tractorSync = function () {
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
  saving: function () { return tractorSyncRunning || tractorSyncAgain; }
});
