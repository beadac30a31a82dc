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

STORES = ["prefs.json", "engine_prefs.json"]
KEY = "MapData0808"
HELP_DONE = "typed:BlockVartelblock_vartel_help=int:4"
WINDOW_ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER="software",
                  SDL_FRAMEBUFFER_ACCELERATION="0")
# Into the Sudoku (its save file), to the background and back (every store), then quit.
PLAY_BOTH = "wait 3\nclick sudokuGame\nwait 2\nbackground\nwait 0.3\nforeground\nwait 0.3\nquit\n"


def run_scripted(game, data, script, window=False, limit=60):
    """Runs the game on a script file; returns (exit code or None when it had to be killed, log)."""
    # Beside nothing of the game's: the data folder's filesystem may be full.
    fd, path = tempfile.mkstemp(prefix="tessera-soak-script-", suffix=".txt")
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        f.write(script)
    args = [game] + ([] if window else ["--headless"]) + ["--data-dir", data, "--pref", HELP_DONE, "--script", path]
    p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                         env=WINDOW_ENV if window else None)
    try:
        _, err = p.communicate(timeout=limit)
        return p.returncode, err
    except subprocess.TimeoutExpired:
        p.kill()  # the game we started, by its own PID
        _, err = p.communicate()
        return None, err
    finally:
        os.remove(path)


def whole_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def disk_round(game):
    """Inside a mount namespace of its own (see full_disk_round): a 12 MB filesystem that an
    earlier raster cache filled to the last byte. The game must still save everything, twice."""
    top = tempfile.mkdtemp(prefix="tessera-soak-disk-")
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=12m", "tessera-soak", top], check=True)
    try:
        data = os.path.join(top, "data")
        art = os.path.join(data, "cache", "art")
        os.makedirs(art)
        block = b"r" * (256 * 1024)
        for i in range(1000):
            try:
                with open(os.path.join(art, "%04d-64x64.argb" % i), "wb") as f:
                    f.write(block)
            except OSError:
                break
        if shutil.disk_usage(top).free > 64 * 1024:
            print("full disk: the filesystem did not fill")
            return 1
        for run in (1, 2):
            before = len(os.listdir(art))
            code, err = run_scripted(game, data, PLAY_BOTH, window=True)
            problems = [line for line in err.splitlines() if "could not be written" in line or "Could not write" in line]
            if code != 0 or problems:
                print("full disk, run %d: exit %s; %s" % (run, code, "; ".join(problems[:3])))
                return 1
            for name in STORES + ["save.json"]:
                whole_json(os.path.join(data, name))
            if len(os.listdir(art)) > before:
                print("full disk, run %d: the raster cache wrote below its floor" % run)
                return 1
        return 0
    finally:
        subprocess.run(["umount", top], check=False)
        os.rmdir(top)


def full_disk_round(game):
    """A full disk, on a tmpfs mounted in a user and mount namespace of its own (no root needed
    where the kernel allows unprivileged namespaces; nothing outlives the round)."""
    try:
        r = subprocess.run(["unshare", "-rm", sys.executable, __file__, "--disk-round", game], timeout=300)
    except (OSError, subprocess.TimeoutExpired) as e:
        print("full disk: round not run (%s)" % e)
        return None
    return r.returncode == 0


if len(sys.argv) == 3 and sys.argv[1] == "--disk-round":
    sys.exit(disk_round(sys.argv[2]))

game, rounds, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(seed)
data = tempfile.mkdtemp(prefix="tessera-soak-")


