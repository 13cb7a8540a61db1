// The page in real headless Chromium (Debian's, driven by puppeteer-core): for a new player at a
// desktop window by mouse and at a phone held in landscape by touch (pixel ratio 2.625, the
// software renderer), the splash, the starter kit's claim and the road to a running hunt by
// taps on the canvas; two fingers at once in the hunt; the bot plays the wave to its pass; a
// reload keeps the coins and the unlocked wave and adds no energy. With WebGL (SwiftShader) at
// 844x390 and pixel ratio 2.625 with a notch's insets: taps, tap targets and texts at a
// phone's sizes, the lake's and the jungle's hunt drawn by WebGL and by the software path
// matching tile by tile, the edge pieces clear of the insets, a hidden tab pausing the hunt and
// silencing it, a lost and restored context, the turn card when held upright, and Quit's page.
// The first visit's requests (each file once), the install criteria, two tabs of one profile,
// and a profile cleared under the game.
// Screenshots go to BUILD_DIR/shots/, or to docs/ with WF_WEB_DOCS=1 (a test run leaves the
// checked-in pictures alone).
//   node web/test/page_test.js BUILD_DIR   (NODE_PATH must reach puppeteer-core)
'use strict';
const puppeteer = require('puppeteer-core');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('../serve.js');

const out = path.resolve(process.argv[2] || 'build-web');
const shots = process.env.WF_WEB_DOCS === '1' ? path.resolve(__dirname, '../../docs')
                                              : path.join(out, 'shots');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const sleep = ms => new Promise(r => setTimeout(r, ms));

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) { passed++; console.log(`  ok   ${what}`); } else { failed++; console.log(`  FAIL ${what}`); }
  return ok;
}

async function until(what, fn, timeoutMs = 15000, everyMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(everyMs);
  }
}

// A place of the canvas in the page's CSS pixels, from the game's drawable pixels.
async function cssPoint(page, answer) {
  const [x, y] = answer.split(' ').map(Number);
  return page.evaluate((x, y) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + x * r.width / c.width, y: r.top + y * r.height / c.height };
  }, x, y);
}

const probe = (page, q) => page.evaluate(q => window.wildfowl.probe(q), q);

async function tapButton(page, id, tap, timeoutMs = 10000) {
  const at = await until(`button ${id}`, () => probe(page, `tap ${id}`), timeoutMs);
  const p = await cssPoint(page, at);
  await tap(p.x, p.y);
  await sleep(120);
}

async function start(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await until('the first drawn frame', () => page.evaluate(() => window.wildfowl && window.wildfowl.firstFrameMs > 0), 30000);
}

async function shot(page, name) {
  fs.mkdirSync(shots, { recursive: true });
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  console.log(`  shot ${path.relative(process.cwd(), file)}`);
}

async function road(page, tap, label) {
  // The splash: a tap ends it.
  await until('the splash', async () => (await probe(page, 'screen')) === 'SplashPanel' ||
                                       (await probe(page, 'tap ClaimsButton')) !== '');
  const vp = page.viewport();
  if ((await probe(page, 'screen')) === 'SplashPanel') await tap(vp.width / 2, vp.height / 2);
  // The starter kit, claimed without a video; the free spin kept for later.
  await tapButton(page, 'ClaimsButton', tap);
  await tapButton(page, 'laterpressed', tap).catch(() => {});
  await until('the main menu', async () => (await probe(page, 'tap StartButton')) !== '');
  check(await probe(page, 'get BulletStock') !== '(absent)', `${label}: the starter kit is claimed`);
  await sleep(700);
  await shot(page, `web-menu-${label}.png`);
  for (const id of ['StartButton', 'LakeButton', 'Weapon1NextButton', 'BagNextButton', 'HuntButton']) {
    await sleep(450);  // a press plays its look before its command runs
    await tapButton(page, id, tap);
  }
  await until('a running hunt', async () => (await probe(page, 'scene')) === 'WaveMode' &&
                                            (await probe(page, 'tap FireButton')) !== '', 20000);
  check(true, `${label}: the road leads to a running hunt on the lake`);
}

