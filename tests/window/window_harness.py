"""Plays the real program in its SDL window on a virtual display, as a player would.

The game runs on Xvfb (a virtual X display) with SDL's x11 video driver and its file audio
driver: what the window shows is read back from the X server (xwd), what the player would hear
is the mixed output SDL writes to a file (signed 16-bit mono at 44.1 kHz, written as it is
played, so the file's length follows the wall clock). Input goes in as real X events (xdotool:
pointer moves, clicks, key presses; mapping and unmapping the window).

    with Display() as display, Game(display, build_dir) as game:
        game.key("Escape")
        picture = game.screenshot()
        mark = game.audio_mark()
        ...

Only the standard library and Debian's xvfb, xdotool and x11-apps (xwd) are used
(scripts/setup installs them). A case that cannot start Xvfb raises Unavailable.
"""

import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib

SAMPLE_RATE = 44100
FRAME_BYTES = 2  # one 16-bit channel (the game opens its device mono)


class Unavailable(Exception):
    """The virtual display (or a tool the harness needs) cannot be had on this machine."""


class Display:
    """An Xvfb of our own on the first free display number (Xvfb picks it: -displayfd)."""

    def __init__(self, size="1280x1024x24"):
        self.size = size
        self.proc = None
        self.name = None

    def __enter__(self):
        for tool in ("Xvfb", "xdotool", "xwd"):
            if not shutil.which(tool):
                raise Unavailable(f"{tool} is not installed (scripts/setup installs it)")
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.size, "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 10
        with os.fdopen(read_fd, "rb", buffering=0) as pipe:
            os.set_blocking(pipe.fileno(), False)
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                if self.proc.poll() is not None:
                    break
                try:
                    number += pipe.read(16) or b""
                except BlockingIOError:
                    pass
                time.sleep(0.02)
        if not number.strip().isdigit():
            self.__exit__()
            raise Unavailable("Xvfb did not start")
        self.name = ":" + number.strip().decode()
        return self

    def __exit__(self, *exc):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class Picture:
    """A screenshot: width, height and RGB bytes, row by row from the top."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def differing_pixels(self, other, tolerance=8, ignore=()):
        """Pixels whose colour differs by more than `tolerance` in any channel, outside the
        `ignore` rectangles (x0, y0, x1, y1): a clock that ticks, for instance."""
        if (self.width, self.height) != (other.width, other.height):
            return self.width * self.height
        a, b = self.rgb, other.rgb
        n = 0
        for y in range(self.height):
            skip = [(x0, x1) for x0, y0, x1, y1 in ignore if y0 <= y < y1]
            row = y * self.width * 3
            for x in range(self.width):
                if any(x0 <= x < x1 for x0, x1 in skip):
                    continue
                i = row + x * 3
                if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > tolerance:
                    n += 1
        return n

    def save_png(self, path):
        raw = b"".join(b"\0" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3] for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            f.write(chunk(b"IEND", b""))


def read_xwd(data):
    """The picture of an xwd dump in ZPixmap form at 24 or 32 bits a pixel (Xvfb's TrueColor)."""
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14:17]
    ncolors = fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError(f"unexpected xwd picture: format {pixmap_format}, {bits_per_pixel} bits a pixel")
    offset = header_size + ncolors * 12
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [(m, shift(m)) for m in (red_mask, green_mask, blue_mask)]
    rgb = bytearray(width * height * 3)
    k = 0
    for y in range(height):
        row = data[offset + y * bytes_per_line:offset + y * bytes_per_line + width * step]
        for x in range(0, width * step, step):
            v = int.from_bytes(row[x:x + step], order)
            for mask, s in shifts:
                rgb[k] = (v & mask) >> s
                k += 1
    return Picture(width, height, bytes(rgb))


