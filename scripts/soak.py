"""The kill -9 soak behind ./scripts/soak: see that script for what it checks."""
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

game, rounds, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(seed)
data = tempfile.mkdtemp(prefix="tessera-soak-")
STORES = ["prefs.json", "engine_prefs.json"]
KEY = "MapData0808"


def start():
    return subprocess.Popen(
        [game, "--headless", "--seed", str(rng.randrange(1 << 30)), "--mode", "8", "--data-dir", data,
         "--pref", "typed:BlockVartelblock_vartel_help=int:4", "--script", "-"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)


def ask(p, line):
    p.stdin.write(line + "\ndump -\n")
    p.stdin.flush()
    while True:
        out = p.stdout.readline()
        if not out:
            raise RuntimeError("the game ended while answering " + line)
        if out.startswith("{"):
            return json.loads(out)


def stores_whole():
    """Every store parses as a JSON object; nothing was kept aside; returns the saved game."""
    for name in os.listdir(data):
        if ".corrupt" in name:
            raise AssertionError("a store was kept aside as unreadable: " + name)
    typed = {}
    for name in STORES:
        path = os.path.join(data, name)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
            if not isinstance(doc, dict):
                raise AssertionError(name + " is not an object")
            if name == "prefs.json":
                typed = doc
    return typed.get(KEY)


def board_of(record_text):
    rec = json.loads(record_text)
    cells = {(c["i"], c["j"]): c["status"] for c in rec["cells"]}
    return rec["score"], cells, sorted((b["id"], b["idPosInBot"]) for b in rec["blocks"])


def board_in(state):
    cells = {}
    for i, row in enumerate(state["board"]):
        for j, status in enumerate(row):
            if status:
                cells[(i, j)] = status
    return cells


stats = {"rounds": 0, "kills": 0, "commands": 0, "resumed": 0, "fresh": 0, "failures": 0}
started = time.time()
for r in range(rounds):
    p = start()
    try:
        state = ask(p, "wait 3")
        saved = stores_whole()
        # The game on screen is the stored one (or a new one when nothing is stored).
        if saved and state.get("saved"):
            score, cells, tray = board_of(saved)
            if state["score"] != score or board_in(state) != cells:
                raise AssertionError("round %d: the game did not resume the stored one" % r)
            stats["resumed"] += 1
        else:
            stats["fresh"] += 1
        # Play a few moves, then kill at a random moment (possibly in the middle of a write).
        for _ in range(rng.randrange(1, 8)):
            tray = state["tray"]
            if not tray or state["flags"]["isGameOver"]:
                break
            roll = rng.random()
            if roll < 0.15:
                line = "background"
            elif roll < 0.25:
                line = "foreground"
            else:
                piece = rng.randrange(len(tray))
                line = "place %d %d %d\nwait 0.4" % (piece, rng.randrange(8), rng.randrange(8))
            state = ask(p, line)
            stats["commands"] += 1
        # The last command is sent without waiting for its answer: the kill lands while the
        # game is still playing it (dragging, clearing, saving).
        p.stdin.write("place 0 %d %d\nbackground\nwait 0.5\n" % (rng.randrange(8), rng.randrange(8)))
        p.stdin.flush()
        time.sleep(rng.random() * 0.05)
    except Exception as e:  # noqa: BLE001 - every failure is counted and reported
        print("round %d: %s" % (r, e))
        stats["failures"] += 1
    finally:
        p.send_signal(signal.SIGKILL)  # the game we started, by its own PID
        p.wait()
        stats["kills"] += 1
        stats["rounds"] += 1
    try:
        stores_whole()
    except Exception as e:  # noqa: BLE001
        print("after kill %d: %s" % (r, e))
        stats["failures"] += 1
        break
stats["seconds"] = round(time.time() - started, 1)
print("soak: " + ", ".join("%s %s" % (k, v) for k, v in stats.items()))
if stats["failures"]:
    print("data folder kept: " + data)
    sys.exit(1)
shutil.rmtree(data, ignore_errors=True)