async function playAndReload(page, label) {
  const log = () => page.evaluate(() => window.wildfowl.log.slice());
  check((await probe(page, 'bot')) === 'started', `${label}: the bot takes over the hunt`);
  const line = await until('the outcome line', async () => (await log()).find(l => l.startsWith('outcome=')), 120000, 250);
  check(/^outcome=pass /.test(line), `${label}: the bot passes the wave (${line})`);
  await sleep(1500);  // the result screen banks the coins and commits
  const coins = Number(await probe(page, 'get TOTAL_COIN_KEY'));
  const unlocked = Number(await probe(page, 'get LastLevelUnlocked'));
  const energy = Number(await probe(page, 'get Energy'));
  check(coins > 0 && unlocked >= 1, `${label}: coins ${coins}, last wave unlocked ${unlocked}`);
  await until('the stored folder written', () => page.evaluate(() => window.wildfowl.copies > 0));
  await page.reload({ waitUntil: 'load' });
  await until('the first frame after the reload', () => page.evaluate(() => window.wildfowl.firstFrameMs > 0), 30000);
  await sleep(500);
  const coinsAfter = Number(await probe(page, 'get TOTAL_COIN_KEY'));
  const unlockedAfter = Number(await probe(page, 'get LastLevelUnlocked'));
  check(coinsAfter === coins && unlockedAfter === unlocked,
        `${label}: after a reload coins ${coinsAfter}, last wave unlocked ${unlockedAfter}`);
  // The hunt spent a unit: a reload a moment later must not give it back.
  const energyAfter = Number(await probe(page, 'get Energy'));
  check(energy < 7 && energyAfter === energy, `${label}: a reload adds no energy (${energy} -> ${energyAfter})`);
}

async function desktop(browser, base) {
  console.log('desktop, 1280x720, mouse');
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', e => check(false, `no script error (${e.message})`));
  await page.setViewport({ width: 1280, height: 720 });
  await start(page, base);
  const click = (x, y) => page.mouse.click(x, y, { delay: 30 });
  const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext || {}).state || 'none');
  // (Headless Chromium lets sound start without a gesture, so only the after is checked here.)
  await road(page, click, 'desktop');
  check((await audio()) === 'running', `desktop: sound runs after the first click (${await audio()})`);
  await sleep(1500);
  await shot(page, 'web-hunt-desktop.png');
  // A mouse drag on the world turns the view.
  const before = await probe(page, 'look');
  await page.mouse.move(640, 250);
  await page.mouse.down();
  for (let i = 1; i <= 8; i++) { await page.mouse.move(640 + i * 20, 250); await sleep(20); }
  await page.mouse.up();
  await sleep(150);
  const after = await probe(page, 'look');
  check(yawOf(after) > yawOf(before) + 5, `desktop: a drag turns the view (${before} -> ${after})`);
  // Escape is the back key: it pauses the hunt. The browser's back (the phone's back gesture)
  // is the back key too: it leaves the pause.
  await page.keyboard.press('Escape');
  const paused = await until('the pause', async () => (await probe(page, 'screen')) === 'PausedPanel', 5000)
    .catch(() => false);
  check(paused, 'desktop: Escape pauses the hunt');
  await page.evaluate(() => history.back());
  const back = await until('the hunt again', async () => (await probe(page, 'screen')) !== 'PausedPanel' &&
                                                        (await probe(page, 'tap FireButton')) !== '', 5000)
    .catch(() => false);
  check(back, `desktop: the browser's back leaves the pause (screen ${await probe(page, 'screen')})`);
  await playAndReload(page, 'desktop');
  await context.close();
}

function yawOf(look) { return Number((/yaw=(-?[\d.e+-]+)/.exec(look) || [])[1] || NaN); }
function shotsOf(look) { return Number((/shots=(\d+)/.exec(look) || [])[1] || NaN); }