class Game:
    """The program in its window on `display`, with its own data folder and audio file.

    `prefs` are --pref assignments; `script` is the text of a --script file for getting to
    where a case starts (it should end in a long `wait`: a started wait needs no frames, so the
    window then paces itself as it does for a player, and the case's own input is real)."""

    def __init__(self, display, build_dir, prefs=(), script=None, data_dir=None, size="540x960", seed=1):
        self.display, self.build_dir = display, build_dir
        self.prefs, self.script, self.size, self.seed = list(prefs), script, size, seed
        self.work = tempfile.mkdtemp(prefix="tessera-window-")
        self.data_dir = data_dir or os.path.join(self.work, "data")
        self.audio_path = os.path.join(self.work, "audio.raw")
        self.log_path = os.path.join(self.work, "game.log")
        self.proc = None
        self.window = None

    # --- life
    def __enter__(self):
        binary = os.path.join(self.build_dir, "tessera")
        if not os.access(binary, os.X_OK):
            raise FileNotFoundError(f"no game binary at {binary}")
        args = [binary, "--seed", str(self.seed), "--data-dir", self.data_dir, "--size", self.size]
        for p in self.prefs:
            args += ["--pref", p]
        if self.script is not None:
            path = os.path.join(self.work, "script.txt")
            with open(path, "w") as f:
                f.write(self.script)
            args += ["--script", path]
        env = dict(os.environ, DISPLAY=self.display.name, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="disk",
                   SDL_DISKAUDIOFILE=self.audio_path, SDL_RENDER_DRIVER="software",
                   SDL_FRAMEBUFFER_ACCELERATION="0")
        self.log = open(self.log_path, "wb")
        self.proc = subprocess.Popen(args, env=env, stdout=self.log, stderr=subprocess.STDOUT)
        out = self._xdotool("search", "--sync", "--onlyvisible", "--pid", str(self.proc.pid), timeout=30)
        self.window = out.split()[0]
        return self

    def __exit__(self, *exc):
        self.quit()
        self.log.close()
        if exc and exc[0] is not None:
            print(f"game log kept in {self.log_path}")
        elif not os.environ.get("TESSERA_WINDOW_KEEP"):
            shutil.rmtree(self.work, ignore_errors=True)

    def quit(self, timeout=15):
        """Closes the game as a window close would (it saves first) and waits for it."""
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def log_text(self):
        self.log.flush()
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    # --- input (real X events)
    def _xdotool(self, *args, timeout=10):
        env = dict(os.environ, DISPLAY=self.display.name)
        return subprocess.run(["xdotool", *args], env=env, check=True, capture_output=True, text=True,
                              timeout=timeout).stdout

    def click(self, x, y):
        """A left click at window pixel x, y."""
        self._xdotool("mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def drag(self, x0, y0, x1, y1, seconds=0.4, steps=12, hold=0.2):
        """Left button down at x0, y0, held `hold` seconds, moved to x1, y1 over `seconds`, up."""
        self._xdotool("mousemove", "--window", self.window, str(x0), str(y0), "mousedown", "1")
        time.sleep(hold)
        for i in range(1, steps + 1):
            time.sleep(seconds / steps)
            x, y = x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps
            self._xdotool("mousemove", "--window", self.window, str(x), str(y))
        time.sleep(0.1)
        self._xdotool("mouseup", "1")

    def key(self, name):
        """A key press and release (X key names: "Escape", "Right", "1" …) with the window focused."""
        self._xdotool("windowfocus", "--sync", self.window, "key", name)

    def hide(self):
        """The window unmapped, as a minimised or hidden window is."""
        self._xdotool("windowunmap", "--sync", self.window)

    def show(self):
        self._xdotool("windowmap", "--sync", self.window)

    # --- what a player sees
    def screenshot(self, png=None):
        env = dict(os.environ, DISPLAY=self.display.name)
        data = subprocess.run(["xwd", "-silent", "-id", self.window], env=env, check=True, capture_output=True,
                              timeout=10).stdout
        picture = read_xwd(data)
        if png:
            picture.save_png(png)
        return picture

    def settled_picture(self, quiet=0.6, timeout=8.0):
        """Screenshots until two taken `quiet` seconds apart are the same; that picture."""
        last = self.screenshot()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            time.sleep(quiet)
            now = self.screenshot()
            if now.differing_pixels(last) == 0:
                return now
            last = now
        raise AssertionError(f"the window did not settle within {timeout} s")

    # --- what a player hears
    def audio_mark(self):
        """Where the mixed output is now (bytes written so far)."""
        try:
            return os.path.getsize(self.audio_path)
        except FileNotFoundError:
            return 0

    def audio_peak(self, start, seconds):
        """The loudest sample (0 … 32768) in `seconds` of output from `start`; waits for it."""
        end = start + int(seconds * SAMPLE_RATE) * FRAME_BYTES
        deadline = time.monotonic() + seconds + 5
        while self.audio_mark() < end and time.monotonic() < deadline:
            time.sleep(0.05)
        with open(self.audio_path, "rb") as f:
            f.seek(start - start % 2)
            data = f.read(end - start)
        samples = struct.unpack(f"<{len(data) // 2}h", data[:len(data) // 2 * 2])
        return max((abs(s) for s in samples), default=0)

    # --- files of the data folder
    def read_data(self, name):
        path = os.path.join(self.data_dir, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read().decode(errors="replace")
