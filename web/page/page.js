// The page around the game: the stored folder (IndexedDB) and the one tab that owns it, the
// download's progress, the back gesture, sound after the first gesture and none while hidden,
// a phone held upright, a lost WebGL context, the safe-area insets, full screen, installing and
// the offline copy. Loaded before wildfowl.js, which reads `Module` from here.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const DATA = '/wildfowl';  // the profile, shares.jsonl, analytics.jsonl, Screenshot.png
  const PROFILE = DATA + '/profile.db';
  const build = document.body.dataset;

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
  const software = params.get('renderer') === 'software' || !hasWebGL();

  // 1: the storage is full; 2: it refused (private mode, blocked, broken).
  function storageFault(err) {
    const text = [err && err.name, err && err.message, String(err)].join(' ');
    return /quota/i.test(text) ? 1 : 2;
  }

  const wildfowl = {
    startMs: 0, firstFrameMs: 0, copies: 0, copyFaults: 0, lastCopyError: '', log: [],
    owner: false, kept: false, contextResets: 0,
  };
  window.wildfowl = wildfowl;
  const running = () => !!(window.Module && Module.calledRun) && wildfowl.owner && !stopped;
  let stopped = false;  // another tab took the profile over, or the game closed

  function show(id, on) { document.getElementById(id).hidden = !on; }
  let noteTimer = 0;
  function note(text, ms) {
    const n = document.getElementById('note');
    n.textContent = text;
    n.hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(function () { n.hidden = true; }, ms || 8000);
  }

  // --- the stored folder -------------------------------------------------------------------
  let copying = false, copyAgain = false, copyDone = null;
  function persist(done) {
    if (done) copyDone = done;
    if (!Module.calledRun || !wildfowl.owner) return;
    if (copying) { copyAgain = true; return; }
    copying = true;
    Module.FS.syncfs(false, function (err) {
      copying = false;
      wildfowl.copies++;
      if (err) {
        wildfowl.copyFaults++;
        wildfowl.lastCopyError = String(err && (err.name || err.message) || err);
      } else {
        rememberProfile();
      }
      Module._wf_web_storage(err ? storageFault(err) : 0);
      if (!err && lastTaken) {
        lastTaken = false;
        try { localStorage.removeItem(LAST); } catch (e) { /* kept; older than the next one */ }
      }
      if (copyAgain) { copyAgain = false; persist(); return; }
      if (copyDone) { const d = copyDone; copyDone = null; d(); }
    });
  }

  // The page is going away: IndexedDB's writes are asynchronous and a closing page's are cut
  // off, so the last save also goes, whole and small, to localStorage, which writes at once.
  // The next visit takes it when it is newer than what IndexedDB holds.
  const LAST = 'wildfowl-last-profile';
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
  function exists(file) { return mtime(file) > 0; }
  let lastTaken = false;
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

  // The browser may clear the stored folder under the game (storage pressure, a partial
  // clearing): a mark beside it, in localStorage, tells a start that there was a profile.
  const SEEN = 'wildfowl-profile-kept';
  function rememberProfile() {
    try { localStorage.setItem(SEEN, '1'); } catch (e) { /* then nothing can be told */ }
  }
  function profileGone() {
    let seen = null;
    try { seen = localStorage.getItem(SEEN); } catch (e) { seen = null; }
    return seen === '1' && !exists(PROFILE);
  }

  function readStoredFolder() {
    Module.FS.mkdir(DATA);
    try {
      Module.FS.mount(Module.IDBFS, {}, DATA);
    } catch (e) {
      loadFault = 2;
      Module.removeRunDependency('stored-folder');
      return;
    }
    Module.FS.syncfs(true, function (err) {
      if (err) loadFault = storageFault(err);
      takeLast();
      wildfowl.profileGone = !err && profileGone();
      Module.removeRunDependency('stored-folder');
    });
  }

  // --- one tab owns the profile --------------------------------------------------------------
  // Two tabs each with their own copy would overwrite each other's progress when they close.
  // A Web Lock names the owner; a second tab waits on a card until the player takes the game
  // over, when the first saves once more, stops and lets go.
  const LOCK = 'wildfowl-profile';
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel(LOCK) : null;
  let release = null;
  function own(then) {
    return function (lock) {
      if (!lock) return then(false);
      wildfowl.owner = true;
      then(true);
      return new Promise(function (resolve) { release = resolve; });
    };
  }
  function claim(whenOwned) {
    if (!navigator.locks) { wildfowl.owner = true; whenOwned(); return; }
    navigator.locks.request(LOCK, { ifAvailable: true }, own(function (got) {
      if (got) whenOwned();
      else show('elsewhere', true);
    })).catch(lostLock);
  }
  function takeOver(whenOwned) {
    if (channel) channel.postMessage({ type: 'take-over' });
    let done = false;
    const got = own(function () { done = true; show('elsewhere', false); whenOwned(); });
    navigator.locks.request(LOCK, got).catch(lostLock);
    // A tab that cannot answer (frozen in the background) loses the lock after a while.
    setTimeout(function () {
      if (!done) navigator.locks.request(LOCK, { steal: true }, got).catch(lostLock);
    }, 4000);
  }
  // Another tab took over: the last save, written back, then no more from here.
  function giveUp(save) {
    if (stopped) return;
    if (Module.calledRun) Module._wf_web_stop();
    suspendSound();
    show('moved', true);
    const letGo = function () { stopped = true; wildfowl.owner = false; if (release) release(); };
    if (save && Module.calledRun && wildfowl.owner) persist(letGo);
    else letGo();
  }
  function lostLock(e) {
    // A stolen lock: the other tab already reads the profile; writing now would undo its play.
    if (e && e.name === 'AbortError') { wildfowl.owner = false; giveUp(false); }
  }
  if (channel) {
    channel.onmessage = function (e) {
      if (e.data && e.data.type === 'take-over' && wildfowl.owner) giveUp(true);
    };
  }
  const TAKE = 'wildfowl-take-over';
  document.getElementById('take').addEventListener('click', function () { takeOver(startOwned); });
  document.getElementById('takeback').addEventListener('click', function () {
    try { sessionStorage.setItem(TAKE, '1'); } catch (e) { /* then a second press */ }
    location.reload();
  });
  let startOwned = function () {};

  // --- the download's progress ---------------------------------------------------------------
  const totals = { wasm: Number(build.wasmBytes) || 0, data: Number(build.dataBytes) || 0 };
  const got = { wasm: 0, data: 0 };
  const bar = document.querySelector('#bar > div');
  function showProgress() {
    const total = totals.wasm + totals.data;
    const received = Math.min(got.wasm + got.data, total);
    const mb = x => (x / 1e6).toFixed(1);
    document.getElementById('bytes').textContent = total ? `${mb(received)} of ${mb(total)} MB` : '';
    bar.style.width = total ? `${(100 * received / total).toFixed(1)}%` : '0';
  }
  // The wasm is fetched here, so its bytes can be counted as they come; it is still compiled
  // as it streams in.
  function instantiateWasm(imports, done) {
    fetch('wildfowl.wasm', { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error('wildfowl.wasm: ' + response.status);
      const reader = response.body.getReader();
      const counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (r) {
            if (r.done) { controller.close(); return; }
            got.wasm += r.value.length;
            showProgress();
            controller.enqueue(r.value);
          });
        },
      });
      return WebAssembly.instantiateStreaming(
        new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
    }).then(function (r) { done(r.instance, r.module); }).catch(function (e) {
      status.querySelector('#status-text').textContent = 'The game could not be loaded: ' + e.message;
    });
    return {};
  }

  let loadFault = 0;
  var Module = {
    canvas: canvas,
    arguments: args,
    instantiateWasm: instantiateWasm,
    print: function (line) { wildfowl.log.push(line); console.log(line); },
    printErr: function (line) { console.warn(line); },
    setStatus: function (text) {
      if (!text) return;
      // "Downloading data... (123/456)": the fonts' package, in bytes.
      const m = /\((\d+)\/(\d+)\)/.exec(text);
      if (m) {
        got.data = Number(m[1]);
        if (Number(m[2]) > 0) totals.data = Number(m[2]);
        document.getElementById('status-text').textContent = 'Downloading…';
        showProgress();
      } else {
        document.getElementById('status-text').textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
      }
    },
    preRun: [function () {
      // SDL draws with WebGL; without it (or when asked), its software renderer on a 2D canvas.
      if (software) Module.ENV.SDL_RENDER_DRIVER = 'software';
      // The profile is read in before the first scene (main() waits for this), and only once
      // this tab owns it.
      Module.addRunDependency('stored-folder');
      startOwned = readStoredFolder;
      let taking = false;
      try { taking = sessionStorage.getItem(TAKE) === '1'; sessionStorage.removeItem(TAKE); } catch (e) { /* none */ }
      if (taking) takeOver(readStoredFolder);
      else claim(readStoredFolder);
    }],
    postRun: [function () {
      status.hidden = true;
      if (loadFault) Module._wf_web_storage(loadFault);
      if (wildfowl.profileGone)
        note('The browser cleared this game\'s saved progress: a new game begins.', 12000);
      sendInsets();
      checkUpright();
    }],
    // Called by the game after each profile commit.
    wfPersist: persist,
    wfFirstFrame: function () {
      wildfowl.firstFrameMs = performance.now();
      offline();
    },
    wfQuit: function () {
      stopped = true;
      suspendSound();
      show('closed', true);
      // Nothing is left to go back to in the game: the browser's back leaves the page.
      guarded = false;
    },
  };
  window.Module = Module;
  document.getElementById('again').addEventListener('click', function () { location.reload(); });

  // Hidden: save, write the stored folder back (a hidden page may be closed without a word, as
  // a phone ends a game in the background), pause a running hunt and silence the sound.
  // Shown again: the pause screen is there, the sound comes back. Closed or reloaded: the
  // save, at once.
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  let silenced = false;
  function suspendSound() {
    const a = audioContext();
    if (a && a.state === 'running') { a.suspend(); silenced = true; }
  }
  function resumeSound() {
    const a = audioContext();
    if (a && silenced) { silenced = false; a.resume(); }
  }
  document.addEventListener('visibilitychange', function () {
    if (!running()) return;
    if (document.visibilityState === 'hidden') {
      Module._wf_web_pause();
      suspendSound();
      Module._wf_web_save(0);
      persist();
    } else {
      resumeSound();
    }
  });
  window.addEventListener('pagehide', function () {
    if (!running()) return;
    if (Module._wf_web_save(1)) keepLast();
    persist();
  });

  // A lost WebGL context (the GPU was reset, or the browser took it back from a background
  // tab): the hunt pauses, and when the browser gives the context back the game builds its
  // renderer and textures again and goes on.
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();  // asks for it back
    if (Module.calledRun) Module._wf_web_context(0);
  });
  canvas.addEventListener('webglcontextrestored', function () {
    if (Module.calledRun && Module._wf_web_context(1)) wildfowl.contextResets++;
  });

  // The back gesture (and the browser's back button) is the game's back key: one history entry
  // of our own stands between the game and leaving the page. Browsers ignore entries made
  // without a user gesture, so it is made at the first one.
  let guarded = false;
  function guard() {
    if (guarded || stopped) return;
    guarded = true;
    history.pushState({ wildfowl: true }, '');
  }
  window.addEventListener('popstate', function () {
    if (!guarded) return;
    guarded = false;
    if (running()) Module._wf_web_back();
    guard();
  });

  // Sound may start only after a gesture; SDL resumes its context then too, this covers the
  // first tap on a phone, which SDL's own listener may miss. The first gesture also asks that
  // the stored folder be kept under storage pressure, and turns a phone's screen sideways.
  let askedToKeep = false;
  function firstGesture() {
    guard();
    const a = audioContext();
    if (a && a.state === 'suspended' && !silenced && !stopped) a.resume();
    canvas.focus({ preventScroll: true });
    // An installed app may turn the screen itself (a page only in full screen).
    if (matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches) lockLandscape();
    if (!askedToKeep && navigator.storage && navigator.storage.persist) {
      askedToKeep = true;
      navigator.storage.persist().then(function (kept) { wildfowl.kept = kept; }).catch(function () {});
    }
  }
  for (const type of ['pointerdown', 'touchstart', 'keydown'])
    window.addEventListener(type, firstGesture, { capture: true, passive: true });

  // No context menu on a long press, no double-tap zoom, no pinch, no scrolling.
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  // --- the screen's shape --------------------------------------------------------------------
  // The insets the device keeps (a notch, rounded corners), for the game's edge pieces.
  const insetsProbe = document.getElementById('insets');
  function insets() {
    const s = getComputedStyle(insetsProbe);
    const px = v => parseFloat(v) || 0;
    return { left: px(s.paddingLeft), top: px(s.paddingTop), right: px(s.paddingRight), bottom: px(s.paddingBottom) };
  }
  function sendInsets() {
    const i = insets();
    if (Module.calledRun) Module._wf_web_insets(i.left, i.top, i.right, i.bottom);
    placeTabs(i);
  }
  // A phone held upright: a card asks to turn it, over a paused game.
  const touch = navigator.maxTouchPoints > 0 || 'ontouchstart' in window;
  function upright() { return touch && innerHeight > innerWidth; }
  function checkUpright() {
    const on = upright() && !stopped;
    show('turn', on);
    if (on && running()) Module._wf_web_pause();
  }
  function lockLandscape() {
    if (screen.orientation && screen.orientation.lock)
      screen.orientation.lock('landscape').catch(function () { /* only where the browser allows */ });
  }
  for (const type of ['resize', 'orientationchange'])
    window.addEventListener(type, function () { sendInsets(); checkUpright(); });
  if (screen.orientation) screen.orientation.addEventListener('change', function () { sendInsets(); checkUpright(); });

  // The page's tabs sit at the top edge in the gap between the game's top-left pieces and its
  // centred ones (canvas x 385 from the left edge to 196 left of the centre, on the 1280x720
  // reference the game scales to fit), so no finger meant for the game lands on them.
  const tabs = [document.getElementById('full'), document.getElementById('install')];
  function placeTabs(i) {
    const w = innerWidth, h = innerHeight;
    const s = Math.min(w / 1280, h / 720);
    const margin = Math.max(0, (w / s - 1280) / 2);
    const from = 385 * s + i.left, to = (margin + 640 - 196) * s;
    let x = (from + to) / 2 - 22 * tabs.filter(t => !t.hidden).length;
    for (const t of tabs) {
      if (t.hidden) continue;
      t.style.left = `${Math.round(x)}px`;
      x += 48;
    }
  }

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
    if (p && p.then) p.then(lockLandscape).catch(function () {});
  });
  function fullChanged() {
    full.hidden = !canFull || !!(document.fullscreenElement || document.webkitFullscreenElement);
    placeTabs(insets());
  }
  document.addEventListener('fullscreenchange', fullChanged);
  document.addEventListener('webkitfullscreenchange', fullChanged);

  // Installing: where the browser offers it, a tab beside the full-screen one.
  const install = document.getElementById('install');
  let offer = null;
  window.addEventListener('beforeinstallprompt', function (e) {
    e.preventDefault();
    offer = e;
    install.hidden = false;
    placeTabs(insets());
  });
  install.addEventListener('click', function () {
    if (!offer) return;
    offer.prompt();
    offer.userChoice.finally(function () { offer = null; install.hidden = true; placeTabs(insets()); });
  });
  window.addEventListener('appinstalled', function () { install.hidden = true; placeTabs(insets()); });
  placeTabs(insets());

  // Offline: a service worker keeps the page's files (see sw.js). It is registered after the
  // first frame, and handed the files this visit fetched, which it takes from the browser's
  // cache: the first visit downloads each file once. Not on file:// pages.
  function offline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:' || params.get('sw') === 'off') return;
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function (reg) {
      const files = [location.href].concat(performance.getEntriesByType('resource')
        .map(function (r) { return r.name; })
        .filter(function (u) { return new URL(u).origin === location.origin && !/\/sw\.js$/.test(u); }));
      navigator.serviceWorker.addEventListener('message', function (e) {
        if (e.data && e.data.type === 'kept') wildfowl.offlineKept = e.data.count;
      });
      reg.active.postMessage({ type: 'keep', version: build.version, files: files });
    }).catch(function (e) { console.warn('no offline copy: ' + e); });
  }

  // The page's probes for tests (see wf_web_probe in app/window.cpp).
  wildfowl.probe = function (question) {
    return Module.calledRun ? Module.UTF8ToString(Module.ccall('wf_web_probe', 'number', ['string'], [question])) : '';
  };
  wildfowl.frameMs = function () { return Module.calledRun ? Module._wf_web_frame_ms() : 0; };
})();
