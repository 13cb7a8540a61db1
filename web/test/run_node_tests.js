// Runs the test programs of the browser build under node: `node run_node_tests.js BUILD_DIR`.
// The same GoogleTest programs as the native build, compiled to wasm; the tests that need what
// a browser's runtime does not have (processes, signals, file-size limits) stay native only and
// are filtered out here, each with its reason.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const os = require('os');

const out = path.resolve(process.argv[2] || 'build-web');

// Test (GoogleTest pattern) -> why it cannot run in wasm. Everything else runs.
const NATIVE_ONLY = {
  // These start the wildfowl program as a child process (popen / system).
  'Cli.*Program*': 'runs the program as a child process (popen)',
  'Runtime*.Program*': 'runs the program as a child process (popen, system)',
  'Screenshot*.Flag*': 'runs the program as a child process (system)',
  'VideoRun*': 'runs the program as a child process (popen)',
  // These kill or fork a process, or limit the file size with a signal.
  'StoreCrash*': 'kills a forked child in the middle of saving (fork, kill)',
  'StoreOpen*.Locked*': 'holds the profile from a forked second process (fork)',
  'StorePrefs*.FileSize*': 'needs setrlimit(RLIMIT_FSIZE) and SIGXFSZ',
  'Kill*': 'kills the program at random moments (fork, kill)',
  'Economy*.Killed*': 'kills a forked child after a purchase (fork)',
};

const programs = fs.readdirSync(out).filter(f => /^wf_.*_tests\.js$/.test(f)).sort();
if (programs.length === 0) {
  console.error(`web tests: no test programs in ${out} (make web-test builds them)`);
  process.exit(1);
}
const filter = '-' + Object.keys(NATIVE_ONLY).join(':');
const jobs = Math.max(1, Math.min(6, os.cpus().length));

function run(program) {
  return new Promise(resolve => {
    const t0 = Date.now();
    const child = spawn(process.execPath, ['--no-experimental-fetch', path.join(out, program),
                                           '--gtest_filter=' + filter, '--gtest_brief=1'],
                        { cwd: out, stdio: ['ignore', 'pipe', 'pipe'] });
    let text = '';
    child.stdout.on('data', d => { text += d; });
    child.stderr.on('data', d => { text += d; });
    // A hung program fails instead of holding CI.
    const timer = setTimeout(() => child.kill('SIGKILL'), 20 * 60 * 1000);
    child.on('close', code => {
      clearTimeout(timer);
      const passed = Number((text.match(/\[  PASSED  \] (\d+) test/) || [])[1] || 0);
      const failed = Number((text.match(/\[  FAILED  \] (\d+) test/) || [])[1] || 0);
      const skipped = Number((text.match(/\[  SKIPPED \] (\d+) test/) || [])[1] || 0);
      resolve({ program, code, passed, failed, skipped, text, seconds: (Date.now() - t0) / 1000 });
    });
  });
}

(async () => {
  const queue = programs.slice();
  const results = [];
  await Promise.all(Array.from({ length: jobs }, async () => {
    while (queue.length) {
      const r = await run(queue.shift());
      results.push(r);
      const mark = r.code === 0 ? 'ok  ' : 'FAIL';
      console.log(`${mark} ${r.program.replace(/\.js$/, '')}: ${r.passed} passed, ${r.failed} failed` +
                  `${r.skipped ? `, ${r.skipped} skipped` : ''} (${r.seconds.toFixed(1)} s)`);
      if (r.code !== 0) console.log(r.text.split('\n').filter(l => /FAILED|Failure|error|Expected|Which is|Value of|Actual/.test(l)).slice(0, 40).join('\n'));
    }
  }));
  console.log('Native only (not run under node):');
  for (const [test, why] of Object.entries(NATIVE_ONLY)) console.log(`  ${test}: ${why}`);
  const sum = k => results.reduce((n, r) => n + r[k], 0);
  const bad = results.filter(r => r.code !== 0).length;
  console.log(`web tests: ${results.length} programs under node, ${bad} failed`);
  console.log(`${sum('passed')} passed, ${sum('failed') + (bad && !sum('failed') ? bad : 0)} failed, ${sum('skipped')} skipped`);
  process.exit(bad ? 1 : 0);
})();
