// Figures of the browser build, each beside its baseline from the same run (see the README's
// benchmark table): the download as a server sends it (gzip), navigation to the first drawn
// frame against the native program's first frame, and the page's frame times in a five-line
// clear and on a Sudoku board with every note shown. Run: node bench/measure_web.mjs [runs]
// (after ./scripts/web build and a dev build; playwright-core comes from tests/web: cd tests/web &&
// npm ci). BASELINE_PAGE=DIR also times the first frame of another build of the page in turn.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { drag, launch, openPage, root, serve, tap, viewport, waitForState } from '../tests/web/harness.mjs';

const runs = Number(process.argv[2] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mib = (n) => (n / 1048576).toFixed(2) + ' MiB';

// 1. The download.
let raw = 0, packed = 0;
for (const name of ['index.html', 'storage.js', 'settings.json', 'tessera.js', 'tessera.wasm', 'tessera.data']) {
  const bytes = readFileSync(path.join(root, 'build/web', name));
  const z = zlib.gzipSync(bytes, { level: 6 }).length;
  raw += bytes.length;
  packed += z;
  console.log(`download ${name}: ${mib(bytes.length)} raw, ${mib(z)} gzip`);
}
console.log(`download total: ${mib(packed)} gzip (budget 4 MiB), ${mib(raw)} raw`);

// 2. The native program's first frame (the window backend on SDL's dummy driver, software
// renderer, fresh data folder: cold rasters), then the page's.
const native = [];
for (let i = 0; i < runs; ++i) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'tessera-first-'));
  const start = Date.now() * 1000;
  const r = spawnSync(path.join(root, 'build/dev/tessera'), ['--exit-after-first-frame', '--data-dir', dir],
    { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy',
      SDL_RENDER_DRIVER: 'software', SDL_FRAMEBUFFER_ACCELERATION: '0' } });
  rmSync(dir, { recursive: true, force: true });
  const m = /First frame presented at (\d+) us/.exec(r.stdout + r.stderr);
  if (m) native.push((Number(m[1]) - start) / 1000);
}
const server = await serve();
const browser = await launch();
// BASELINE_PAGE=DIR: another build of the page (an earlier commit's build/web), measured in turn
// with this one, for a before/after in the same run.
const baseline = process.env.BASELINE_PAGE ? await serve({ dir: path.resolve(process.env.BASELINE_PAGE) }) : null;
const firstFrame = async (url) => {
  const context = await browser.newContext({ viewport });
  const p = await openPage(context, url + '?seed=7');
  const ms = await p.evaluate(() => Module.tesseraFirstFrame);  // ms since the navigation began
  await context.close();
  return ms;
};
const page = [], before = [];
for (let i = 0; i < runs; ++i) {
  page.push(await firstFrame(server.url));
  if (baseline) before.push(await firstFrame(baseline.url));
}
if (baseline) {
  console.log(`first frame of the baseline page: ${median(before).toFixed(0)} ms median of ${runs} ` +
    `(${before.map((x) => x.toFixed(0))})`);
  baseline.stop();
}
console.log(`first frame: page ${median(page).toFixed(0)} ms median of ${runs} (${page.map((x) => x.toFixed(0))}),` +
  ` native ${median(native).toFixed(0)} ms (${native.map((x) => x.toFixed(0))}), ratio ` +
  (median(page) / median(native)).toFixed(2));

// 3. Frame times in the page (engine frame and drawing, as Module.tesseraFrameTimes keeps them),
// on the two busiest screens of the native benchmarks (bench/block_bench.cpp, sudoku_bench.cpp).
const describe = (xs) => xs.length ? `max ${Math.max(...xs).toFixed(1)} ms, median ${median(xs).toFixed(1)} ms over ` +
  `${xs.length} frames` : 'no frames';
