// The browser store's start-up, a --pre-js file: before main runs it reads the player's progress
// from localStorage and from IndexedDB (which only answers asynchronously), takes the tab's lock on
// the store and asks the browser to keep the site's storage. It leaves the texts, the lock's outcome
// and a few writing helpers in Module.wildpathStore for src/backends/web/browser_medium.cpp; every
// decision about the texts (which is newest, which is damaged) is made in the game's C++.
(function () {
  'use strict';
  var KEY = 'wildpath.store';  // localStorage: the current text; set-aside texts get a suffix
  var DB = 'wildpath';         // IndexedDB database, version 1, object store 'store'
  var OBJECTS = 'store';
  var RECORD = 'current';      // its record of the current text; set-aside records beside it
  var LOCK = 'wildpath';       // the Web Locks name, and the BroadcastChannel name without them
  var START_LIMIT_MS = 3000;   // a storage that never answers must not keep the game from starting
  var ASK_MS = 250;            // how long a tab without Web Locks waits for another tab to answer

  var st = {
    local: null,          // localStorage's text at start; null when missing or unreadable
    indexed: null,        // IndexedDB's text at start; null when missing or unreadable
    access: 'pending',    // then 'writable', 'other-tab', or 'unknown' (the lock never answered)
    localReadable: false,
    db: null,             // the IndexedDB connection; null when IndexedDB cannot be used this run
    indexedKeys: [],      // the records found at start, so set-aside names never collide
    indexedFailed: false, // a write failed after its call had returned: the next save reports it
    moving: false,        // a set-aside is in flight; saves wait for it
    queued: null,         // the newest text waiting for it
    persisted: null       // the browser's answer to navigator.storage.persist()
  };
  Module['wildpathStore'] = st;

  st.saveLocal = function (text) {
    if (!st.localReadable) return false;  // never write over a text that could not be read
    try {
      localStorage.setItem(KEY, text);
      return true;
    } catch (e) {
      return false;  // quota exceeded, or storage blocked
    }
  };

  // Moves the current text to KEY.label-n; returns n, or 0 when refused.
  st.asideLocal = function (label) {
    try {
      var text = localStorage.getItem(KEY);
      if (text === null) return 0;
      for (var n = 1; n < 10000; ++n) {
        var name = KEY + '.' + label + '-' + n;
        if (localStorage.getItem(name) !== null) continue;
        localStorage.setItem(name, text);
        localStorage.removeItem(KEY);
        return n;
      }
    } catch (e) {
    }
    return 0;
  };

  function put(text) {
    try {
      var tx = st.db.transaction(OBJECTS, 'readwrite', {durability: 'relaxed'});
      tx.objectStore(OBJECTS).put(text, RECORD);
      tx.onabort = function () { st.indexedFailed = true; };
      return true;
    } catch (e) {
      return false;
    }
  }

  // IndexedDB answers later: a failure shows as a refusal of the next save, which writes the
  // whole store again anyway.
  st.saveIndexed = function (text) {
    if (!st.db) return false;
    var ok = !st.indexedFailed;
    st.indexedFailed = false;
    if (st.moving) {
      st.queued = text;
      return ok;
    }
    return put(text) && ok;
  };

  // Moves the current record to label-n in one transaction; returns n, or 0 when refused. Until it
  // has landed no save may overwrite the record; if it fails, IndexedDB is left alone for the run.
  st.asideIndexed = function (label) {
    if (!st.db) return 0;
    var n = 1;
    while (st.indexedKeys.indexOf(label + '-' + n) >= 0) ++n;
    var name = label + '-' + n;
    try {
      var tx = st.db.transaction(OBJECTS, 'readwrite');
      var objects = tx.objectStore(OBJECTS);
      var read = objects.get(RECORD);
      read.onsuccess = function () {
        if (read.result === undefined) return;
        objects.put(read.result, name);
        objects['delete'](RECORD);
      };
      st.moving = true;
      tx.oncomplete = function () {
        st.moving = false;
        if (st.queued !== null && !put(st.queued)) st.indexedFailed = true;
        st.queued = null;
      };
      tx.onabort = function () {
        st.moving = false;
        st.queued = null;
        st.db = null;
      };
    } catch (e) {
      return 0;
    }
    st.indexedKeys.push(name);
    return n;
  };

  function readLocal() {
    try {
      st.local = localStorage.getItem(KEY);
      st.localReadable = true;
    } catch (e) {
      st.local = null;  // storage blocked: this copy is neither read nor written
    }
  }

  function askToPersist() {
    try {
      if (navigator.storage && navigator.storage.persist)
        navigator.storage.persist().then(function (granted) { st.persisted = granted; }, function () {});
    } catch (e) {
    }
  }

  // Answers a tab without Web Locks that asks whether the game is already open.
  function answerOthers() {
    if (typeof BroadcastChannel !== 'function') return;
    st.channel = new BroadcastChannel(LOCK);
    st.channel.onmessage = function (e) {
      if (e.data === 'anyone?') st.channel.postMessage('here');
    };
  }

  function askOthers(decide) {
    if (typeof BroadcastChannel !== 'function') {
      decide('writable');
      return;
    }
    var channel = new BroadcastChannel(LOCK);
    var answered = false;
    channel.onmessage = function (e) {
      if (e.data === 'here') answered = true;
    };
    channel.postMessage('anyone?');
    setTimeout(function () {
      channel.close();
      decide(answered ? 'other-tab' : 'writable');
    }, ASK_MS);
  }

  // The lock is held for the page's life: its callback's promise never settles.
  function takeLock(decide, late) {
    var locks = navigator.locks;
    if (!locks || !locks.request) {
      askOthers(decide);
      return;
    }
    try {
      locks.request(LOCK, {ifAvailable: true}, function (lock) {
        if (!lock) {
          decide('other-tab');
          return undefined;
        }
        if (late()) return undefined;  // the game has started without it: let the lock go
        decide('writable');
        return new Promise(function () {});
      })['catch'](function () { askOthers(decide); });
    } catch (e) {
      askOthers(decide);
    }
  }

  function readIndexed(done, late) {
    var request;
    try {
      request = indexedDB.open(DB, 1);
    } catch (e) {
      done();  // no IndexedDB here (or blocked)
      return;
    }
    request.onupgradeneeded = function () { request.result.createObjectStore(OBJECTS); };
    request.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      done();
    };
    request.onsuccess = function () {
      var db = request.result;
      if (late()) {
        db.close();  // the game has started without this copy: it must not write one it never read
        return;
      }
      try {
        var tx = db.transaction(OBJECTS, 'readonly');
        var objects = tx.objectStore(OBJECTS);
        var keys = objects.getAllKeys();
        var record = objects.get(RECORD);
        tx.oncomplete = function () {
          if (late()) {
            db.close();
            return;
          }
          var text = record.result;
          // A record that is not a string is nobody's text: hand over one that reads as damaged
          // (the move aside carries the record itself).
          st.indexed = text === undefined ? null : typeof text === 'string' ? text : '[' + typeof text + ']';
          st.indexedKeys = keys.result.map(String);
          st.db = db;
          db.onclose = function () { st.db = null; };
          db.onversionchange = function () {
            db.close();
            st.db = null;
          };
          done();
        };
        tx.onabort = function () {
          db.close();
          done();
        };
      } catch (e) {
        db.close();
        done();
      }
    };
  }

  function start() {
    addRunDependency('wildpath-store');
    var waiting = 2;
    var finished = false;
    var late = function () { return finished; };
    function finish() {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      if (st.access === 'pending') st.access = 'unknown';
      if (st.access === 'writable') answerOthers();
      removeRunDependency('wildpath-store');
    }
    function done() {
      if (--waiting === 0) finish();
    }
    var timer = setTimeout(finish, START_LIMIT_MS);
    readLocal();
    askToPersist();
    var decided = false;
    takeLock(function (access) {
      if (decided) return;
      decided = true;
      if (!finished) st.access = access;
      done();
    }, late);
    readIndexed(done, late);
  }

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(start);
})();
