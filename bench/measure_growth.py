#!/usr/bin/env python3
"""Plays many block games in one headless run and prints how its memory moves.

The game runs as `tessera --headless --script -` and this script drives it line by line, as a
player would: each game starts on an empty classic board, every move places the first tray
piece that fits at its first free spot (so games end after a few dozen moves), the revive offer
is declined and REPLAY starts the next game. After every game it reads the `memory` field of
`dump` (heap in use, as the game itself sees it) and the resident set from /proc and prints a row every
STEP games, then the growth after the first 50 games.

usage: bench/measure_growth.py [--binary build/dev/tessera] [--games 1000] [--step 50] [--seed 1]
"""
import argparse
import os
import shutil
import sys
import tempfile
import time

from game_process import GameProcess


def start_game(binary, data, seed):
    return GameProcess(binary, ["--headless", "--mode", "8", "--seed", str(seed), "--data-dir", data,
                                "--pref", "typed:BlockVartelblock_vartel_help=int:4"])


def first_fit(board, tray):
    rows, cols = len(board), len(board[0])
    for index, piece in enumerate(tray):
        if not piece["fits"]:
            continue
        for r in range(rows):
            for c in range(cols):
                if all(0 <= r + dr < rows and 0 <= c + dc < cols and board[r + dr][c + dc] == 0
                       for dr, dc in piece["cells"]):
                    return index, r, c
    return None


def play_one(game):
    """Plays until the game-over panel shows, then presses REPLAY. Returns the moves made."""
    moves = 0
    for _ in range(2000):  # bounded: a game that never ends is a fault of its own
        d = game.dump()
        panels = d.get("panels") or {}
        if panels.get("saveMe"):
            game.send("click ButtonNoThank")
            game.send("wait 1")
        elif panels.get("highScore"):
            game.send("click buttonClose")
            game.send("wait 1")
        elif panels.get("gameOver"):
            game.send("click ReSetButton")
            game.send("wait 1.5")
            return moves
        elif d.get("board") and d.get("tray"):
            spot = first_fit(d["board"], d["tray"])
            if spot:
                game.send("place %d %d %d" % spot)
                game.send("wait 0.5")
                moves += 1
            else:
                game.send("wait 0.5")
        else:
            game.send("wait 0.5")
    sys.exit("a game did not end within 2000 steps")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(here, "..", "build", "dev", "tessera"))
    ap.add_argument("--games", type=int, default=1000)
    ap.add_argument("--step", type=int, default=50)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit("no game binary at %s (build it: cmake --build build/dev --target tessera)" % args.binary)

    data = tempfile.mkdtemp(prefix="tessera-growth-")
    try:
        game = start_game(args.binary, data, args.seed)
        game.send("wait 2")
        start = time.time()
        print("%6s %8s %9s %9s" % ("games", "moves", "rss KiB", "heap KiB"))
        moves = 0
        ref = None
        rows = []
        for n in range(1, args.games + 1):
            moves += play_one(game)
            if n % args.step == 0 or n == args.games or n == 50:
                heap = game.heap_kb()  # older builds: no such field
                rss = game.rss_kb()
                rows.append((n, rss, heap))
                print("%6d %8d %9s %9s" % (n, moves, rss, heap), flush=True)
                if n == 50:
                    ref = (rss, heap)
        rc = game.quit()
        last = rows[-1]
        print("%d games, %d moves in %.0f s; exit code %d" % (args.games, moves, time.time() - start, rc))
        if ref and args.games > 50:
            heap = "%+d KiB" % (last[2] - ref[1]) if last[2] is not None and ref[1] is not None else "unknown"
            print("after the first 50 games: rss %+d KiB, heap %s over %d games (rss %.2f KiB a game)"
                  % (last[1] - ref[0], heap, args.games - 50, (last[1] - ref[0]) / (args.games - 50)))
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