async function phone(browser, base) {
  console.log('phone, 915x412 landscape, pixel ratio 2.625, touch, software renderer');
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', e => check(false, `no script error (${e.message})`));
  await page.setViewport({ width: 915, height: 412, isMobile: true, hasTouch: true, isLandscape: true,
                           deviceScaleFactor: 2.625 });
  await start(page, base);
  // The software renderer draws at the page's pixels, which the browser scales up.
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  check(size[0] === 915 && size[1] === 412, `phone: the software picture is drawn at CSS pixels (${size})`);
  const tap = (x, y) => page.touchscreen.tap(x, y);
  await road(page, tap, 'phone');
  await sleep(1500);
  await shot(page, 'web-hunt-phone.png');
  // Two fingers at once: one drags the view, the other presses fire.
  const cdp = await page.createCDPSession();
  const fire = await cssPoint(page, await probe(page, 'tap FireButton'));
  const before = await probe(page, 'look');
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const a = (dx) => ({ x: 400 + dx, y: 150, id: 1 });
  await touch('touchStart', [a(0)]);
  for (let i = 1; i <= 4; i++) { await touch('touchMove', [a(i * 15)]); await sleep(40); }
  await touch('touchStart', [a(60), { x: fire.x, y: fire.y, id: 2 }]);
  for (let i = 5; i <= 8; i++) { await touch('touchMove', [a(i * 15), { x: fire.x, y: fire.y, id: 2 }]); await sleep(40); }
  await touch('touchMove', [a(120)]);
  await sleep(40);
  await touch('touchEnd', []);
  await sleep(400);
  const after = await probe(page, 'look');
  check(yawOf(after) > yawOf(before) + 5 && shotsOf(after) > shotsOf(before),
        `phone: one finger turns while the other fires (${before} -> ${after})`);
  await playAndReload(page, 'phone');
  // Offline: with the server gone, the service worker's copy of the page starts the game, and
  // the profile is still there.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await until('the page in the worker\'s hands', () => page.evaluate(() => !!navigator.serviceWorker.controller), 10000);
  const coins = await probe(page, 'get TOTAL_COIN_KEY');
  await stopServer();
  await page.reload({ waitUntil: 'load' });
  await until('the first frame offline', () => page.evaluate(() => window.wildfowl.firstFrameMs > 0), 30000);
  check(await probe(page, 'get TOTAL_COIN_KEY') === coins, `phone: offline, the page starts from its copy with coins ${coins}`);
  await context.close();
}
// The game's buttons a finger can reach now, their tap boxes in CSS pixels: {name: [l, t, r, b]}.
async function tapBoxes(page, names) {
  const out = {};
  for (const n of names) {
    const b = await probe(page, `box ${n}`);
    if (b) out[n] = b.split(' ').map(Number);
  }
  return out;
}
// The frame on screen now drawn by both paths at the canvas's size ("pictures", see
// app/page_api.cpp): the page's own renderer and the software one. Compared as the desktop's
// test of the GPU path compares them: the mean colour of each 32x32 tile, a tile off when a
// channel's mean is more than 3 levels apart. Both pictures go to the shots.
async function bothPaths(page, label) {
  const r = await page.evaluate(() => {
    const answer = window.wildfowl.probe('pictures').split(' ');
    if (answer.length < 4) return null;
    const [w, h, gpuAt, softwareAt] = answer.slice(0, 4).map(Number);
    const gpu = Module.HEAPU8.slice(gpuAt, gpuAt + w * h * 4);
    const software = Module.HEAPU8.slice(softwareAt, softwareAt + w * h * 4);
    let tiles = 0, off = 0, worst = 0;
    for (let y = 0; y + 32 <= h; y += 32)
      for (let x = 0; x + 32 <= w; x += 32) {
        const sum = [0, 0, 0, 0, 0, 0];
        for (let j = y; j < y + 32; j++)
          for (let i = x; i < x + 32; i++) {
            const k = (j * w + i) * 4;
            for (let c = 0; c < 3; c++) { sum[c] += gpu[k + c]; sum[c + 3] += software[k + c]; }
          }
        let d = 0;
        for (let c = 0; c < 3; c++) d = Math.max(d, Math.abs(sum[c] - sum[c + 3]) / 1024);
        tiles++;
        off += d > 3;
        worst = Math.max(worst, d);
      }
    const png = px => {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      c.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(px.buffer), w, h), 0, 0);
      return c.toDataURL('image/png').split(',')[1];
    };
    return { w, h, renderer: answer[4] || '', tiles, off, worst, gpu: png(gpu), software: png(software) };
  });
  if (!r) return null;
  fs.mkdirSync(shots, { recursive: true });
  for (const [what, data] of [['webgl', r.gpu], ['software', r.software]]) {
    const file = path.join(shots, `web-${label}-${what}-${r.w}x${r.h}.png`);
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
    console.log(`  shot ${path.relative(process.cwd(), file)}`);
  }
  return r;
}
function checkBothPaths(r, label) {
  if (!check(!!r, `webgl: the ${label} is drawn by both paths`)) return;
  // (SDL's GLES2 renderer is the one WebGL runs.)
  check(r.renderer === 'opengles2', `webgl: the page's renderer is SDL's WebGL one (${r.renderer})`);
  check(r.off < r.tiles / 25 && r.worst <= 10,
        `webgl: the ${label} through WebGL matches the software picture tile by tile ` +
        `(${r.off} of ${r.tiles} tiles over 3 levels, worst ${r.worst.toFixed(1)})`);
}

