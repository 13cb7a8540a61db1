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
  // They run the wildfowl program as a child process.
  'Cli.TheProgramExitsWithStatusTwoOnOneLine': 'runs the program as a child process (popen)',
  'Runtime.Program*': 'run the program as a child process (popen, system)',
  'Screenshot.HeadlessProgramWritesItsLastFrame': 'runs the program as a child process (system)',
  'VideoRun.TheScriptShowsTheSameRunThroughTheProgram': 'runs the program as a child process (popen)',
  // They fork a child and kill it, or end it without an orderly exit.
  'SqlitePrefsCrash.*': 'kills a forked writer while it saves (fork, kill, prctl; not even built)',
  'SqlitePrefsOpen.ProfileLeftInASharedLogByAKilledWriterKeepsItsValues': 'a forked writer ends mid-run (fork)',
  'SqlitePrefsFaults.TwoCopiesStartedAtOnceLeaveTheProfileToOne': 'two forked copies open the profile at once (fork)',
  'SqlitePrefsFaults.ALogRemovedWhileRunningThenAKillKeepsEverySave': 'a forked writer is killed (fork, kill)',
  'KilledGame.*': 'kills the program at random moments (fork, kill)',
  'PassKill.*': 'kills or signals a forked game on the result screen (fork, kill, SIGHUP/SIGTERM/SIGINT)',
  'CartridgePurchase.AGameKilledRightAfterAPurchaseKeepsTheCoins': 'the game ends in a forked child (fork)',
  'EnergyPurchase.APurchaseIsOnDiskTheMomentItIsConfirmed': 'the game ends in a forked child (fork)',
  'RefillClockTest.*GameKilled*': 'the game ends in a forked child (fork)',
  // A full disk made by a file-size limit.
  'SqlitePrefs.RefusedCommitReportsFailureAndKeepsItsChanges': 'needs setrlimit(RLIMIT_FSIZE) and SIGXFSZ',
  'DataFolder.ALineIsWrittenWholeOrNotAtAll': 'needs setrlimit(RLIMIT_FSIZE) and SIGXFSZ',
  'FileSizeLimit.AWritePastTheLimitIsAFullDiskNotTheEnd': 'runs the program in a forked child under setrlimit(RLIMIT_FSIZE) (fork, exec)',
  // Links and FIFOs put there by another program: the browser's stored folder holds none, and
  // emscripten's layer over node's files does not pass O_NOFOLLOW or open FIFOs as such.
  'DataFolder.LinksAndSpecialFilesUnderTheGamesNamesAreNeitherFollowedNorWaitedOn': 'symbolic links and FIFOs of the host (O_NOFOLLOW, mkfifo)',
  // The browser's SDL has only its Web Audio driver, not the disk driver this records through.
  'AudioRecording.*': 'records through SDL\'s disk audio driver',
  // Not a missing feature: the page always has its canvas, so a window run never lacks a display.
  'Cli.AWindowRunNeedsADisplay': 'the browser build has no display to lack',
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
      const failed = new Set((text.match(/^\[  FAILED  \] \w+\.\S+/gm) || [])).size;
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
  const failedTests = sum('failed') || bad;
  console.log(`${sum('passed')} passed, ${failedTests} failed, ${sum('skipped')} skipped`);
  process.exit(bad ? 1 : 0);
})();
