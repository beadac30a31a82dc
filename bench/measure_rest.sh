#!/usr/bin/env bash
# A game at rest: the real program on the SDL window backend, a game screen with jewels on the
# board, nothing dragged, only the looping decorations moving (the passing light every 15 s;
# in bomb mode the pulsing frame). Prints the CPU time per second of wall time of the game
# (from /proc/PID/stat) and, for the runs under Xvfb, of the X server, over a window of
# SECONDS after the screen has settled; and the frames run and drawn per second (from two
# `dump`s of a script run of the same binary: the `frame` and `drawn` fields).
#
# Ways of showing the window, each run in turn:
#   dummy         SDL's dummy video driver and its software renderer (no display at all)
#   x11-software  Xvfb (a virtual display), SDL's software renderer on the window surface
#   x11-gpu       Xvfb with the renderer SDL picks by itself: OpenGL, which here is Mesa's
#                 llvmpipe (a CPU rasteriser behind the GPU interface; there is no GPU)
# The x11 runs need Xvfb (scripts/setup installs it); without, they are skipped.
#
# usage: bench/measure_rest.sh [TESSERA_BINARY] [BASELINE_BINARY] [SECONDS]
#   default binary build/dev/tessera; a baseline binary (an older build) is measured the same
#   way, without the script run (an older build's script `wait` may keep the window busy);
#   SECONDS default 30 (two cycles of the passing light). MODES="8 11" picks the modes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/dev/tessera}"
base="${2:-}"
window="${3:-30}"
modes="${MODES:-8 11}"
settle=5  # the resumed game's entrance
[ -x "$bin" ] || { echo "no game binary at $bin" >&2; exit 1; }
[ -z "$base" ] || [ -x "$base" ] || { echo "no baseline binary at $base" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/tessera-rest-XXXXXX")"
trap 'rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)
prefs=(--pref typed:BlockVartelblock_vartel_help=int:4 --pref typed:BlockVartelblock_tip_time=bool:true
       --pref typed:BlockVartelblock_tip_boomb=bool:true --pref typed:BlockVartelblock_tip_hard=bool:true)

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system time of every thread

# A saved game with jewels on the board: three pieces placed on the headless backend, which
# saves the game when the script ends; every run resumes a copy of it.
prepare() {  # $1 mode
  local data="$work/saved-$1"
  printf '%s\n' "wait 3" "place 0 0 0" "wait 1" "place 1 0 2" "wait 1" "place 2 0 4" "wait 2" \
    "dump $work/prepared-$1.json" > "$work/prepare.txt"
  "$bin" --headless --seed 1 --mode "$1" "${prefs[@]}" --data-dir "$data" --script "$work/prepare.txt" \
    > "$work/prepare-$1.log" 2>&1
  python3 - "$work/prepared-$1.json" <<'EOF'
import json, sys
board = json.load(open(sys.argv[1]))["board"] or []
jewels = sum(1 for row in board for c in row if c == 1)
print(f"  prepared board: {jewels} jewels")
EOF
}

start_x() {  # $1 first display number to try; prints the display and the pid of a new Xvfb of ours
  local d
  for d in $(seq "$1" $(($1 + 20))); do
    [ -e "/tmp/.X11-unix/X$d" ] || [ -e "/tmp/.X$d-lock" ] && continue
    Xvfb ":$d" -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb-$d.log" 2>&1 &
    local pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$d" ] && break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$d" ]; then
      echo "$d $pid"
      return 0
    fi
  done
  return 1
}

