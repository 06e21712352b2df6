// The page's side of the game's runtime, run before the game starts (linked with --pre-js):
// - window.pencilbox: what the page (and its tests) can see of the game: ready, playable, events, state;
// - the data folder /data, an IndexedDB database, read in before main() and written back on request and
//   when the page is hidden;
// - the trace device, whose lines become window.pencilbox.events;
// - the error log on the console: "[error] x" lines become console.error("pencilbox: x");
// - the later content's loader (Module.pencilboxLoadLaterContent), see tools/web-content.py.
var pencilbox = window.pencilbox = window.pencilbox || {};
pencilbox.events = pencilbox.events || [];
pencilbox.state = pencilbox.state || {};
pencilbox.ready = false;
pencilbox.playable = false;

Module.printErr = Module.printErr || function(line) {
  if (line.indexOf('[error] ') === 0) console.error('pencilbox: ' + line.slice(8));
  else console.log(line);
};

(function() {
  var writing = false, writeAgain = false;
  // One write-back at a time; writes asked for meanwhile become one more once it ends.
  Module.pencilboxPersist = function() {
    if (writing) {
      writeAgain = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function(error) {
      writing = false;
      if (error) console.error('pencilbox: the saved data cannot be written to the browser\'s storage: ' + error);
      if (writeAgain) {
        writeAgain = false;
        Module.pencilboxPersist();
      }
    });
  };
  // Small files kept at once in localStorage, which is written before the call returns: IndexedDB's
  // write-back may not finish when the page goes away right after a change. They are newer than (or the
  // same as) the folder's copy, so they are put back over it before the game starts.
  var KEPT_PREFIX = 'pencilbox-file:';
  Module.pencilboxKeepFileAtOnce = function(file, text) {
    try {
      localStorage.setItem(KEPT_PREFIX + file, text);
    } catch (error) {
      // A copy that could not be refreshed must not later stand in for the newer file.
      try {
        localStorage.removeItem(KEPT_PREFIX + file);
      } catch (ignored) {}
      console.error('pencilbox: ' + file + ' cannot be kept in the browser\'s local storage: ' + error);
    }
  };
  function restoreKeptFiles() {
    var kept = [];
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (key.indexOf(KEPT_PREFIX) === 0) kept.push(key);
      }
      kept.forEach(function(key) {
        var file = key.slice(KEPT_PREFIX.length);
        FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
        FS.writeFile(file, localStorage.getItem(key));
      });
    } catch (error) {
      console.error('pencilbox: the kept files cannot be read back from the browser\'s local storage: ' + error);
    }
  }
  window.addEventListener('pagehide', function() { Module.pencilboxPersist(); });
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') Module.pencilboxPersist();
  });

  var traceBytes = [];
  function traceByte(byte) {
    if (byte !== 10) {
      traceBytes.push(byte);
      return;
    }
    var line = UTF8ArrayToString(traceBytes, 0);
    traceBytes = [];
    try {
      pencilbox.events.push(JSON.parse(line));
    } catch (error) {
      console.error('pencilbox: a trace line is not JSON: ' + line);
    }
  }

  Module.preRun = [].concat(Module.preRun || [], function() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('pencilbox-data');
    FS.syncfs(true, function(error) {
      if (error) console.error('pencilbox: the saved data cannot be read from the browser\'s storage: ' + error);
      restoreKeptFiles();
      removeRunDependency('pencilbox-data');
    });
    FS.createDevice('/dev', 'pencilbox-trace', null, traceByte);
  });
})();

// The later content package: its table from content.json, its .data streamed, and its files created in
// /content a few milliseconds' worth at a time between frames (as the bytes of each have arrived), so that
// no frame waits for thousands of files at once. `done(true)` once every file is there; `done(false)`
// after the console has said why when the package cannot be loaded (the files made so far stay).
Module.pencilboxLoadLaterContent = function(name, done) {
  var SLICE_MS = 4;
  var finished = false;
  function finish(why) {
    if (finished) return;
    finished = true;
    if (why) console.error('pencilbox: the later content (' + name + '.data) cannot be loaded: ' + why);
    done(!why);
  }
  // The frame-gap measurement (tests/web/frame-gaps.mjs) names long frames by these; a browser without
  // performance.measure's options goes without.
  function timeline(what, started) {
    try {
      if (started === undefined) performance.mark(what);
      else performance.measure(what, { start: started });
    } catch (error) {}
  }
  function load(table) {
    var bytes = new Uint8Array(table.bytes);
    var files = table.files;
    var received = 0, next = 0, ended = false, scheduled = false;
    var folders = {};
    function createFile(file) {
      var slash = file.path.lastIndexOf('/');
      var folder = '/content' + (slash < 0 ? '' : '/' + file.path.slice(0, slash));
      if (!folders[folder]) {
        FS.createPath('/', folder.slice(1), true, true);
        folders[folder] = true;
      }
      // The file owns its slice of the package's bytes, which never change: no copy.
      FS.createDataFile(folder, file.path.slice(slash + 1), bytes.subarray(file.start, file.end), true, true,
                        true);
    }
    function createSome() {
      scheduled = false;
      if (finished) return;
      var started = performance.now();
      var made = next;
      try {
        for (; next < files.length && files[next].end <= received && performance.now() - started < SLICE_MS; ++next)
          createFile(files[next]);
      } catch (error) {
        finish(files[next].path + ': ' + error);
        return;
      }
      if (next > made) timeline('pencilbox ' + name + ': ' + (next - made) + ' files', started);
      if (next === files.length) {
        timeline('pencilbox ' + name + ' complete');
        finish();
      } else if (next < files.length && files[next].end <= received) {
        schedule();
      } else if (ended) {
        finish('it ends after ' + received + ' of its ' + table.bytes + ' bytes');
      }
    }
    function schedule() {
      if (scheduled) return;
      scheduled = true;
      setTimeout(createSome, 0);
    }
    return fetch(name + '.data').then(function(response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      var reader = response.body.getReader();
      // One chunk a task: the chunks the browser already holds would otherwise all be copied in one go.
      function read() {
        reader.read().then(function(chunk) {
          if (chunk.done) {
            ended = true;
            schedule();
            return;
          }
          if (received + chunk.value.length > bytes.length) throw new Error('longer than its ' + table.bytes + ' bytes');
          bytes.set(chunk.value, received);
          received += chunk.value.length;
          schedule();
          setTimeout(read, 0);
        }).catch(function(error) { finish(error.message || String(error)); });
      }
      read();
    });
  }
  fetch('content.json').then(function(response) {
    if (!response.ok) throw new Error('content.json: HTTP ' + response.status);
    return response.json();
  }).then(function(manifest) {
    var table = (manifest.packages || []).filter(function(entry) { return entry.name === name; })[0];
    if (!table) throw new Error('content.json does not list it');
    return load(table);
  }).catch(function(error) { finish(error.message || String(error)); });
};
