// The page's side of the browser build, run before the program starts (emscripten's --pre-js).
//
// In a page: the store folder is kept in IndexedDB (read back before main starts, copied out
// when the game asks, when the page is hidden and when it closes), the interface's fonts are
// fetched beside the program, and the page learns the game's status line.
// Under node: the host's folders are reached at their own paths, and the program starts in
// the caller's working folder, so that it reads scenarios and writes stores as the desktop
// program does.
Module['kestrel'] = (function () {
  var storeFolder = '/store';
  var fontFolder = '/usr/share/fonts/truetype/dejavu';
  var fonts = ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf'];
  var syncing = false, again = false;

  function syncStore() {
    if (typeof IDBFS == 'undefined' || ENVIRONMENT_IS_NODE) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('Kestrel: the store could not be copied to IndexedDB: ' + err);
      if (again) { again = false; syncStore(); }
    });
  }

  // The status line; the loading indicator turns only while the game is on its way.
  function showStatus(text, loading) {
    if (typeof document != 'object') return;
    var box = document.getElementById('loading');
    var status = document.getElementById('status');
    var spinner = document.getElementById('spinner');
    if (box) box.hidden = !text;
    if (status) status.textContent = text;
    if (spinner) spinner.hidden = !loading;
  }

  // Full screen: a page may ask for it only while the player acts, so a request made from a
  // frame waits for the player's next tap, click or key. Leaving it through the browser's own
  // controls tells the game, which then shows the page in its window again.
  var fullWanted = false, waiting = false;
  function enterFullScreen() {
    waiting = false;
    var el = document.documentElement;
    if (!fullWanted || document.fullscreenElement || !el.requestFullscreen) return;
    el.requestFullscreen().catch(function () { onNextGesture(); });
  }
  function onNextGesture() {
    if (waiting) return;
    waiting = true;
    var go = function () {
      ['pointerup', 'keyup', 'touchend'].forEach(function (t) { window.removeEventListener(t, go, true); });
      enterFullScreen();
    };
    ['pointerup', 'keyup', 'touchend'].forEach(function (t) { window.addEventListener(t, go, true); });
  }
  function setFullScreen(on) {
    fullWanted = !!on;
    if (fullWanted) enterFullScreen();
    else if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
  }
  if (typeof document == 'object') {
    document.addEventListener('fullscreenchange', function () {
      if (!document.fullscreenElement && fullWanted && Module['_kestrel_full_screen_left']) {
        fullWanted = false;
        Module['_kestrel_full_screen_left']();
      }
    });
  }

  function mountHost() {
    var fs = require('fs');
    fs.readdirSync('/').forEach(function (name) {
      if (name == 'dev' || name == 'proc' || name == 'sys') return;
      var st;
      try { st = fs.statSync('/' + name); } catch (e) { return; }
      if (!st.isDirectory()) return;
      try { FS.mkdir('/' + name); } catch (e) { /* already there */ }
      FS.mount(NODEFS, { root: '/' + name }, '/' + name);
    });
    FS.chdir(process.cwd());
  }

  // One tab plays at a time: the store lives in each tab's memory and is copied to the one
  // IndexedDB, so a second tab would overwrite the first's progress. The second tab waits
  // with a message instead of starting, and starts afresh (reading the first one's last copy)
  // once the first tab is gone.
  function holdTheStore() {
    if (!navigator.locks || !navigator.locks.request) return;
    addRunDependency('kestrel-tab');
    navigator.locks.request('kestrel-store', { ifAvailable: true }, function (lock) {
      if (!lock) {
        showStatus('Kestrel is already open in another tab or window; close it there to play here.', false);
        navigator.locks.request('kestrel-store', function () { location.reload(); });
        return;
      }
      removeRunDependency('kestrel-tab');
      return new Promise(function () {});  // held for as long as the page lives
    });
  }

  function prepareStore() {
    holdTheStore();
    FS.mkdir(storeFolder);
    FS.mount(IDBFS, {}, storeFolder);
    addRunDependency('kestrel-store');
    FS.syncfs(true, function (err) {
      if (err) console.error('Kestrel: the saved game could not be read from IndexedDB: ' + err);
      removeRunDependency('kestrel-store');
    });
    document.addEventListener('visibilitychange', function () {
      if (Module['_kestrel_page_visible']) Module['_kestrel_page_visible'](document.hidden ? 0 : 1);
      if (document.hidden) syncStore();
    });
    window.addEventListener('pagehide', function () {
      if (Module['_kestrel_page_closing']) Module['_kestrel_page_closing']();
      syncStore();
    });
  }

  function fetchFonts() {
    FS.mkdirTree(fontFolder);
    fonts.forEach(function (name) {
      var dep = 'kestrel-font-' + name;
      addRunDependency(dep);
      fetch('fonts/' + name).then(function (r) {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        return r.arrayBuffer();
      }).then(function (data) {
        FS.writeFile(fontFolder + '/' + name, new Uint8Array(data));
        removeRunDependency(dep);
      }).catch(function (err) {
        console.error('Kestrel: the font ' + name + ' could not be loaded: ' + err);
        removeRunDependency(dep);
      });
    });
  }

  Module['preRun'] = (Module['preRun'] || []).concat([function () {
    if (ENVIRONMENT_IS_NODE) {
      mountHost();
      return;
    }
    prepareStore();
    fetchFonts();
  }]);

  return { syncStore: syncStore, showStatus: showStatus, setFullScreen: setFullScreen };
})();
