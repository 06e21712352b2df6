// The page's side of the game's runtime, run before the game starts (linked with --pre-js):
// - window.pencilbox: what the page (and its tests) can see of the game: ready, playable, events, state;
// - the data folder /data, an IndexedDB database, read in before main() and written back on request and
//   when the page is hidden;
// - the trace device, whose lines become window.pencilbox.events;
// - the error log on the console: "[error] x" lines become console.error("pencilbox: x").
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
      removeRunDependency('pencilbox-data');
    });
    FS.createDevice('/dev', 'pencilbox-trace', null, traceByte);
  });
})();
