// The page around the game: the stored folder (IndexedDB), the back gesture, sound after the
// first gesture, full screen, and the offline copy. Loaded before wildfowl.js, which reads
// `Module` from here.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const DATA = '/wildfowl';  // the profile, shares.jsonl, analytics.jsonl, Screenshot.png

  // The program's flags. A few can come from the address, for demos and tests:
  // ?seed=N&ads=off&dev=1&renderer=software&scene=WaveMode&wave=3.
  const args = ['--data', DATA];
  if (/^\d+$/.test(params.get('seed') || '')) args.push('--seed', params.get('seed'));
  if (params.get('ads') === 'off') args.push('--ads', 'off');
  if (params.get('dev') === '1') args.push('--dev');
  if (/^(MainMenu|WaveMode|InfinityMode)$/.test(params.get('scene') || '')) args.push('--scene', params.get('scene'));
  if (/^\d+$/.test(params.get('wave') || '')) args.push('--wave', params.get('wave'));

  function hasWebGL() {
    try {
      const c = document.createElement('canvas');
      return !!(c.getContext('webgl2') || c.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }

  // 1: the storage is full; 2: it refused (private mode, blocked, broken).
  function storageFault(err) {
    const text = [err && err.name, err && err.message, String(err)].join(' ');
    return /quota/i.test(text) ? 1 : 2;
  }

  const wildfowl = {
    startMs: 0, firstFrameMs: 0, copies: 0, copyFaults: 0, lastCopyError: '', log: [],
  };
  window.wildfowl = wildfowl;

  let copying = false, copyAgain = false;
  function persist() {
    if (!Module.calledRun) return;
    if (copying) { copyAgain = true; return; }
    copying = true;
    Module.FS.syncfs(false, function (err) {
      copying = false;
      wildfowl.copies++;
      if (err) {
        wildfowl.copyFaults++;
        wildfowl.lastCopyError = String(err && (err.name || err.message) || err);
      }
      Module._wf_web_storage(err ? storageFault(err) : 0);
      if (!err && lastTaken) {
        lastTaken = false;
        try { localStorage.removeItem(LAST); } catch (e) { /* kept; older than the next one */ }
      }
      if (copyAgain) { copyAgain = false; persist(); }
    });
  }

  let loadFault = 0;
  var Module = {
    canvas: canvas,
    arguments: args,
    print: function (line) { wildfowl.log.push(line); console.log(line); },
    printErr: function (line) { console.warn(line); },
    setStatus: function (text) {
      if (text) status.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
    },
    preRun: [function () {
      // SDL draws with WebGL; without it (or when asked), its software renderer on a 2D canvas.
      if (params.get('renderer') === 'software' || !hasWebGL())
        Module.ENV.SDL_RENDER_DRIVER = 'software';
      Module.FS.mkdir(DATA);
      try {
        Module.FS.mount(Module.IDBFS, {}, DATA);
      } catch (e) {
        loadFault = 2;
        return;
      }
      // The profile is read in before the first scene: main() waits for this.
      Module.addRunDependency('stored-folder');
      Module.FS.syncfs(true, function (err) {
        if (err) loadFault = storageFault(err);
        takeLast();
        Module.removeRunDependency('stored-folder');
      });
    }],
    postRun: [function () {
      status.hidden = true;
      if (loadFault) Module._wf_web_storage(loadFault);
    }],
    // Called by the game after each profile commit.
    wfPersist: persist,
    wfFirstFrame: function () { wildfowl.firstFrameMs = performance.now(); },
    wfQuit: function () { status.textContent = 'Wildfowl has closed. Reload to play again.'; status.hidden = false; },
  };
  window.Module = Module;

  // The page is going away: IndexedDB's writes are asynchronous and a closing page's are cut
  // off, so the last save also goes, whole and small, to localStorage, which writes at once.
  // The next visit takes it when it is newer than what IndexedDB holds.
  const LAST = 'wildfowl-last-profile';
  const PROFILE = DATA + '/profile.db';
  function keepLast() {
    try {
      const bytes = Module.FS.readFile(PROFILE);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      localStorage.setItem(LAST, JSON.stringify({ at: Date.now(), db: btoa(text) }));
    } catch (e) {
      console.warn('the last save was not kept: ' + e);
    }
  }
  function mtime(file) {
    try { return Module.FS.stat(file).mtime.getTime(); } catch (e) { return 0; }
  }
  function takeLast() {
    let last = null;
    try { last = JSON.parse(localStorage.getItem(LAST) || 'null'); } catch (e) { last = null; }
    if (!last || !last.db) return;
    if (last.at > Math.max(mtime(PROFILE), mtime(PROFILE + '-wal'), mtime(PROFILE + '-redo'))) {
      const text = atob(last.db);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      // The file holds everything (its logs were emptied into it): an older log must not follow.
      for (const f of [PROFILE + '-wal', PROFILE + '-shm', PROFILE + '-redo'])
        try { Module.FS.unlink(f); } catch (e) { /* none */ }
      Module.FS.writeFile(PROFILE, bytes);
    }
    // Dropped once IndexedDB holds it too (the first copy of this visit).
    lastTaken = true;
  }
  let lastTaken = false;

  // Hidden: save, and write the stored folder back (a hidden page may be closed without a
  // word, as a phone ends a game in the background). Closed or reloaded: the same, at once.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState !== 'hidden' || !Module.calledRun) return;
    Module._wf_web_save(0);
    persist();
  });
  window.addEventListener('pagehide', function () {
    if (!Module.calledRun) return;
    if (Module._wf_web_save(1)) keepLast();
    persist();
  });

  // The back gesture (and the browser's back button) is the game's back key: one history entry
  // of our own stands between the game and leaving the page. Browsers ignore entries made
  // without a user gesture, so it is made at the first one.
  let guarded = false;
  function guard() {
    if (guarded) return;
    guarded = true;
    history.pushState({ wildfowl: true }, '');
  }
  window.addEventListener('popstate', function () {
    if (!guarded) return;
    guarded = false;
    if (Module.calledRun) Module._wf_web_back();
    guard();
  });

  // Sound may start only after a gesture; SDL resumes its context then too, this covers the
  // first tap on a phone, which SDL's own listener may miss.
  function firstGesture() {
    guard();
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    canvas.focus({ preventScroll: true });
  }
  for (const type of ['pointerdown', 'touchstart', 'keydown'])
    window.addEventListener(type, firstGesture, { capture: true, passive: true });

  // No context menu on a long press, no double-tap zoom, no pinch, no scrolling.
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  // Full screen: the whole page, in landscape where the phone lets us lock it.
  const full = document.getElementById('full');
  const root = document.documentElement;
  const canFull = !!(root.requestFullscreen || root.webkitRequestFullscreen);
  full.hidden = !canFull;
  full.addEventListener('click', function () {
    const inFull = document.fullscreenElement || document.webkitFullscreenElement;
    if (inFull) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    const p = (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
    if (p && p.then) {
      p.then(function () {
        if (screen.orientation && screen.orientation.lock)
          screen.orientation.lock('landscape').catch(function () {});
      }).catch(function () {});
    }
  });
  function fullChanged() {
    full.hidden = !canFull || !!(document.fullscreenElement || document.webkitFullscreenElement);
  }
  document.addEventListener('fullscreenchange', fullChanged);
  document.addEventListener('webkitfullscreenchange', fullChanged);

  // Offline: a service worker keeps the page's files (see sw.js). Not on file:// pages.
  if ('serviceWorker' in navigator && location.protocol !== 'file:' && params.get('sw') !== 'off') {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy: ' + e); });
    });
  }

  // The page's probes for tests (see wf_web_probe in app/window.cpp).
  wildfowl.probe = function (question) {
    return Module.calledRun ? Module.UTF8ToString(Module.ccall('wf_web_probe', 'number', ['string'], [question])) : '';
  };
  wildfowl.frameMs = function () { return Module.calledRun ? Module._wf_web_frame_ms() : 0; };
})();
