#!/usr/bin/env python3
"""Plays many Sudoku puzzles in one run and prints how the game's memory moves.

The game runs as `tessera --script -` with its window (SDL's dummy video driver and software
renderer unless SDL_VIDEODRIVER says otherwise, so the art and text caches fill as on a
player's screen) or with --headless, and this script drives it line by line as a player would:
it opens the Sudoku from the menu, reads the board from `dump`, solves it itself and taps every
empty cell and its number, then NEXT PUZZLE on the completion card (an advert that follows is
closed). After every puzzle it reads the resident set from /proc and the heap from `dump`, and
prints a row every STEP puzzles, the peak, and the growth from puzzle 5 on.

usage: bench/measure_sudoku_memory.py [--binary build/dev/tessera] [--puzzles 50] [--step 5]
                                      [--headless]
"""
import argparse
import shutil
import sys
import tempfile

from game_process import GameProcess


def solve(grid, box_rows, box_cols):
    """The grid with every -1 filled (digits 1..n), by plain backtracking on the fewest choices."""
    n = len(grid)
    g = [row[:] for row in grid]

    def choices(r, c):
        used = set(g[r]) | {g[i][c] for i in range(n)}
        br, bc = r - r % box_rows, c - c % box_cols
        used |= {g[i][j] for i in range(br, br + box_rows) for j in range(bc, bc + box_cols)}
        return [v for v in range(1, n + 1) if v not in used]

    def step():
        best = None
        for r in range(n):
            for c in range(n):
                if g[r][c] == -1:
                    opts = choices(r, c)
                    if best is None or len(opts) < len(best[2]):
                        best = (r, c, opts)
        if best is None:
            return True
        r, c, opts = best
        for v in opts:
            g[r][c] = v
            if step():
                return True
        g[r][c] = -1
        return False

    return g if step() else None


def start_game(binary, data, headless):
    options = ["--seed", "3", "--data-dir", data, "--pref", "typed:BlockVartelblock_vartel_help=int:4"]
    return GameProcess(binary, (["--headless"] if headless else []) + options)


def play_one(game):
    """Solves the puzzle on the board; False when there is none to play."""
    state = game.dump()
    sudoku = state.get("sudoku") or {}
    grid = sudoku.get("grid")
    if not grid:
        return False
    solved = solve(grid, sudoku["boxRows"], sudoku["boxCols"])
    if solved is None:
        sys.exit("the board as dumped has no solution")
    for r, row in enumerate(grid):
        for c, v in enumerate(row):
            if v == -1:
                game.send("sudoku cell %d %d" % (r, c))
                game.send("sudoku number %d" % solved[r][c])
    game.send("wait 2.5")  # the completion's wave and card
    game.send("click NEXT PUZZLE")
    game.send("wait 1")
    if (game.dump().get("ads") or {}).get("overlay"):
        game.send("ad close")
        game.send("wait 0.5")
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default="build/dev/tessera")
    parser.add_argument("--puzzles", type=int, default=50)
    parser.add_argument("--step", type=int, default=5)
    parser.add_argument("--headless", action="store_true")
    opts = parser.parse_args()
    data = tempfile.mkdtemp(prefix="tessera-sudoku-memory-")
    game = start_game(opts.binary, data, opts.headless)
    try:
        game.send("wait 4")
        game.send("click sudokuGame")
        game.send("wait 2")
        rows = []
        peak = 0
        for i in range(1, opts.puzzles + 1):
            if not play_one(game):
                sys.exit("no puzzle on the board after %d puzzles" % (i - 1))
            rss = game.rss_kb()
            heap = game.heap_kb()
            peak = max(peak, rss)
            rows.append((i, rss, heap))
            if i % opts.step == 0 or i == 1:
                print("puzzle %4d: resident %7.1f MiB, heap %s" %
                      (i, rss / 1024, "%.1f MiB" % (heap / 1024) if heap is not None else "-"), flush=True)
        print("peak resident %.1f MiB over %d puzzles (%s)" %
              (peak / 1024, len(rows), "headless" if opts.headless else "window"))
        if len(rows) >= 6:
            base = rows[4][1]
            print("growth from puzzle 5 to %d: %+d KiB resident" % (len(rows), rows[-1][1] - base))
    finally:
        game.quit()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