const overlaps = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
const HUNT_PIECES = ['PauseButton', 'FireButton', 'ZoomInButton', 'ZoomOutButton'];

// A phone with WebGL (SwiftShader), 844x390 at pixel ratio 2.625, a notch's 47 px insets left
// and right.
async function webglPhone(browser, base) {
  console.log('phone, 844x390 landscape, pixel ratio 2.625, touch, WebGL, 47 px safe-area insets');
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', e => check(false, `no script error (${e.message})`));
  const cdp = await page.createCDPSession();
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true,
                           deviceScaleFactor: 2.625 });
  const insets = await cdp.send('Emulation.setSafeAreaInsetsOverride',
                                { insets: { top: 0, left: 47, bottom: 0, right: 47 } })
    .then(() => true, e => { console.log(`  (no inset emulation: ${e.message})`); return false; });
  await start(page, base);
  check(await page.evaluate(() => !!document.getElementById('canvas').getContext('webgl2') ||
                                  !!document.getElementById('canvas').getContext('webgl')),
        'webgl: the page draws with WebGL');
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  check(Math.abs(size[0] - 844 * 2.625) <= 1 && Math.abs(size[1] - 390 * 2.625) <= 1,
        `webgl: the canvas has the phone's pixels (${size})`);
  const tap = (x, y) => page.touchscreen.tap(x, y);
  await road(page, tap, 'webgl');
  await sleep(1500);
  await shot(page, 'web-hunt-844x390.png');
  checkBothPaths(await bothPaths(page, 'lake-hunt'), 'lake hunt');
  // Sizes a finger and an eye need, and the pieces at the edges clear of the insets.
  const sizes = await probe(page, 'sizes');
  const least = /tap=([\d.]+) (\S+) text=([\d.]+) (\S+)/.exec(sizes) || [];
  check(Number(least[1]) >= 44, `webgl: every tap target in the hunt is at least 44 CSS px (${sizes})`);
  check(Number(least[3]) >= 12, `webgl: no text in the hunt under 12 CSS px (${sizes})`);
  const boxes = await tapBoxes(page, HUNT_PIECES);
  if (insets) {
    const pause = boxes.PauseButton || [0], fire = boxes.FireButton || [0, 0, 1e9];
    check(pause[0] >= 47 && fire[2] <= 844 - 47,
          `webgl: the pause and fire buttons keep out of the insets (pause ${pause}, fire ${fire})`);
  }
  const tabs = await page.evaluate(() => [...document.querySelectorAll('.tab')].filter(t => !t.hidden)
    .map(t => { const r = t.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; }));
  const hit = Object.entries(boxes).filter(([, b]) => tabs.some(t => overlaps(t, b))).map(([n]) => n);
  check(tabs.length > 0 && hit.length === 0, `webgl: the page's tabs touch no game button (${hit.join(' ') || 'none'})`);
  // Hidden: the hunt pauses and the sound stops; shown again, the pause screen.
  const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext || {}).state || 'none');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(300);
  const silent = await audio();
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const paused = await until('the pause screen', async () => (await probe(page, 'screen')) === 'PausedPanel', 5000)
    .then(() => true, () => false);
  check(silent === 'suspended' && paused, `webgl: a hidden tab is silent (${silent}) and its hunt paused (${paused})`);
  await until('the sound back', async () => (await audio()) === 'running', 3000).catch(() => {});
  check((await audio()) === 'running', `webgl: the sound comes back with the tab (${await audio()})`);
  // Back into the hunt, then the context goes and comes back.
  await page.evaluate(() => history.back());
  await until('the hunt again', async () => (await probe(page, 'tap FireButton')) !== '', 5000).catch(() => {});
  await page.evaluate(() => {
    const c = document.getElementById('canvas');
    window.lose = (c.getContext('webgl2') || c.getContext('webgl')).getExtension('WEBGL_lose_context');
    window.lose.loseContext();
  });
  await sleep(500);
  await page.evaluate(() => window.lose.restoreContext());
  const resets = await until('the context back', () => page.evaluate(() => window.wildfowl.contextResets), 5000)
    .catch(() => 0);
  await sleep(1000);
  // (The pause screen comes up with the first frame drawn again.)
  const pausedLost = (await probe(page, 'screen')) === 'PausedPanel';
  await shot(page, 'web-context-restored-844x390.png');
  const picture = (await page.screenshot({ type: 'jpeg', quality: 80 })).length;
  check(pausedLost && resets === 1 && picture > 15000,
        `webgl: a lost context pauses the hunt (${pausedLost}) and comes back drawn (${resets} reset, ${picture} bytes of picture)`);
  // Held upright: the turn card over the paused game.
  await page.evaluate(() => history.back());
  await until('the hunt again', async () => (await probe(page, 'tap FireButton')) !== '', 5000).catch(() => {});
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, isLandscape: false,
                           deviceScaleFactor: 2.625 });
  await sleep(600);
  const card = await page.evaluate(() => !document.getElementById('turn').hidden);
  check(card && (await probe(page, 'screen')) === 'PausedPanel', `webgl: held upright, the turn card over a paused hunt (card ${card})`);
  await shot(page, 'web-portrait-390x844.png');
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true,
                           deviceScaleFactor: 2.625 });
  await sleep(600);
  check(await page.evaluate(() => document.getElementById('turn').hidden), 'webgl: turned back, the card goes');
  await shot(page, 'web-paused-844x390.png');
  // The menu's sizes, and Quit's page.
  await page.reload({ waitUntil: 'load' });
  await until('the first frame', () => page.evaluate(() => window.wildfowl.firstFrameMs > 0), 30000);
  await until('the splash', async () => (await probe(page, 'screen')) === 'SplashPanel', 10000).catch(() => {});
  if ((await probe(page, 'screen')) === 'SplashPanel') await tap(422, 195);
  await tapButton(page, 'laterpressed', tap, 3000).catch(() => {});
  await until('the main menu', async () => (await probe(page, 'tap StartButton')) !== '', 15000);
  await sleep(800);
  await shot(page, 'web-menu-844x390.png');
  const menuSizes = await probe(page, 'sizes');
  const m = /tap=([\d.]+) (\S+) text=([\d.]+) (\S+)/.exec(menuSizes) || [];
  check(Number(m[1]) >= 44 && Number(m[3]) >= 12, `webgl: the menu's tap targets >= 44 and texts >= 12 CSS px (${menuSizes})`);
  await page.keyboard.press('Shift');  // a gesture first: the page's back entry needs one
  await page.evaluate(() => history.back());
  await tapButton(page, 'YesButton', tap, 5000).catch(() => {});
  const closed = await until('the closed page', () => page.evaluate(() => !document.getElementById('closed').hidden), 5000)
    .then(() => true, () => false);
  await shot(page, 'web-closed-844x390.png');
  check(closed, 'webgl: Quit leaves a clear page with "Play again"');
  await page.click('#again');
  await until('the game again', () => page.evaluate(() => window.wildfowl && window.wildfowl.firstFrameMs > 0), 30000);
  check(true, 'webgl: "Play again" starts the game again');
  await context.close();
}

