// Figures of the browser build, each beside its baseline from the same run (see the README's
// benchmark table): the download as a server sends it (gzip), navigation to the first drawn
// frame against the native program's first frame, and the page's frame times while a drop
// clears lines. Run: node bench/measure_web.mjs [runs]   (after ./scripts/web build and a dev
// build; playwright-core comes from tests/web: cd tests/web && npm ci)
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
for (const name of ['index.html', 'tessera.js', 'tessera.wasm', 'tessera.data']) {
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
const page = [];
for (let i = 0; i < runs; ++i) {
  const context = await browser.newContext({ viewport });
  const p = await openPage(context, server.url + '?seed=7');
  page.push(await p.evaluate(() => Module.tesseraFirstFrame));  // ms since the navigation began
  await context.close();
}
console.log(`first frame: page ${median(page).toFixed(0)} ms median of ${runs} (${page.map((x) => x.toFixed(0))}),` +
  ` native ${median(native).toFixed(0)} ms (${native.map((x) => x.toFixed(0))}), ratio ` +
  (median(page) / median(native)).toFixed(2));

// 3. Frame times in the page: the tutorial's first drop (a piece that fills a row and a column).
// The baseline is the same page's frames on the still menu before it.
const context = await browser.newContext({ viewport });
const p = await openPage(context, server.url + '?seed=7');
await waitForState(p, (s) => s.scene === 'Menu' && s.time > 2, 'the menu');
await p.evaluate(() => { Module.tesseraFrameTimes = []; });
await p.waitForTimeout(2000);
const menu = await p.evaluate(() => Module.tesseraFrameTimes.splice(0));
await tap(p, 270, 480);
await waitForState(p, (s) => s.scene === 'Game' && s.tray && s.tray.length === 1, 'the tutorial');
await p.waitForTimeout(1000);
await p.evaluate(() => { Module.tesseraFrameTimes = []; });
await drag(p, { x: 268, y: 790 }, { x: 268, y: 460 });
await p.waitForTimeout(1500);
const clear = await p.evaluate(() => Module.tesseraFrameTimes.splice(0));
const describe = (xs) => xs.length ? `max ${Math.max(...xs).toFixed(1)} ms, median ${median(xs).toFixed(1)} ms over ` +
  `${xs.length} frames` : 'no frames';
console.log(`frames, tutorial drop and clear: ${describe(clear)}; still menu: ${describe(menu)}`);
await browser.close();
server.stop();
