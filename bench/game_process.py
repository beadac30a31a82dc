"""The game as a child process that a measurement drives line by line, as a player would.

GameProcess starts `tessera --script - OPTIONS` (with SDL's dummy video and audio drivers and its
software renderer unless the environment names others), takes script lines with send(), answers
dump() with the parsed `dump -` object, and reads its resident memory from /proc. The bench
scripts that play many games in one run share it.
"""
import json
import os
import subprocess
import sys


class GameProcess:
    def __init__(self, binary, options):
        env = dict(os.environ)
        env.setdefault("SDL_VIDEODRIVER", "dummy")
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env.setdefault("SDL_RENDER_DRIVER", "software")
        self.proc = subprocess.Popen([binary, "--script", "-", *options], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                     bufsize=1, env=env)

    def send(self, line):
        self.proc.stdin.write(line + "\n")

    def dump(self):
        """The game's state as `dump -` prints it, once every line sent before has run."""
        self.send("dump -")
        self.proc.stdin.flush()
        while True:
            line = self.proc.stdout.readline()
            if not line:
                sys.exit("the game ended before answering a dump")
            if line.startswith("{"):
                return json.loads(line)

    def rss_kb(self):
        """Resident memory in KiB, from /proc."""
        with open("/proc/%d/status" % self.proc.pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return None

    def heap_kb(self):
        """The heap in use as the game sees it (`dump`'s memory field), or None."""
        return (self.dump().get("memory") or {}).get("heapKb")

    def quit(self, timeout=60):
        """Asks the game to quit and waits for it; its exit code."""
        try:
            self.send("quit")
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        return self.proc.wait(timeout=timeout)
