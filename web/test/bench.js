// The browser build's figures beside the desktop's, in one run (make web-bench):
//   node web/test/bench.js BUILD_WEB BUILD_NATIVE
// a drawn hunt frame (native, node, Chromium), start to the first drawn menu frame (native in
// the process, the page in Chromium from a local server), the hunt on the page's WebGL path at a
// phone's shape with the CPU slowed 6x (lake and jungle), the campaign bot (native, node), and
// the page's download, gzipped.
'use strict';
const puppeteer = require('puppeteer-core');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('../serve.js');

const web = path.resolve(process.argv[2] || 'build-web');
const native = path.resolve(process.argv[3] || 'build');
const node = [process.execPath, '--no-experimental-fetch'];
const sleep = ms => new Promise(r => setTimeout(r, ms));
const median = v => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];

function run(cmd, args) {
  return execFileSync(cmd, args, { encoding: 'utf8', maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'pipe'] });
}
function value(text, key) {
  const m = new RegExp(`${key}=([\\d.]+)`).exec(text);
  return m ? Number(m[1]) : NaN;
}
function campaign(cmd, args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wildfowl-bench-'));
  try {
    const text = run(cmd, [...args, '--headless', '--bot', '--seed', '1', '--data', dir]);
    const line = text.split('\n').find(l => l.startsWith('seed=') || / campaign /.test(l) || l.startsWith('campaign')) || '';
    return { wall: value(line, 'wall_seconds'), sim: value(line, 'sim_seconds'), line };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The page's hunt on its WebGL path (SwiftShader here) at a phone's shape, 844x390 at pixel ratio
// 3, with the CPU slowed 6x as a slow phone's: the bot plays while the frames are timed. The
// game's pass (its work, drawing and the WebGL calls, on the page's thread) and the intervals
// between animation frames (a frame that missed its vsync takes over 1.5 of 16.7 ms).
const PHONE = { width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true, deviceScaleFactor: 3 };
async function webglHunt(browser, base, scene, seconds) {
  const ctx = await browser.createBrowserContext();
  try {
    const page = await ctx.newPage();
    await page.setViewport(PHONE);
    const url = `${base}/index.html?sw=off&seed=1&dev=1&scene=${scene}${scene === 'WaveMode' ? '&wave=1' : ''}`;
    const started = () => page.waitForFunction(() => window.wildfowl && window.wildfowl.firstFrameMs > 0, { timeout: 30000 });
    const probe = q => page.evaluate(q => window.wildfowl.probe(q), q);
    await page.goto(url);
    await started();
    // Cartridges in the bag, so the hunt runs.
    await probe('set Bag 50');
    await probe('set Ammo 5');
    await page.waitForFunction(() => window.wildfowl.copies > 0, { timeout: 10000 });
    await page.goto(url);
    await started();
    await sleep(1500);
    const renderer = await probe('pictures').then(a => a.split(' ')[4] || '?');
    await probe('bot');
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
    await sleep(1000);
    const intervals = await page.evaluate(ms => new Promise(done => {
      const t = [];
      let last = 0;
      const end = performance.now() + ms;
      const frame = now => {
        if (last) t.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(frame); else done(t);
      };
      requestAnimationFrame(frame);
    }), seconds * 1000);
    // The last 240 frames' passes: within the timed stretch.
    const [passMedian, passP95, passOver, passCount, world, overlay, ui] =
      (await probe('frames')).split(' ').map(Number);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const sorted = intervals.slice().sort((a, b) => a - b);
    return {
      renderer, frames: intervals.length, median: median(intervals), p95: sorted[Math.floor(sorted.length * 0.95)],
      missed: intervals.filter(x => x > 1.5 * 1000 / 60).length / intervals.length,
      passMedian, passP95, passOver: passOver / passCount, world, overlay, ui,
    };
  } finally {
    await ctx.close();
  }
}

// A phone's good and poor links.
const LINKS = [
  { name: '9 Mbit/s, 150 ms', bitsPerSecond: 9e6, latencyMs: 150, target: [2000, 500] },
  { name: '1.6 Mbit/s, 560 ms', bitsPerSecond: 1.6e6, latencyMs: 560 },
];

(async () => {
  const rows = [];
  const row = (what, nat, wasm, target, ok) => rows.push({ what, nat, wasm, target, ok });

  // The hunt frame and the start, native and node (three runs each, the median).
  const nf = [], wf = [], ns = [], ws = [];
  for (let i = 0; i < 3; i++) {
    nf.push(value(run(path.join(native, 'wf_web_bench'), ['frame']), 'hunt_frame_ms'));
    wf.push(value(run(node[0], [node[1], path.join(web, 'wf_web_bench.js'), 'frame']), 'hunt_frame_ms'));
    ns.push(value(run(path.join(native, 'wf_web_bench'), ['start']), 'start_to_menu_frame_ms'));
    ws.push(value(run(node[0], [node[1], path.join(web, 'wf_web_bench.js'), 'start']), 'start_to_menu_frame_ms'));
  }

  // Chromium: the same frame timing in a page, the game's own pass on the canvas, and the
  // page's start from a local server.
  const server = await serve(web, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  fs.writeFileSync(path.join(web, 'bench.html'),
    '<!doctype html><canvas id="canvas"></canvas><script>var Module={arguments:["frame"],' +
    'print:function(l){console.log(l)},canvas:document.getElementById("canvas")};</script>' +
    '<script src="wf_web_bench_page.js"></script>');
  const args = ['--disable-gpu', '--hide-scrollbars'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  const cf = [], passMs = [], startMs = [];
  try {
    for (let i = 0; i < 3; i++) {
      const ctx = await browser.createBrowserContext();
      const page = await ctx.newPage();
      let out = '';
      page.on('console', m => { out += m.text() + '\n'; });
      await page.goto(`${base}/bench.html`);
      const end = Date.now() + 120000;
      while (!/hunt_frame_ms=/.test(out) && Date.now() < end) await sleep(100);
      cf.push(value(out, 'hunt_frame_ms'));
      await ctx.close();
    }
    for (let i = 0; i < 5; i++) {
      const ctx = await browser.createBrowserContext();
      const page = await ctx.newPage();
      await page.setViewport({ width: 1280, height: 720 });
      await page.goto(`${base}/index.html?renderer=software&sw=off&seed=1`);
      await page.waitForFunction(() => window.wildfowl && window.wildfowl.firstFrameMs > 0, { timeout: 30000 });
      startMs.push(await page.evaluate(() => window.wildfowl.firstFrameMs));
      await ctx.close();
    }
    // The first frame over a phone's links, first visit (nothing cached) and second (the
    // offline copy), from the page's start.
    for (const link of LINKS) {
      const ctx = await browser.createBrowserContext();
      const page = await ctx.newPage();
      await page.setViewport({ width: 915, height: 412 });
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: link.latencyMs, downloadThroughput: link.bitsPerSecond / 8,
        uploadThroughput: link.bitsPerSecond / 8 });
      const from = server.requests.length;
      await page.goto(`${base}/index.html?renderer=software&seed=1`);
      await page.waitForFunction(() => window.wildfowl && window.wildfowl.firstFrameMs > 0, { timeout: 120000 });
      link.first = await page.evaluate(() => window.wildfowl.firstFrameMs);
      await page.waitForFunction(() => window.wildfowl.offlineKept > 0, { timeout: 60000 });
      const asked = server.requests.slice(from);
      link.requests = asked.length;
      link.bytes = asked.reduce((sum, r) => sum + r.bytes, 0);
      await page.reload();
      await page.waitForFunction(() => window.wildfowl && window.wildfowl.firstFrameMs > 0, { timeout: 120000 });
      link.second = await page.evaluate(() => window.wildfowl.firstFrameMs);
      await ctx.close();
    }
    const ctx = await browser.createBrowserContext();
    const page = await ctx.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(`${base}/index.html?renderer=software&sw=off&seed=1&scene=WaveMode&wave=1`);
    await page.waitForFunction(() => window.wildfowl && window.wildfowl.firstFrameMs > 0, { timeout: 30000 });
    await sleep(5000);
    passMs.push(await page.evaluate(() => window.wildfowl.frameMs()));
    await ctx.close();
  } finally {
    await browser.close();
    server.close();
  }

  // WebGL on the CPU: SwiftShader behind ANGLE.
  const glArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--hide-scrollbars'];
  if (process.getuid && process.getuid() === 0) glArgs.push('--no-sandbox');
  const gl = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: glArgs });
  const glServer = await serve(web, 0);
  const hunts = {};
  try {
    const glBase = `http://127.0.0.1:${glServer.address().port}`;
    for (const [name, scene] of [['lake', 'WaveMode'], ['jungle', 'InfinityMode']])
      hunts[name] = await webglHunt(gl, glBase, scene, 10);
  } finally {
    await gl.close();
    glServer.close();
  }

  const nc = campaign(path.join(native, 'wildfowl'), []);
  const wc = campaign(node[0], [node[1], path.join(web, 'wildfowl_node.js')]);

  let gz = 0, br = 0;
  const sizes = [];
  for (const f of ['wildfowl.wasm', 'wildfowl.js', 'wildfowl.data', 'page.js', 'index.html', 'sw.js']) {
    const raw = fs.readFileSync(path.join(web, f));
    const z = zlib.gzipSync(raw, { level: 9 }).length;
    const b = zlib.brotliCompressSync(raw, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    gz += z;
    br += b;
    sizes.push(`${f} ${(raw.length / 1e6).toFixed(3)} MB (${(z / 1e6).toFixed(3)} gzipped, ${(b / 1e6).toFixed(3)} brotli)`);
  }

  const r = (a, b) => (b / a).toFixed(2) + 'x';
  const f = x => x.toFixed(2);
  row('hunt frame drawn at 1280x720 (software), ms: native | node', f(median(nf)), f(median(wf)), '', '');
  row('hunt frame drawn at 1280x720 (software), ms: native | Chromium', f(median(nf)), f(median(cf)),
      'within 1.5x', `${r(median(nf), median(cf))} ${median(cf) <= 1.5 * median(nf) ? 'met' : 'missed'}`);
  row('the page\'s whole frame in Chromium (game, drawing, onto the canvas), ms', '', f(median(passMs)), '', '');
  row('start to the first drawn menu frame, ms: native in the process | the page from 127.0.0.1', f(median(ns)),
      f(median(startMs)), 'under 500 ms', median(startMs) < 500 ? 'met' : 'missed');
  row('start to the first drawn menu frame, ms: native | node, in the process', f(median(ns)), f(median(ws)), '', '');
  for (const l of LINKS) {
    const met = (ms, t) => (t ? (ms <= t ? 'met' : 'missed') : '');
    row(`first frame over ${l.name}, first visit (${l.requests} requests, ${(l.bytes / 1e6).toFixed(2)} MB), ms: native start | page`,
        f(median(ns)), f(l.first), l.target ? `within ${l.target[0]} ms` : '', met(l.first, l.target && l.target[0]));
    row(`first frame over ${l.name}, second visit (the offline copy), ms: native start | page`, f(median(ns)), f(l.second),
        l.target ? `within ${l.target[1]} ms` : '', met(l.second, l.target && l.target[1]));
  }
  const pct = x => `${(100 * x).toFixed(1)}%`;
  for (const [name, h] of Object.entries(hunts)) {
    row(`${name} hunt, WebGL (${h.renderer}) at 844x390 x3, CPU slowed 6x: the game's pass, ms median | p95 | over 16.7 ms`,
        '', `${f(h.passMedian)} | ${f(h.passP95)} | ${pct(h.passOver)}`, 'within 16.7 ms', h.passP95 <= 1000 / 60 ? 'met' : 'missed');
    row(`${name} hunt, WebGL at 844x390 x3, CPU slowed 6x: of the pass, the drawing's world | overlay | UI, ms median`,
        '', `${f(h.world)} | ${f(h.overlay)} | ${f(h.ui)}`, '', '');
    row(`${name} hunt, WebGL at 844x390 x3, CPU slowed 6x: frame intervals (${h.frames}), ms median | p95 | missed vsync`,
        '', `${f(h.median)} | ${f(h.p95)} | ${pct(h.missed)}`, '60 fps', h.missed <= 0.01 ? 'met' : 'missed');
  }
  row('campaign bot, seed 1, wall s: native | node', f(nc.wall), f(wc.wall), 'within 2.5x',
      `${r(nc.wall, wc.wall)} ${wc.wall <= 2.5 * nc.wall ? 'met' : 'missed'}`);
  row('download (wasm, JS, fonts, page), MB gzipped | brotli', '', `${(gz / 1e6).toFixed(2)} | ${(br / 1e6).toFixed(2)}`, 'under 4 MB', gz < 4e6 ? 'met' : 'missed');

  console.log(`machine: ${os.cpus().length} cores, load ${os.loadavg().map(x => x.toFixed(1)).join(' ')}`);
  console.log(`runs: native frame ${nf.map(f).join(' ')}; node ${wf.map(f).join(' ')}; Chromium ${cf.map(f).join(' ')}`);
  console.log(`runs: page start ${startMs.map(f).join(' ')}; native start ${ns.map(f).join(' ')}; node start ${ws.map(f).join(' ')}`);
  console.log(`campaign native: ${nc.line}`);
  console.log(`campaign node:   ${wc.line}`);
  console.log(sizes.join('\n'));
  console.log('| what | native | wasm | target | result |');
  console.log('| --- | --- | --- | --- | --- |');
  for (const x of rows) console.log(`| ${x.what} | ${x.nat} | ${x.wasm} | ${x.target} | ${x.ok} |`);
})().catch(e => { console.error(e); process.exit(1); });
