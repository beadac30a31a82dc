#!/usr/bin/env python3
"""The game played in its real window (window_harness.py): what a player sees and hears.

    tests/window/cases.py BUILD_DIR CASE    # one case; exit 0 passed, 1 failed, 77 skipped
    tests/window/cases.py BUILD_DIR --list  # the case names (ctest registers each)

A case is a function below decorated with @case. Each starts its own Xvfb and game, drives
them with real X input, and asserts on screenshots, the mixed audio output and the saved files.
It skips (77) only when the virtual display cannot be had. TESSERA_WINDOW_SHOTS=DIR keeps the
screenshots of a run there (look at them), TESSERA_WINDOW_KEEP=1 keeps the game's folder.
"""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_harness import Display, Game, Unavailable  # noqa: E402

CASES = {}
TUTORIAL_DONE = "typed:BlockVartelblock_vartel_help=int:4"  # every mode on the menu, no tutorial
MUSIC_OFF = "typed:BlockVartelblock3d_key_music=int:0"
# Getting to where a case starts is the script's work (it taps the named button as a finger
# would); its last line is a long wait, which needs no frames, so from then on the window paces
# itself as for a player and every input is the case's own.
TO_SUDOKU = "wait 3\nclick sudokuGame\nwait 3600\n"
TO_CLASSIC = "wait 3\nclick button88\nwait 3600\n"
SUDOKU_CLOCK = (400, 85, 540, 135)  # the game screen's puzzle clock, which ticks on its own
BANNER = (0, 880, 540, 960)  # the demo banner advert, which changes its picture on its own


def case(fn):
    CASES[fn.__name__] = fn
    return fn


def shot(game, picture_name):
    """A screenshot, kept under TESSERA_WINDOW_SHOTS when set."""
    folder = os.environ.get("TESSERA_WINDOW_SHOTS")
    path = os.path.join(folder, picture_name + ".png") if folder else None
    if folder:
        os.makedirs(folder, exist_ok=True)
    return game.screenshot(path)


def wake(game):
    """A pointer move over the window: an event that wakes a sleeping loop and changes nothing."""
    game._xdotool("mousemove", "--window", game.window, "5", "5")
    game._xdotool("mousemove", "--window", game.window, "7", "9")


def assert_settles_without_input(game, name, seconds=2.5, ignore=()):
    """The picture `seconds` after the last input is the one the game settles on: waking the
    loop with a harmless event afterwards changes nothing on screen (outside `ignore`)."""
    time.sleep(seconds)
    before = shot(game, name + "-no-input")
    wake(game)
    time.sleep(1.5)
    after = shot(game, name + "-after-wake")
    changed = before.differing_pixels(after, ignore=[BANNER, *ignore])
    assert changed == 0, f"{name}: {changed} pixels changed once an unrelated event woke the loop (stalled half-way)"
    return before


def wait_until_still(game, looks_right, ignore=(), timeout=30.0, quiet=0.7):
    """Waits for the start-up and entrances to end: a picture that `looks_right` and two
    screenshots `quiet` seconds apart the same (outside the banner and `ignore`). Fixed sleeps
    would be too short on a slow machine."""
    last = game.screenshot()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(quiet)
        now = game.screenshot()
        if looks_right(now) and now.differing_pixels(last, ignore=[BANNER, *ignore]) == 0:
            return now
        last = now
    raise AssertionError(f"the window never came to rest on the expected screen within {timeout} s")


def is_sudoku_game_screen(picture):
    """The light Sudoku view with the board's dark frame at its left edge."""
    return sum(picture.pixel(270, 5)) > 600 and sum(picture.pixel(9, 400)) < 250


def to_sudoku_game_screen(game):
    return wait_until_still(game, is_sudoku_game_screen, ignore=[SUDOKU_CLOCK])


def saved_puzzle_time(game):
    text = game.read_data("save.json")
    assert text, "no save.json"
    return json.loads(text)["game_manager"]["activePuzzle"]["elapsedTime"]