def start(folder=None, log=None):
    return subprocess.Popen(
        [game, "--headless", "--seed", str(rng.randrange(1 << 30)), "--mode", "8", "--data-dir", folder or data,
         "--pref", HELP_DONE, "--script", "-"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log or subprocess.DEVNULL, text=True, bufsize=1)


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


def play_some(p, state, moves):
    for _ in range(moves):
        tray = state["tray"]
        if not tray or state["flags"]["isGameOver"]:
            break
        state = ask(p, "place %d %d %d\nwait 0.4" % (rng.randrange(len(tray)), rng.randrange(8), rng.randrange(8)))
    return state


def stored_game(folder):
    return whole_json(os.path.join(folder, "prefs.json")).get(KEY)


def three_copies_round():
    """Three copies on one data folder: the first holds it and every save of its lands; the
    other two are told so at start and write nothing over it."""
    folder = tempfile.mkdtemp(prefix="tessera-soak-three-")
    logs = [open(os.path.join(folder, "..", os.path.basename(folder) + "-%d.log" % i), "w+") for i in range(3)]
    copies = []
    try:
        copies.append(start(folder, logs[0]))
        first = ask(copies[0], "wait 1")
        for i in (1, 2):
            copies.append(start(folder, logs[i]))
            ask(copies[i], "wait 1")
        for i in (1, 2):
            logs[i].seek(0)
            if "is in use by another copy of the game" not in logs[i].read():
                raise AssertionError("copy %d was not told the folder is in use" % (i + 1))
        for turn in range(3):
            first = ask(copies[0], "background\nwait 0.2\nforeground")
            first = play_some(copies[0], first, 2)
            first = ask(copies[0], "background\nwait 0.2")
            mine = stored_game(folder)
            for i in (1, 2):  # the others play and save too: nothing of theirs may land
                ask(copies[i], "place 0 %d %d\nwait 0.4\nbackground\nwait 0.2\nforeground" %
                    (rng.randrange(8), rng.randrange(8)))
            if stored_game(folder) != mine:
                raise AssertionError("turn %d: another copy wrote over the first one's save" % turn)
            if mine and board_of(mine)[0] != first["score"]:
                raise AssertionError("turn %d: the first copy's save is not its game" % turn)
            ask(copies[0], "foreground")
        for p in copies:
            p.stdin.write("quit\n")
            p.stdin.flush()
            p.wait(timeout=30)
        stores_whole_in(folder)
        return True
    except Exception as e:  # noqa: BLE001 - reported as the round's failure
        print("three copies: %s (folder kept: %s)" % (e, folder))
        return False
    finally:
        for p in copies:
            if p.poll() is None:
                p.kill()  # ours, by PID
                p.wait()
        for f in logs:
            f.close()
            os.remove(f.name)


def stores_whole_in(folder):
    for name in os.listdir(folder):
        if ".corrupt" in name:
            raise AssertionError("a store was kept aside as unreadable: " + name)
    for name in STORES:
        path = os.path.join(folder, name)
        if os.path.exists(path) and not isinstance(whole_json(path), dict):
            raise AssertionError(name + " is not an object")


def fifo_round():
    """A FIFO at every name the game writes and at each "<name>.tmp": the game plays, saves and
    quits within its time, and every store is a plain file after."""
    top = tempfile.mkdtemp(prefix="tessera-soak-fifo-")
    folder = os.path.join(top, "data")
    try:
        code, _ = run_scripted(game, folder, PLAY_BOTH, window=True)
        if code != 0:
            raise AssertionError("the first run ended with %s" % code)
        names = [os.path.join(folder, n) for n in STORES + ["save.json", "analytics.jsonl", "instance.lock"]]
        art = os.path.join(folder, "cache", "art")
        names += [os.path.join(art, n) for n in os.listdir(art)]
        for path in names:
            if os.path.exists(path):
                os.remove(path)
            os.mkfifo(path)
            os.mkfifo(path + ".tmp")
        code, err = run_scripted(game, folder, PLAY_BOTH, window=True)
        if code is None:
            raise AssertionError("the game hung and was killed after 60 s")
        if code != 0:
            raise AssertionError("the game ended with %s: %s" % (code, err[-300:]))
        for name in STORES + ["save.json"]:
            whole_json(os.path.join(folder, name))
        shutil.rmtree(top, ignore_errors=True)
        return True
    except Exception as e:  # noqa: BLE001
        print("FIFOs: %s (folder kept: %s)" % (e, top))
        return False


extra = {"three copies": three_copies_round(), "FIFOs": fifo_round(), "full disk": full_disk_round(game)}
print("soak rounds: " + ", ".join("%s %s" % (k, {True: "ok", False: "FAILED", None: "not run"}[v])
                                 for k, v in extra.items()))
if stats["failures"] or False in extra.values():
    print("data folder kept: " + data)
    sys.exit(1)
shutil.rmtree(data, ignore_errors=True)