// A page started with these options (the page's test hook) and driven by automation lines.
async function scripted(options) {
  const context = await browser.newContext({ viewport });
  await context.addInitScript((args) => {
    window.tesseraBeforeStart = (module, pageArgs) => pageArgs.push(...args);
  }, options);
  const p = await openPage(context, server.url);
  await waitForState(p, (s) => s.scene === 'Menu' && s.time > 2, 'the menu');
  return { context, p, run: (text) => p.evaluate((t) => Module.tesseraScript(t), text) };
}
const frames = (p) => p.evaluate(() => Module.tesseraFrameTimes.splice(0));
const noTutorial = ['--pref', 'typed:BlockVartelblock_vartel_help=int:4'];

// 3a. The five-line clear: five rows one cell short, the upright 5-bar (piece 13) closes them all.
const fiveLines = { score: 100, countStep: 0, countTimeLeft: 0, cells: [], blocks: [
  { id: 13, idPosInBot: 0, idTypeJewel: 3 }, { id: 7, idPosInBot: 1, idTypeJewel: 1 },
  { id: 1, idPosInBot: 2, idTypeJewel: 4 }] };
for (let i = 0; i < 5; ++i) for (let j = 0; j < 7; ++j) fiveLines.cells.push({ i, j, idSprite: (i + j) % 6, status: 1, count: 0, addTime: 0 });
for (let j = 0; j < 8; j += 2) fiveLines.cells.push({ i: 6, j, idSprite: 2, status: 1, count: 0, addTime: 0 });
{
  const { context, p, run } = await scripted([...noTutorial, '--pref', 'typed:MapData0808=string:' + JSON.stringify(fiveLines)]);
  await run('click button88');
  await waitForState(p, (s) => s.scene === 'Game' && s.tray && s.tray.length === 3 && s.score === 100, 'the five-line board');
  await p.waitForTimeout(1500);  // the tray's entrance
  await p.evaluate(() => { Module.tesseraFrameTimes = []; });
  await run('place 0 0 7');
  const cleared = await waitForState(p, (s) => s.score > 100, 'the drop');
  await p.waitForTimeout(1000);
  const clear = await frames(p);
  console.log(`frames, five-line clear (+${cleared.score - 100} points; the drag, the drop and 1 s of the clear): ` +
    describe(clear));
  await context.close();
}

// 3b. The Sudoku with every note shown: every open cell gets notes 1..9 (typed in notes mode),
// then the pause card opens over the board and closes again (the board redrawn under it).
{
  const { context, p, run } = await scripted(noTutorial);
  await run('click sudokuGame');
  const game = await waitForState(p, (s) => s.sudoku && s.sudoku.screen === 'game' && s.sudoku.grid, 'a puzzle');
  let lines = 'key n\n';
  game.sudoku.grid.forEach((row, r) => row.forEach((v, c) => {
    if (v === -1) lines += `sudoku cell ${r} ${c}\n` + [1, 2, 3, 4, 5, 6, 7, 8, 9].map((d) => `key ${d}\n`).join('');
  }));
  await p.evaluate(() => { Module.tesseraFrameTimes = []; });
  await run(lines);
  const open = game.sudoku.grid.flat().filter((v) => v === -1).length;
  const full = await waitForState(p, (s) => s.sudoku.notes.flat().reduce((n, cell) => n + cell.length, 0) >= open * 9,
    'every note on the board', 120000);
  const typing = await frames(p);
  await p.waitForTimeout(500);
  await frames(p);
  // Twice: the first time also rasterises the card's art and texts, the second finds them made.
  const pauseCard = async () => {
    await run('key p');
    await waitForState(p, (s) => s.sudoku.popups.length > 0, 'the pause card');
    await p.waitForTimeout(800);
    await run('key back');
    await waitForState(p, (s) => s.sudoku.popups.length === 0, 'the pause card closed');
    await p.waitForTimeout(800);
    return frames(p);
  };
  const first = await pauseCard();
  const again = await pauseCard();
  const notes = full.sudoku.notes.flat().reduce((n, cell) => n + cell.length, 0);
  console.log(`frames, Sudoku with all ${notes} notes, the pause card opened over it and closed: first time ` +
    `${describe(first)}; again ${describe(again)}; while the notes were typed: ${describe(typing)}`);
  await context.close();
}
await browser.close();
server.stop();