def saved_once_still(game, quiet=2.5, timeout=60.0):
    """The puzzle time in the save file once the file has not changed for `quiet` seconds
    (longer than the running clock's 2 s between saves: the clock stands), and when its last
    change was seen (the clock stood by then). What the game saved on its way to the
    background, or under a card that stops the clock, whatever the machine's load made of the
    seconds before."""
    path = os.path.join(game.data_dir, "save.json")

    def stamp():
        try:
            st = os.stat(path)
            return st.st_ino, st.st_mtime_ns, st.st_size
        except FileNotFoundError:
            return None

    last, since = stamp(), time.monotonic()
    deadline = since + timeout
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now = stamp()
        if now != last:
            last, since = now, time.monotonic()
        elif now is not None and time.monotonic() - since >= quiet:
            return saved_puzzle_time(game), since
    raise AssertionError(f"the save file kept changing for {timeout} s: the clock never stood")


@case
def sudoku_number_is_heard(build):
    """A number placed in the Sudoku sounds over the mode's music (the block game's music rests
    paused meanwhile)."""
    with Display() as display, Game(display, build, prefs=[TUTORIAL_DONE], script=TO_SUDOKU) as game:
        to_sudoku_game_screen(game)
        music = game.audio_peak(game.audio_mark(), 2.0)
        assert music > 500, f"the Sudoku music is not heard (peak {music})"
        mark = game.audio_mark()
        game.key("1")  # into the selected cell, open on a fresh puzzle
        placed = game.audio_peak(mark, 0.6)
        shot(game, "sudoku-number")
        assert placed > 1.5 * music, f"no effect over the music: peak {placed} after the number, {music} before"
        assert "no free music channel" not in game.log_text()


TRAY_FIRST_SLOT = (35, 715, 175, 845)  # window pixels of the classic game's first tray slot
BOARD = (15, 165, 525, 675)


def jewel_pixels(picture, box):
    """Pixels of bright, saturated colour inside `box`: jewels, on the dark board and tray."""
    x0, y0, x1, y1 = box
    n = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            r, g, b = picture.pixel(x, y)
            if max(r, g, b) > 150 and max(r, g, b) - min(r, g, b) > 80:
                n += 1
    return n


@case
def block_drop_is_heard(build):
    """A piece dragged onto the board by the mouse lands there and sounds in the mixed output
    (music off, so the output is silent before)."""
    with Display() as display, Game(display, build, prefs=[TUTORIAL_DONE, MUSIC_OFF], script=TO_CLASSIC) as game:
        # The menu leaves, the board slides in, the first pieces are dealt.
        wait_until_still(game, lambda p: sum(p.pixel(270, 420)) < 200 and jewel_pixels(p, TRAY_FIRST_SLOT) > 300)
        before = shot(game, "block-game")
        quiet = game.audio_peak(game.audio_mark(), 1.0)
        assert quiet < 50, f"the output is not silent with the music off (peak {quiet})"
        mark = game.audio_mark()
        # The first tray piece onto the middle of the board (a held piece rides well above the pointer).
        game.drag(105, 790, 270, 650, seconds=0.5)
        heard = game.audio_peak(mark, 1.5)
        after = shot(game, "block-dropped")
        in_tray, on_board = jewel_pixels(before, TRAY_FIRST_SLOT), jewel_pixels(before, BOARD)
        assert in_tray > 300, f"no piece in the first tray slot to drag ({in_tray} jewel pixels)"
        assert jewel_pixels(after, TRAY_FIRST_SLOT) < in_tray / 4, "the piece is still in its tray slot"
        assert jewel_pixels(after, BOARD) > on_board + in_tray / 2, "the board shows no new jewels"
        assert heard > 1000, f"the drop was not heard (peak {heard})"


@case
def screen_switch_settles(build):
    """Back from the Sudoku's game screen to its main screen: the swipe ends with no more input."""
    with Display() as display, Game(display, build, prefs=[TUTORIAL_DONE], script=TO_SUDOKU) as game:
        to_sudoku_game_screen(game)
        game_screen = shot(game, "sudoku-game")
        game.key("Escape")
        main = assert_settles_without_input(game, "sudoku-main")
        assert main.differing_pixels(game_screen) > 10000, "Escape did not leave the game screen"


@case
def popup_settles(build):
    """On the Sudoku's main screen (no clock ticking there), the sound settings popup opened by
    a click zooms in fully with no more input, and closes fully on Escape."""
    with Display() as display, Game(display, build, prefs=[TUTORIAL_DONE], script=TO_SUDOKU) as game:
        to_sudoku_game_screen(game)
        game.key("Escape")
        main = assert_settles_without_input(game, "sudoku-main")
        game.click(143, 805)  # the loudspeaker under the menu buttons
        shown = assert_settles_without_input(game, "sudoku-sound-settings")
        assert shown.differing_pixels(main, ignore=[BANNER]) > 10000, "the popup did not open"
        game.key("Escape")
        closed = assert_settles_without_input(game, "sudoku-sound-settings-closed")
        assert closed.differing_pixels(main, ignore=[BANNER]) < 500, "the popup did not close"