// The jungle on a phone with WebGL: its hunt (cartridges in the bag, set as a developer) drawn
// by both paths.
async function webglJungle(browser, base) {
  console.log('jungle, 844x390 landscape, pixel ratio 2.625, WebGL');
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', e => check(false, `no script error (${e.message})`));
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true,
                           deviceScaleFactor: 2.625 });
  const url = `${base}&dev=1&scene=InfinityMode`;
  await start(page, url);
  for (const kv of ['Bag 50', 'Ammo 5']) await probe(page, `set ${kv}`);
  await until('the stored folder written', () => page.evaluate(() => window.wildfowl.copies > 0));
  await start(page, url);
  await until('a running jungle hunt', async () => (await probe(page, 'tap FireButton')) !== '' &&
                                                   (await probe(page, 'get Bag')) === '50', 20000);
  await sleep(1500);
  checkBothPaths(await bothPaths(page, 'jungle-hunt'), 'jungle hunt');
  await context.close();
}

// The first visit: every file of the game fetched once, the worker's copy taken from the
// browser's cache; the install criteria met.
async function firstVisit(browser, base, server) {
  console.log('first visit, 915x412');
  // The browser's own profile: an incognito one cannot install.
  const page = await browser.newPage();
  await page.setViewport({ width: 915, height: 412, isMobile: true, hasTouch: true, isLandscape: true });
  const from = server.requests.length;
  await start(page, base);
  await until('the offline copy', () => page.evaluate(() => window.wildfowl.offlineKept > 0), 20000);
  await sleep(500);
  const asked = server.requests.slice(from);
  // What was downloaded (a 304 is the browser asking whether it changed: no body comes).
  const counts = {};
  for (const r of asked) if (r.status === 200) counts[r.path] = (counts[r.path] || 0) + 1;
  const twice = Object.entries(counts).filter(([, n]) => n > 1).map(([p, n]) => `${p} x${n}`);
  const bytes = asked.reduce((sum, r) => sum + r.bytes, 0);
  console.log(`  first visit: ${asked.length} requests, ${(bytes / 1e6).toFixed(2)} MB: ` +
              asked.map(r => `${r.path} ${r.status} ${r.encoding || 'raw'} ${r.bytes}`).join(', '));
  check(twice.length === 0, `first visit: every file downloaded once (${twice.join(' ') || `${asked.length} requests`})`);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
        `first visit: the page can be installed (${installabilityErrors.map(e => e.errorId).join(' ') || 'no errors'})`);
  await page.close();
}

