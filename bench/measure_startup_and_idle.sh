#!/usr/bin/env bash
# Figures of the real program on the SDL window backend with SDL's dummy video driver and the
# software renderer (no display, no GPU), against the minimal SDL program of
# bench/baseline/minimal_sdl_start.cpp measured in the same run:
#   start-up  process start to the first presented frame, the CPU time of the whole run (less
#             sensitive to a busy machine than the wall time) and its peak RSS
#             (--exit-after-first-frame). "cold": each run on a fresh data folder, as a first
#             launch (nothing in the raster cache); "warm": every run on one data folder that an
#             earlier launch filled. The runs of the programs take turns, so a change in the
#             machine's load hits them alike.
#   instructions  with INSTRUCTIONS=1, one run of each under callgrind (user-space instructions,
#             the dynamic loader included), cold and warm
#   idle      CPU used over 10 s by a still screen (the menu after start-up), from the
#             nanosecond run times of every thread in /proc/PID/task/*/schedstat (IDLE=0 skips it)
#
# usage: bench/measure_startup_and_idle.sh [TESSERA_BINARY] [RUNS]
#   default binary: build/dev/tessera; the baseline is bench/minimal_sdl_start beside it;
#   default runs: 5 (median and range are printed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/dev/tessera}"
runs="${2:-5}"
settle=4      # seconds for the start-up scene to hand over to the menu and its entrance to end
window=10     # seconds of still screen measured
[ -x "$bin" ] || { echo "no game binary at $bin (build it: cmake --build build/dev --target tessera)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
work="$(mktemp -d "${TMPDIR:-/tmp}/tessera-measure-XXXXXX")"
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{v[NR]=$1} END {m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2; printf "%s (min %s, max %s)", m, v[1], v[NR]}'; }

baseline="${BASELINE:-$(dirname "$bin")/bench/minimal_sdl_start}"
[ -x "$baseline" ] || { echo "no baseline program at $baseline (build it: cmake --build build/dev --target minimal_sdl_start)" >&2; exit 1; }

# One start-up run: $1 label (the figures go to $work/<label>.{ms,cpu,rss}), $2 the program,
# the rest its options.
run_once() {
  local label="$1" prog="$2"; shift 2
  local t0; t0=$(date +%s%6N)
  /usr/bin/time -v -o "$work/time.txt" "$prog" "$@" > "$work/log.txt" 2>&1
  local t1; t1=$(sed -n 's/.*First frame presented at \([0-9]*\) us.*/\1/p' "$work/log.txt" | head -1)
  [ -n "$t1" ] || { echo "no first frame ($label):" >&2; cat "$work/log.txt" >&2; exit 1; }
  awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f\n", (b - a) / 1000}' >> "$work/$label.ms"
  sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$work/time.txt" | awk '{printf "%.1f\n", $1 / 1024}' >> "$work/$label.rss"
  awk -F': ' '/User time|System time/ {s += $2} END {printf "%.0f\n", s * 1000}' "$work/time.txt" >> "$work/$label.cpu"
}

report() {  # $1 label
  echo "start-up, $1: first frame after $(median < "$work/$1.ms") ms; whole run's CPU $(median < "$work/$1.cpu") ms; peak RSS $(median < "$work/$1.rss") MiB; $runs runs"
}

ratio() {  # $1 label, $2 baseline label: ratio of the medians of the first-frame times
  local a b
  a=$(sort -n "$work/$1.ms" | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}')
  b=$(sort -n "$work/$2.ms" | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}')
  awk -v a="$a" -v b="$b" -v l="$1" 'BEGIN {printf "ratio to the baseline, %s: %.2f\n", l, a / b}'
}

startup() {
  local game=(--exit-after-first-frame)
  "$bin" "${game[@]}" --data-dir "$work/data-warm" > /dev/null 2>&1  # fills the warm folder
  for i in $(seq "$runs"); do
    run_once baseline "$baseline"
    run_once "game cold" "$bin" "${game[@]}" --data-dir "$work/data-cold-$i"
    run_once "game warm" "$bin" "${game[@]}" --data-dir "$work/data-warm"
    run_once "headless cold" "$bin" --headless "${game[@]}" --data-dir "$work/data-headless-$i"
  done
  echo "load average before: $load0"
  report baseline
  report "game cold"
  report "game warm"
  report "headless cold"
  ratio "game cold" baseline
  ratio "game warm" baseline
}

instructions() {  # one callgrind run each: total user-space instructions to the first frame
  command -v valgrind > /dev/null || { echo "instructions: valgrind is missing" >&2; return; }
  local out="$work/cg.out"
  count() {
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" > /dev/null 2>&1
    awk '/^summary:|^totals:/ {print $2; exit}' "$out"
  }
  local b c w
  b=$(count "$baseline")
  c=$(count "$bin" --exit-after-first-frame --data-dir "$work/data-cg")
  w=$(count "$bin" --exit-after-first-frame --data-dir "$work/data-cg")
  awk -v b="$b" -v c="$c" -v w="$w" 'BEGIN {
    printf "instructions to the first frame: baseline %.0f M; game cold %.0f M (%.2fx), warm %.0f M (%.2fx)\n",
           b / 1e6, c / 1e6, c / b, w / 1e6, w / b }'
}

cpu_ns() {  # total run time of every thread of process $1, in nanoseconds
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d\n", s}'
}

idle() {
  "$bin" --data-dir "$work/data-idle" > "$work/idle-log.txt" 2>&1 &
  local pid=$!
  sleep "$settle"
  local c0 w0 c1 w1
  c0=$(cpu_ns "$pid"); w0=$(date +%s%N)
  sleep "$window"
  c1=$(cpu_ns "$pid"); w1=$(date +%s%N)
  local threads; threads=$(ls /proc/"$pid"/task | wc -l)
  kill -TERM "$pid"  # SDL turns this into a quit request: the game pauses, saves and exits
  local rc=0; wait "$pid" || rc=$?
  awk -v c="$((c1 - c0))" -v w="$((w1 - w0))" -v t="$threads" -v rc="$rc" 'BEGIN {
    printf "idle, window backend: %.3f %% of one core over %.1f s of still screen (%.1f ms CPU, %d threads); exit code %d\n",
           100 * c / w, w / 1e9, c / 1e6, t, rc }'
}

load0=$(cut -d' ' -f1-3 /proc/loadavg)
echo "binary: $bin; baseline: $baseline"
startup
[ "${INSTRUCTIONS:-0}" = 1 ] && instructions
[ "${IDLE:-1}" = 1 ] && idle
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