# One run: $1 label, $2 binary, $3 mode, $4 way, $5 script (or "-" for none), $6 X display, $7 X pid.
# Prints "cpu% xcpu% run/s drawn/s renderer".
run() {
  local label="$1" b="$2" mode="$3" way="$4" script="$5" disp="$6" xpid="$7"
  local data="$work/data-$label"
  rm -rf "$data"
  cp -r "$work/saved-$mode" "$data"
  local env=(SDL_AUDIODRIVER=dummy)
  case "$way" in
    dummy) env+=(SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
    x11-software) env+=(SDL_VIDEODRIVER=x11 DISPLAY=":$disp" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
    x11-gpu) env+=(SDL_VIDEODRIVER=x11 DISPLAY=":$disp") ;;
  esac
  local args=(--mode "$mode" --size 540x960 --data-dir "$data" "${prefs[@]}")
  [ "$script" = "-" ] || args+=(--script "$script")
  env "${env[@]}" "$b" "${args[@]}" > "$work/$label.log" 2>&1 &
  local pid=$!
  local c0 x0 t0 c1 x1 t1
  if [ "$script" = "-" ]; then
    sleep "$settle"
  else
    for _ in $(seq $((settle * 20 + 200))); do [ -s "$work/$label-a.json" ] && break; sleep 0.05; done
  fi
  c0=$(ticks "$pid"); x0=$( [ -n "$xpid" ] && ticks "$xpid" || echo 0); t0=$(date +%s%N)
  if [ "$script" = "-" ]; then
    sleep "$window"
  else
    for _ in $(seq $((window * 20 + 200))); do [ -s "$work/$label-b.json" ] && break; sleep 0.05; done
  fi
  c1=$(ticks "$pid"); x1=$( [ -n "$xpid" ] && ticks "$xpid" || echo 0); t1=$(date +%s%N)
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
  local renderer; renderer=$(sed -n 's/.*renderer: \(.*\)/\1/p' "$work/$label.log" | head -1)
  local rates="- -"
  if [ "$script" != "-" ]; then
    rates=$(python3 - "$work/$label-a.json" "$work/$label-b.json" <<'EOF'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
dt = b["time"] - a["time"]
print(f"{(b['frame'] - a['frame']) / dt:.1f} {(b['drawn'] - a['drawn']) / dt:.1f}")
EOF
)
  fi
  awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v w=$((t1 - t0)) -v hz="$hz" -v r="$rates" -v n="${renderer:-?}" \
    'BEGIN { printf "%.1f %.1f %s %s\n", 100 * c / hz / (w / 1e9), 100 * x / hz / (w / 1e9), r, n }'
}

# All runs of one way of showing, one after another (own X server for the x11 ways).
measure_way() {  # $1 mode, $2 way; prints the table rows
  local mode="$1" way="$2" disp="" xpid=""
  if [ "$way" != dummy ]; then
    command -v Xvfb > /dev/null || { echo "| $way | (no Xvfb: skipped) |"; return; }
    local first=90
    [ "$way" = x11-gpu ] && first=115  # the ways start side by side: no race for a number
    read -r disp xpid < <(start_x "$first") || { echo "| $way | (Xvfb did not start) |"; return; }
    trap '[ -z "$xpid" ] || kill "$xpid" 2>/dev/null || true' EXIT  # this subshell's own server
  fi
  local script="$work/rest-$mode-$way.txt" label="m$mode-$way"
  printf '%s\n' "wait $settle" "dump $work/$label-script-a.json" "wait $window" "dump $work/$label-script-b.json" "quit" > "$script"
  local r
  if [ -n "$base" ]; then
    read -r -a r < <(run "$label-base" "$base" "$mode" "$way" - "$disp" "$xpid")
    echo "| $way | baseline | ${r[0]} % | ${r[1]} % | – | – | ${r[4]} |"
  fi
  read -r -a r < <(run "$label" "$bin" "$mode" "$way" - "$disp" "$xpid")
  echo "| $way | this build | ${r[0]} % | ${r[1]} % | – | – | ${r[4]} |"
  read -r -a r < <(run "$label-script" "$bin" "$mode" "$way" "$script" "$disp" "$xpid")
  echo "| $way | this build, script run | ${r[0]} % | ${r[1]} % | ${r[2]} | ${r[3]} | ${r[4]} |"
}

echo "binary: $bin${base:+; baseline: $base}; ${window} s at rest after ${settle} s; $(uptime | sed 's/.*load/load/')"
for mode in $modes; do
  echo
  echo "mode $mode:"
  prepare "$mode"
  echo "| display | build | game CPU | X server CPU | frames run/s | frames drawn/s | renderer |"
  echo "|---|---|---|---|---|---|---|"
  # The three ways run side by side (each its own X server), their rows printed in order.
  for way in dummy x11-software x11-gpu; do measure_way "$mode" "$way" > "$work/rows-$mode-$way" & done
  wait
  cat "$work/rows-$mode-dummy" "$work/rows-$mode-x11-software" "$work/rows-$mode-x11-gpu"
done
echo
echo "done; $(uptime | sed 's/.*load/load/')"
