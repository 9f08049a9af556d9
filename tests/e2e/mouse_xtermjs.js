#!/usr/bin/env node
// End-to-end checks of the mouse in xterm.js (its headless build) over a
// pseudo-terminal (node-pty): the launcher runs in an 80 x 25 terminal
// whose answers (device attributes, cursor reports) go back to the
// program, each way 30 ms late as over a web console's link, and the mouse
// reports come from xterm.js's own mouse service, in the protocol and
// encoding the program asked for.
//
// Usage: mouse_xtermjs.js path/to/qmoor.bat
//
// 1. The pointer moved over three options: the bottom bar shows each one's
//    message in turn.
// 2. A quick click (release 40 ms after the press, as a browser sends a
//    click) on an option whose command reads the terminal for a second:
//    that program reads nothing.
//
// Exits 77 (skipped) when the npm packages are not installed
// (scripts/deps.sh installs them into tests/e2e) or python3 is missing.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

let Terminal, pty;
try {
  ({ Terminal } = require('@xterm/headless'));
  pty = require('node-pty');
} catch (e) {
  console.log('@xterm/headless or node-pty not installed (scripts/deps.sh installs them ' +
              'into tests/e2e): skipped');
  process.exit(77);
}
try {
  execFileSync('python3', ['-c', '']);
} catch (e) {
  console.log('python3 not installed: skipped');
  process.exit(77);
}

const READER = fs.readFileSync(path.join(__dirname, 'mouse_reader.py'), 'utf8');
const MESSAGES = ['qwerty', 'asdfgh', 'zxcvbn', 'poiuyt'];
const LINK_DELAY = 30;  // milliseconds each way
const LEFT = 0, UP = 0, DOWN = 1, MOVE = 32;  // xterm.js's mouse button and action codes

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitFor(test, what, ms, show) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const got = test();
    if (got) return got;
    await sleep(20);
  }
  throw new Error(`timed out after ${ms} ms waiting for ${what}; screen:\n${show()}`);
}

// The launcher in a folder of its own, in xterm.js.
class Run {
  constructor(launcher, workdir, name, menu) {
    this.dir = path.join(workdir, name);
    fs.mkdirSync(this.dir);
    fs.writeFileSync(path.join(this.dir, 'quilmoor.mnu'), menu);
    fs.writeFileSync(path.join(this.dir, 'config.mnu'), 'usemouse=yes\n');
    fs.writeFileSync(path.join(this.dir, 'reader.py'), READER);
    this.term = new Terminal({ cols: 80, rows: 25, allowProposedApi: true });
    this.child = pty.spawn('sh', ['-c', `'${launcher}'; echo rc=$? > rc.txt`], {
      name: 'xterm-256color', cols: 80, rows: 25, cwd: this.dir,
      env: { PATH: process.env.PATH || '/usr/bin:/bin', HOME: this.dir, LANG: 'C.UTF-8',
             TERM: 'xterm-256color' },
    });
    // Each way takes a while, as over a web console's link.
    this.child.onData((d) => setTimeout(() => this.term.write(d), LINK_DELAY));
    this.term.onData((d) => setTimeout(() => this.child.write(d), LINK_DELAY));
    this.term.onBinary((d) => setTimeout(() => this.child.write(Buffer.from(d, 'binary')),
                                         LINK_DELAY));
  }

  rows() {
    const buffer = this.term.buffer.active;
    const rows = [];
    for (let y = 0; y < 25; ++y) {
      const line = buffer.getLine(buffer.viewportY + y);
      rows.push(line ? line.translateToString(true) : '');
    }
    return rows;
  }

  text() { return this.rows().join('\n'); }

  waitRows(test, what, ms = 10000) {
    return waitFor(() => test(this.rows()), what, ms, () => this.text());
  }

  // A mouse event at a screen cell (0-based), as xterm.js reports it.
  mouse(row, col, action, button = LEFT) {
    this.term._core.coreMouseService.triggerMouseEvent(
      { col, row, button, action, ctrl: false, alt: false, shift: false });
  }

  file(name) {
    const p = path.join(this.dir, name);
    return fs.existsSync(p) ? fs.readFileSync(p, 'utf8') : null;
  }

  stop() {
    try { this.child.kill('SIGTERM'); } catch (e) { /* already gone */ }
    this.term.dispose();
  }
}

function option(name, command, message) {
  return `O ${name}\n` + (message ? `MS ${message}\n` : '') + `B ${command}\n`;
}

// The main menu drawn, and a moment more: a click sooner after the menus
// came would be taken for the second of a double-click.
async function menusUp(run) {
  await run.waitRows((rows) => rows.some((r) => r.includes('Last')), 'the main menu');
  await sleep(600);
}

async function pointerMovesTheBar(launcher, workdir) {
  const names = ['One', 'Two', 'Three', 'Last'];
  const menu = 'MB 5 10\n' + names.map((n, i) => option(n, 'true', MESSAGES[i])).join('') +
               'ME\n';
  const run = new Run(launcher, workdir, 'pointer', menu);
  try {
    await menusUp(run);
    for (const row of [7, 6, 8]) {  // a jump of two rows, one back, two on
      run.mouse(row, 13, MOVE, 3);
      await run.waitRows((rows) => rows[24].includes(MESSAGES[row - 5]),
                         `the bar on row ${row}`, 5000);
    }
  } finally {
    run.stop();
  }
}

async function quickClickLeaksNothing(launcher, workdir) {
  const menu = 'MB 5 10\n' + option('Reader', 'python3 reader.py got.txt') +
               option('Last', 'true') + 'ME\n';
  const run = new Run(launcher, workdir, 'quick', menu);
  try {
    await menusUp(run);
    run.mouse(5, 13, MOVE, 3);
    run.mouse(5, 13, DOWN);
    await sleep(40);
    run.mouse(5, 13, UP);
    const got = await waitFor(() => { const t = run.file('got.txt'); return t && t.endsWith('\n') && t; },
                              "the reader's file", 15000, () => run.text());
    if (got.trim() !== "b''") throw new Error(`the option's program read ${got.trim()}`);
  } finally {
    run.stop();
  }
}

async function main() {
  if (process.argv.length !== 3) {
    console.log('usage: mouse_xtermjs.js path/to/qmoor.bat');
    process.exit(2);
  }
  const launcher = path.resolve(process.argv[2]);
  const workdir = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-xtermjs-'));
  try {
    await pointerMovesTheBar(launcher, workdir);
    await quickClickLeaksNothing(launcher, workdir);
  } finally {
    fs.rmSync(workdir, { recursive: true, force: true });
  }
  console.log('ok');
  process.exit(0);
}

main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
