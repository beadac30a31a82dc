// What the browser tests share: the page served from build/web on a free loopback port, Debian's
// Chromium driven by playwright-core, the game's state as `dump` writes it, and a PNG decoder
// to count the colours of a screenshot.
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const shots = path.join(root, 'build', 'web-tests');
mkdirSync(shots, { recursive: true });

// The page's size: the desktop window's default, so the view fills it exactly.
export const viewport = { width: 540, height: 960 };

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // next name
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

// Starts `command` and resolves to { port, stop } once its output says
// "listening on http://127.0.0.1:PORT" (or without "http://"); stop() ends that process (by its
// PID) and nothing else. Bounded: a program that does not say so within 10 s is ended.
function startListening(what, command, args, env = process.env) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'inherit'], env });
    let text = '';
    const timer = setTimeout(() => {
      child.kill();
      reject(new Error(`${what} did not start`));
    }, 10000);
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /listening on (?:http:\/\/)?127\.0\.0\.1:(\d+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve({ port: Number(m[1]), stop: () => child.kill() });
      }
    });
    child.on('exit', (code) => reject(new Error(`${what} exited (${code})`)));
  });
}

// Starts scripts/web-serve.py on a free port; resolves to { url, stop }. With `settings` (a
// file) that file is the page's settings.json; `dir` serves another build of the page.
export async function serve({ settings, dir = path.join(root, 'build/web') } = {}) {
  const args = [path.join(root, 'scripts/web-serve.py'), '--dir', dir, '--port', '0'];
  if (settings) args.push('--settings', settings);
  const { port, stop } = await startListening('the page server', 'python3', args);
  return { url: `http://127.0.0.1:${port}/`, origin: `http://127.0.0.1:${port}`, stop };
}

// The native build's score server on a free loopback port with its own database in `dir`,
// letting pages from `origin` read its answers; resolves to { url, stop }.
export async function scoreServer(dir, origin) {
  const { port, stop } = await startListening('the score server', path.join(root, 'build/dev/tools/score_server/score_server'),
    ['--port', '0', '--db', path.join(dir, 'scores.sqlite'), '--threads', '1', '--allow-origin', origin],
    { ...process.env, SCORE_SERVER_SEED_SECRET: 'browser-test-secret-0123456789' });
  return { url: `http://127.0.0.1:${port}`, stop };
}

// The closed network of these machines refuses Chromium's own connections: none are made.
export const chromiumArgs = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-default-apps',
  // As a person's browser does: sound only after a gesture on the page.
  '--autoplay-policy=user-gesture-required'];

export async function launch() {
  // playwright lets pages play sound without a gesture unless told not to.
  return chromium.launch({ executablePath: findChromium(), args: chromiumArgs, timeout: 60000,
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'] });
}

// Collects the page's console errors and page errors in page.errors, its console lines in
// page.log.
export function watchConsole(page) {
  page.errors = [];
  page.log = [];
  page.on('console', (m) => {
    page.log.push(m.text());
    // These tests run no score server at the game's default address (127.0.0.1:8765), or one
    // that does not allow the page's origin: the browser reports each failed request itself
    // (refused, or blocked by CORS), and the game plays on offline.
    const scoreServer = /^http:\/\/127\.0\.0\.1:8765\//;
    const offline = (/ERR_CONNECTION_REFUSED|ERR_FAILED/.test(m.text()) && scoreServer.test(m.location().url)) ||
      /^Access to fetch at 'http:\/\/127\.0\.0\.1:8765\/.* blocked by CORS policy/.test(m.text());
    if (m.type() === 'error' && !offline) page.errors.push(m.text());
  });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  return page;
}

// A fresh profile's page with every console error and page error collected, once its first
// frame is drawn.
export async function openPage(context, url) {
  const page = watchConsole(await context.newPage());
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.tesseraFirstFrame > 0, null, { timeout: 60000 });
  return page;
}

export const state = (page) => page.evaluate(() => Module.tesseraState());

// Polls the game's state until test(state) holds; the last state is in the error otherwise.
export async function waitForState(page, test, what, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 800)}`);
}

export async function tap(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.waitForTimeout(60);
  await page.mouse.up();
}

export async function drag(page, from, to, ms = 600) {
  const steps = 20;
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.waitForTimeout(150);
  for (let i = 1; i <= steps; ++i) {
    await page.mouse.move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    await page.waitForTimeout(ms / steps);
  }
  await page.mouse.up();
}

// The page hides (another tab, the phone's home screen) or shows again, as the browser tells it.
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Distinct colours of an 8-bit RGB or RGBA PNG without interlacing (what Chromium writes).
export function countColours(png) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos);
    const type = png.toString('ascii', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unexpected PNG layout');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error('unexpected PNG colour type ' + body[9]);
    } else if (type === 'IDAT') data.push(body);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const prev = Buffer.alloc(stride), line = Buffer.alloc(stride);
  const colours = new Set();
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = src[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; ++x) colours.add(line.readUIntBE(x * channels, 3));
    line.copy(prev);
  }
  return colours.size;
}