// Two tabs of one browser: the second says the game is open elsewhere; taking over stops the
// first, whose last save the second then holds.
async function twoTabs(browser, base) {
  console.log('two tabs of one browser');
  const context = await browser.createBrowserContext();
  const first = await context.newPage();
  await first.setViewport({ width: 915, height: 412 });
  await start(first, base + '&dev=1');
  const second = await context.newPage();
  await second.setViewport({ width: 915, height: 412 });
  await second.goto(base + '&dev=1', { waitUntil: 'load' });
  const told = await until('the card', () => second.evaluate(() => !document.getElementById('elsewhere').hidden), 10000)
    .then(() => true, () => false);
  check(told && await second.evaluate(() => !window.Module.calledRun),
        'two tabs: the second says the game is open in another tab and waits');
  await shot(second, 'web-elsewhere-915x412.png');
  // Progress made in the first tab, then the second takes over.
  await first.evaluate(() => window.wildfowl.probe('get TOTAL_COIN_KEY'));
  const coins = 4321;
  await first.evaluate(c => { Module.ccall('wf_web_probe', 'number', ['string'], [`set TOTAL_COIN_KEY ${c}`]); }, coins);
  await second.bringToFront();
  await second.click('#take');
  await until('the second tab playing', () => second.evaluate(() => window.wildfowl && window.wildfowl.firstFrameMs > 0), 30000);
  await sleep(500);
  const moved = await first.evaluate(() => !document.getElementById('moved').hidden);
  const copiesBefore = await first.evaluate(() => window.wildfowl.copies);
  check(moved, 'two tabs: the first shows that the game moved and stops');
  check(Number(await probe(second, 'get TOTAL_COIN_KEY')) === coins,
        `two tabs: the second holds the first's last save (coins ${await probe(second, 'get TOTAL_COIN_KEY')})`);
  // The first, hidden and closed, writes nothing over the second's profile.
  await first.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    window.dispatchEvent(new Event('pagehide'));
  });
  await sleep(300);
  check(await first.evaluate(() => window.wildfowl.copies) === copiesBefore, 'two tabs: the first saves nothing more');
  await first.close();
  // A profile cleared by the browser under the game: the next start says so.
  const origin = new URL(base).origin;
  const cdp = await second.createCDPSession();
  // (Its IndexedDB evicted under storage pressure, the closing page's last copy already
  // dropped, as it is once IndexedDB holds the save; the mark in localStorage stays.)
  await second.goto('about:blank');
  await cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
  const third = second;
  await third.evaluateOnNewDocument(() => localStorage.removeItem('wildfowl-last-profile'));
  await start(third, base);
  await sleep(300);
  const noteText = await third.evaluate(() => document.getElementById('note').hidden ? '' : document.getElementById('note').textContent);
  await shot(third, 'web-profile-cleared-915x412.png');
  check(/cleared/.test(noteText), `a cleared profile: the start says so ("${noteText}")`);
  await context.close();
}

