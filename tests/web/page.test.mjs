// The browser build played in headless Chromium, as a person would: real taps and drags on the
// canvas, a reload, a hidden page. Run by ./scripts/test (tests/web/run).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { countColours, drag, launch, openPage, root, scoreServer, serve, setHidden, shots, state, tap, viewport,
  waitForState, watchConsole } from './harness.mjs';

const doneTutorial = 'pref=typed:BlockVartelblock_vartel_help=int:4';
const menu = { classicAlone: { x: 270, y: 480 }, classic: { x: 270, y: 390 }, sudoku: { x: 425, y: 555 },
  rank: { x: 127, y: 875 } };
const trayCentre = (slot) => ({ x: [105, 270, 435][slot], y: 790 });
const inGame = (s) => s.scene === 'Game' && Array.isArray(s.board) && s.tray.length > 0 && !s.flags.isPlayEffect;
const filled = (board) => board.flat().filter((c) => c !== 0).length;
// A dealt piece takes no finger until it has flown into its tray slot, as a person sees.
const entrance = (page) => page.waitForTimeout(1000);

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

async function freshPage(query = '') {
  const context = await browser.newContext({ viewport });
  const page = await openPage(context, server.url + (query ? '?' + query : ''));
  return { context, page };
}

describe('the page', { timeout: 600000 }, () => {
  test('the menu draws in many colours, with no error in the console', async () => {
    const { context, page } = await freshPage('seed=7');
    await waitForState(page, (s) => s.scene === 'Menu' && s.time > 2, 'the menu');
    const png = await page.screenshot({ path: path.join(shots, 'menu.png') });
    // The menu's gradients and jewels: thousands of colours; a blank or half-drawn canvas has few.
    assert.ok(countColours(png) > 2000, `only ${countColours(png)} colours`);
    assert.ok(page.log.includes('renderer: software'), 'SDL software renderer on the canvas');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a tap on CLASSIC and a drag place the tutorial piece', async () => {
    const { context, page } = await freshPage('seed=7');
    await waitForState(page, (s) => s.scene === 'Menu' && s.time > 2, 'the menu');
    await tap(page, menu.classicAlone.x, menu.classicAlone.y);
    const start = await waitForState(page, (s) => inGame(s) && s.tray.length === 1, 'the first tutorial step');
    assert.equal(start.flags.countHelp, 0);
    await entrance(page);
    await page.screenshot({ path: path.join(shots, 'tutorial.png') });
    // The piece goes onto the glowing cells above the tray (the finger holds it below itself).
    await drag(page, { x: 268, y: 790 }, { x: 268, y: 460 });
    const next = await waitForState(page, (s) => s.flags && s.flags.countHelp === 1, 'the second tutorial step');
    assert.notDeepEqual(next.board, start.board);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a reload resumes the same board', async () => {
    const { context, page } = await freshPage('seed=11&' + doneTutorial);
    await waitForState(page, (s) => s.scene === 'Menu' && s.time > 2, 'the menu');
    await tap(page, menu.classic.x, menu.classic.y);
    const dealt = await waitForState(page, inGame, 'a dealt game');
    assert.equal(filled(dealt.board), 0);
    await entrance(page);
    // Onto the middle of the empty board: any piece fits there.
    await drag(page, trayCentre(dealt.tray[0].slot), { x: 270, y: 460 });
    const played = await waitForState(page, (s) => inGame(s) && filled(s.board) > 0, 'the piece on the board');
    const before = await waitForState(page, (s) => s.saved !== null && JSON.parse(s.saved).score === s.score,
      'the saved move');
    assert.equal(before.score, played.score);
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.tesseraFirstFrame > 0, null, { timeout: 60000 });
    await waitForState(page, (s) => s.scene === 'Menu' && s.time > 2, 'the menu again');
    await tap(page, menu.classic.x, menu.classic.y);
    const resumed = await waitForState(page, inGame, 'the resumed game');
    await page.screenshot({ path: path.join(shots, 'resumed.png') });
    assert.deepEqual(resumed.board, before.board);
    assert.deepEqual(resumed.colors, before.colors);
    assert.deepEqual(resumed.tray.map((t) => t.id), before.tray.map((t) => t.id));
    assert.equal(resumed.score, before.score);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('the same seed and moves play the same game as the headless program', async () => {
    // The native program (the dev build), headless, with the same seed, taps and drag.
    const dir = mkdtempSync(path.join(os.tmpdir(), 'tessera-web-replay-'));
    const script = path.join(dir, 'moves.txt');
    writeFileSync(script, 'wait 3\nclick button88\nwait 6\ndump -\ndrag 105 790 270 460 0.6\nwait 2\ndump -\n');
    const out = execFileSync(path.join(root, 'build/dev/tessera'), ['--headless', '--seed', '11', '--data-dir', dir,
      '--pref', 'typed:BlockVartelblock_vartel_help=int:4', '--script', script], { encoding: 'utf8' });
    rmSync(dir, { recursive: true, force: true });
    const [dealtThere, playedThere] = out.trim().split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
    const { context, page } = await freshPage('seed=11&' + doneTutorial);
    await waitForState(page, (s) => s.scene === 'Menu' && s.time > 2, 'the menu');
    await tap(page, menu.classic.x, menu.classic.y);
    const dealt = await waitForState(page, inGame, 'a dealt game');
    const pieces = (s) => s.tray.map((t) => [t.slot, t.id, t.color]);
    assert.deepEqual(pieces(dealt), pieces(dealtThere));
    await entrance(page);
    await drag(page, trayCentre(0), { x: 270, y: 460 });
    const played = await waitForState(page, (s) => inGame(s) && filled(s.board) > 0, 'the piece on the board');
    assert.ok(filled(playedThere.board) > 0, 'the headless drop landed');
    assert.deepEqual(played.board, playedThere.board);
    assert.deepEqual(played.colors, playedThere.colors);
    assert.deepEqual(pieces(played), pieces(playedThere));
    assert.equal(played.score, playedThere.score);
    await context.close();
  });

  test('a seeded bomb game replayed in the page ends on the board, tray and score of the headless program', async () => {
    // The moves of tests/app/replay_test.cpp: the menu, bomb mode, 36 drops over a spread of
    // cells (some do not fit and go back). Both runs are the program's own headless loop: the
    // page runs the browser build with --headless, so its virtual clock plays the 50 s at once.
    const moves = (dump) => {
      let text = 'wait 3\nclick buttonBomb\nwait 5\n';
      for (let k = 0; k < 36; ++k) text += `place ${k % 3} ${(k * 5) % 8} ${(k * 3 + Math.floor(k / 8)) % 8}\nwait 1.2\n`;
      return text + `dump ${dump}\nquit\n`;
    };
    const options = ['--headless', '--seed', '7', '--frames', '7200', '--pref', 'typed:BlockVartelblock_vartel_help=int:4',
      '--pref', 'typed:BlockVartelblock_tip_boomb=bool:true'];
    const kept = (d) => Object.fromEntries(['scene', 'score', 'board', 'colors', 'tray', 'bombs', 'rockets', 'countStep',
      'flags'].map((k) => [k, d[k] ?? null]));
    const dir = mkdtempSync(path.join(os.tmpdir(), 'tessera-web-replay-'));
    writeFileSync(path.join(dir, 'moves.txt'), moves(path.join(dir, 'end.json')));
    execFileSync(path.join(root, 'build/dev/tessera'), [...options, '--data-dir', path.join(dir, 'data'), '--script',
      path.join(dir, 'moves.txt')], { stdio: 'ignore' });
    const there = kept(JSON.parse(readFileSync(path.join(dir, 'end.json'), 'utf8')));
    rmSync(dir, { recursive: true, force: true });
    assert.ok(there.score > 0, 'the headless run placed pieces');

    const context = await browser.newContext({ viewport });
    await context.addInitScript(({ script, args }) => {
      window.tesseraBeforeStart = (module, pageArgs) => {
        module.preRun.push(() => FS.writeFile('/moves.txt', script));
        pageArgs.push(...args, '--data-dir', '/replay', '--script', '/moves.txt');
      };
    }, { script: moves('/end.json'), args: options });
    const page = watchConsole(await context.newPage());
    await page.goto(server.url);
    await page.waitForFunction(() => window.FS && FS.analyzePath('/end.json').exists, null, { timeout: 60000 });
    const here = kept(JSON.parse(await page.evaluate(() => FS.readFile('/end.json', { encoding: 'utf8' }))));
    assert.deepEqual(here, there);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('the Sudoku places a number; Escape is the back key', async () => {
    const { context, page } = await freshPage('seed=5&' + doneTutorial);
    await waitForState(page, (s) => s.scene === 'Menu' && s.time > 2, 'the menu');
    await tap(page, menu.sudoku.x, menu.sudoku.y);
    const game = await waitForState(page, (s) => s.sudoku && s.sudoku.screen === 'game' && s.sudoku.grid, 'a puzzle');
    const grid = game.sudoku.grid;
    let cell = null;
    for (let r = 0; r < 9 && !cell; ++r)
      for (let c = 0; c < 9 && !cell; ++c)
        if (grid[r][c] === -1 && (r + c) > 0) cell = [r, c];
    // The board fills the view's width under the top bar: cells of 57.5 pixels from (10, 142).
    await tap(page, 10 + 57.5 * (cell[1] + 0.5), 142 + 57.5 * (cell[0] + 0.5));
    await waitForState(page, (s) => s.sudoku.selected[0] === cell[0] && s.sudoku.selected[1] === cell[1],
      'the tapped cell selected');
    await tap(page, 269, 840);  // the number 5
    await waitForState(page, (s) => s.sudoku.grid[cell[0]][cell[1]] === 5, 'the 5 on the board');
    await page.screenshot({ path: path.join(shots, 'sudoku.png') });
    await page.keyboard.press('Escape');
    await waitForState(page, (s) => s.sudoku.screen === 'main', 'the Sudoku home screen');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('the sound starts on the first tap and stops, with the clocks, while the page is hidden', async () => {
    const { context, page } = await freshPage('seed=5&' + doneTutorial);
    const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ?
      Module.SDL2.audioContext.state : 'none'));
    await waitForState(page, (s) => s.scene === 'Menu' && s.time > 2, 'the menu');
    // Headless Chromium lets any page play sound; a person's browser holds the sound until the
    // first gesture. That hold is made here, and the first tap must lift it.
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    assert.equal(await audio(), 'suspended');
    await tap(page, menu.sudoku.x, menu.sudoku.y);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
    await waitForState(page, (s) => s.sudoku && s.sudoku.screen === 'game' && s.sudoku.time > 1, 'the clock running');
    await setHidden(page, true);
    assert.equal(await audio(), 'suspended');
    const hidden = await state(page);
    await page.waitForTimeout(1500);
    const later = await state(page);
    assert.equal(later.sudoku.time, hidden.sudoku.time, 'the puzzle clock stands still while hidden');
    assert.ok(later.sudoku.saveFile !== null, 'the Sudoku saved on going to the background');
    await setHidden(page, false);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
    await waitForState(page, (s) => s.sudoku.time > later.sudoku.time + 0.5, 'the clock going again');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a browser that refuses storage plays on with a one-line notice', async () => {
    const context = await browser.newContext({ viewport });
    await context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', {
        configurable: true,
        get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); },
      });
    });
    const page = await openPage(context, server.url + '?seed=3');
    await waitForState(page, (s) => s.scene === 'Menu' && s.time > 2, 'the menu');
    const notice = page.locator('#notice');
    assert.ok(await notice.isVisible());
    assert.match(await notice.textContent(), /Saves cannot be kept in this browser/);
    await tap(page, menu.classicAlone.x, menu.classicAlone.y);
    await waitForState(page, (s) => inGame(s), 'a game without storage');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('the leaderboard, the proofs and the ad configuration come from servers on other origins', async () => {
    const dir = mkdtempSync(path.join(os.tmpdir(), 'tessera-web-origins-'));
    const settings = path.join(dir, 'settings.json');
    const page = await serve({ settings });
    let score, ads;
    try {
      score = await scoreServer(dir, page.origin);
      // The ad configuration on a third origin, from a web server that allows the page's.
      const adRequests = [];
      ads = http.createServer((req, res) => {
        adRequests.push(req.headers.origin);
        res.writeHead(200, { 'Content-Type': 'application/json', 'Access-Control-Allow-Origin': page.origin });
        res.end(JSON.stringify({ android: { am_rewarded: 'demo-pub-0000000000000001/1000000003',
          am_interstitial: 'demo-pub-0000000000000001/1000000002', ads_show_flag: 'on', ad_frequency: '2' } }));
      });
      await new Promise((resolve) => ads.listen(0, '127.0.0.1', resolve));
      writeFileSync(settings, JSON.stringify({ score_server_url: score.url,
        ad_config_url: `http://127.0.0.1:${ads.address().port}/ads.json` }));
      // Someone else is on the board already.
      const other = await fetch(`${score.url}/get_send_score?game=tessera_classic&mode=Normal&name=Zo%C3%AB` +
        '&score=9000&device=other');
      assert.equal(other.status, 200);

      // A best game's proof waiting to be sent (a token the server never issued: refused for good).
      const proof = 'pref=typed:BEST0808Record=string:AAAA&pref=typed:BEST0808RecordSeed=string:never-issued';
      const context = await browser.newContext({ viewport });
      const p = await openPage(context, page.url + '?seed=5&' + doneTutorial + '&' + proof);
      await waitForState(p, (s) => s.scene === 'Menu' && s.time > 2 && s.ads.canShowAd, 'ads on from the remote configuration');
      assert.deepEqual(adRequests, [page.origin]);

      await tap(p, menu.rank.x, menu.rank.y);
      const board = await waitForState(p, (s) => s.leaderboard.open && s.leaderboard.rows.length === 2,
        'the board from the score server');
      assert.deepEqual(board.leaderboard.rows.map((r) => [r.name, r.score, r.own]),
        [['Zoë', 9000, false], [board.leaderboard.rows[1].name, 0, true]]);
      await p.screenshot({ path: path.join(shots, 'leaderboard.png') });
      await p.keyboard.press('Escape');
      await waitForState(p, (s) => !s.leaderboard.open, 'the board closed');
      await p.waitForTimeout(1000);  // the panel's exit, before the menu takes taps again

      // A game start sends the waiting proof (a POST of JSON: the browser asks first) and stocks
      // the next game's seed from GET /seed.
      await tap(p, menu.classic.x, menu.classic.y);
      await waitForState(p, inGame, 'a dealt game');
      const prefs = () => p.evaluate(() => JSON.parse(FS.readFile('/data/prefs.json', { encoding: 'utf8' })));
      const end = Date.now() + 20000;
      let stored = await prefs();
      while (Date.now() < end && ('BEST0808RecordSeed' in stored || !('ProofSeed8' in stored))) {
        await p.waitForTimeout(100);
        stored = await prefs();
      }
      assert.ok(!('BEST0808RecordSeed' in stored), 'the refused proof is not kept to be sent again');
      assert.match(String(stored.ProofSeed8), /\S{16,}/, 'a seed from the score server is stocked');
      // The browser itself reports the refused proof's 400; nothing else may go wrong.
      const refused = /^Failed to load resource: the server responded with a status of 400/;
      assert.equal(p.errors.filter((e) => refused.test(e)).length, 1);
      assert.deepEqual(p.errors.filter((e) => !refused.test(e)), []);
      await context.close();
    } finally {
      ads?.close();
      score?.stop();
      page.stop();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
