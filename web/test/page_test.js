// The page in real headless Chromium (Debian's, driven by puppeteer-core): for a new player at a
// desktop window by mouse and at a phone held in landscape by touch, the splash, the starter
// kit's claim and the road to a running hunt by taps on the canvas; two fingers at once in the
// hunt; the bot plays the wave to its pass; a reload keeps the coins and the unlocked wave.
// Screenshots of the menu and of the hunt go to BUILD_DIR/shots/, or to docs/ with WF_WEB_DOCS=1
// (a test run leaves the checked-in pictures alone).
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
  check(coins > 0 && unlocked >= 1, `${label}: coins ${coins}, last wave unlocked ${unlocked}`);
  await until('the stored folder written', () => page.evaluate(() => window.wildfowl.copies > 0));
  await page.reload({ waitUntil: 'load' });
  await until('the first frame after the reload', () => page.evaluate(() => window.wildfowl.firstFrameMs > 0), 30000);
  await sleep(500);
  const coinsAfter = Number(await probe(page, 'get TOTAL_COIN_KEY'));
  const unlockedAfter = Number(await probe(page, 'get LastLevelUnlocked'));
  check(coinsAfter === coins && unlockedAfter === unlocked,
        `${label}: after a reload coins ${coinsAfter}, last wave unlocked ${unlockedAfter}`);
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
  console.log('phone, 915x412 landscape, touch');
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', e => check(false, `no script error (${e.message})`));
  await page.setViewport({ width: 915, height: 412, isMobile: true, hasTouch: true, isLandscape: true,
                           deviceScaleFactor: 1 });
  await start(page, base);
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
let stopServer = async () => {};

(async () => {
  const server = await serve(out, 0);
  stopServer = () => new Promise(r => { server.closeAllConnections(); server.close(() => r()); });
  const base = `http://127.0.0.1:${server.address().port}/index.html?renderer=software&seed=1`;
  const args = ['--autoplay-policy=user-gesture-required', '--disable-gpu', '--hide-scrollbars'];
  // Chromium's sandbox needs user namespaces that root in a container does not get.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'wildfowl-chromium-'));
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, userDataDir });
  try {
    console.log(`browser ${await browser.version()}, page ${base}`);
    await desktop(browser, base);
    await phone(browser, base);
  } catch (e) {
    check(false, `the scenario ran to its end (${e.message})`);
  } finally {
    await browser.close();
    await stopServer();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
  console.log(`page test: ${passed} passed, ${failed} failed`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