@case
def completion_card_settles(build):
    """The whole puzzle typed in with the keys: the completion card zooms and fades in fully
    with no more input (the clock stands under it, so nothing else would wake the window)."""
    with Display() as display, Game(display, build, prefs=[TUTORIAL_DONE], script=TO_SUDOKU) as game:
        board = to_sudoku_game_screen(game)
        puzzle = json.loads(game.read_data("save.json"))["game_manager"]["activePuzzle"]
        size, shift = len(puzzle["solvedState"]), puzzle["shiftAmount"]
        # Row by row from the selected top-left cell: `Right` size times comes back round to
        # the row's first cell, `Down` goes to the next row.
        for row, given in enumerate(puzzle["defaultState"]):
            for col in range(size):
                if given[col] == -1:
                    game.key(str((puzzle["solvedState"][row][col] + shift) % size + 1))
                game.key("Right")
            game.key("Down")
        card = assert_settles_without_input(game, "sudoku-completed")
        assert card.differing_pixels(board, ignore=[BANNER]) > 10000, "no completion card"


@case
def clock_stands_while_hidden(build):
    """The puzzle clock does not count the seconds the window spends hidden. The clock can count
    no more than the wall-clock time since the window was shown, however loaded the machine."""
    with Display() as display, Game(display, build, prefs=[TUTORIAL_DONE], script=TO_SUDOKU) as game:
        to_sudoku_game_screen(game)
        game.hide()  # the background: the game pauses and saves
        first, _ = saved_once_still(game)
        time.sleep(1.0)  # hidden longer
        shown_from = time.monotonic()
        game.show()
        time.sleep(2.0)
        game.hide()
        second, seen = saved_once_still(game)
        counted, bound = second - first, seen - shown_from
        assert counted > 0, "the clock did not go on while the window was shown"
        assert counted <= bound + 0.1, (
            f"the clock counted {counted:.2f} s, more than the {bound:.2f} s since the window was shown")


@case
def clock_stands_under_an_advert(build):
    """Five wrong numbers end the game; SECOND CHANCE plays a rewarded advert, then CONTINUE
    goes on with the puzzle. The puzzle clock stands under the game-over card and the advert,
    and goes on once the game does."""
    with Display() as display, Game(display, build, prefs=[TUTORIAL_DONE], script=TO_SUDOKU) as game:
        to_sudoku_game_screen(game)
        puzzle = json.loads(game.read_data("save.json"))["game_manager"]["activePuzzle"]
        col = puzzle["defaultState"][0].index(-1)  # the first open cell of the top row
        right = puzzle["solvedState"][0][col] + 1  # the saved solution counts from 0
        for _ in range(col):
            game.key("Right")
        for digit in [d for d in range(1, 10) if d != right][:5]:
            game.key(str(digit))
            time.sleep(0.3)
        at_game_over, _ = saved_once_still(game)  # the game-over card stops the clock
        shot(game, "sudoku-game-over")
        game.click(270, 570)  # SECOND CHANCE
        time.sleep(7.0)  # the advert runs to its reward
        shot(game, "sudoku-advert")
        game.click(494, 50)  # the advert's close button, once watched: the Sudoku's main screen
        time.sleep(1.5)
        played_from = time.monotonic()
        game.click(270, 500)  # CONTINUE, with the second chance
        time.sleep(2.5)
        shot(game, "sudoku-second-chance")
        game.hide()  # saves the clock as it is
        later, seen = saved_once_still(game)
        counted, bound = later - at_game_over, seen - played_from
        assert counted > 0, f"the clock did not go on after the advert ({counted:.2f} s counted)"
        assert counted <= bound + 0.1, (
            f"the clock counted {counted:.2f} s, more than the {bound:.2f} s since CONTINUE (the advert's 7 s?)")


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    build, name = argv[1], argv[2]
    if name == "--list":
        print("\n".join(CASES))
        return 0
    if name not in CASES:
        print(f"no case {name}; cases: {', '.join(CASES)}")
        return 2
    try:
        CASES[name](build)
    except Unavailable as why:
        print(f"SKIPPED: {why}")
        return 77
    except AssertionError as why:
        print(f"FAILED: {why}")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