let stopServer = async () => {};

(async () => {
  const server = await serve(out, 0);
  stopServer = () => new Promise(r => { server.closeAllConnections(); server.close(() => r()); });
  const origin = `http://127.0.0.1:${server.address().port}`;
  const base = `${origin}/index.html?renderer=software&seed=1`;
  const args = ['--autoplay-policy=user-gesture-required', '--disable-gpu', '--hide-scrollbars'];
  // WebGL on the CPU: SwiftShader behind ANGLE.
  const glArgs = ['--autoplay-policy=user-gesture-required', '--use-angle=swiftshader',
                  '--enable-unsafe-swiftshader', '--hide-scrollbars'];
  // Chromium's sandbox needs user namespaces that root in a container does not get.
  if (process.getuid && process.getuid() === 0) { args.push('--no-sandbox'); glArgs.push('--no-sandbox'); }
  const dirs = [];
  const launch = a => {
    const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'wildfowl-chromium-'));
    dirs.push(userDataDir);
    return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: a, userDataDir });
  };
  const browser = await launch(args);
  const gl = await launch(glArgs);
  // WF_PAGE_ONLY=webgl,two (names below) runs only those, while working on one.
  const only = (process.env.WF_PAGE_ONLY || '').split(',').filter(Boolean);
  const step = async (what, fn) => {
    if (only.length && !only.some(o => what.startsWith(o))) return;
    try { await fn(); } catch (e) { check(false, `${what}: the scenario ran to its end (${e.message})`); }
  };
  try {
    console.log(`browser ${await browser.version()}, page ${base}`);
    await step('first visit', () => firstVisit(gl, `${origin}/index.html?seed=1`, server));
    await step('webgl', () => webglPhone(gl, `${origin}/index.html?seed=1`));
    await step('webgl jungle', () => webglJungle(gl, `${origin}/index.html?seed=1`));
    await step('two tabs', () => twoTabs(browser, base));
    await step('desktop', () => desktop(browser, base));
    await step('phone', () => phone(browser, base));
  } finally {
    await browser.close();
    await gl.close();
    await stopServer();
    for (const d of dirs) fs.rmSync(d, { recursive: true, force: true });
  }
  console.log(`page test: ${passed} passed, ${failed} failed`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
