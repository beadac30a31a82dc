#!/usr/bin/env bash
# Figures of the real program on the SDL window backend with SDL's dummy video driver and the
# software renderer (no display, no GPU):
#   start-up  process start to the first presented frame, the CPU time of the whole run (less
#             sensitive to a busy machine than the wall time) and its peak RSS
#             (--exit-after-first-frame; each run on a fresh data folder, as a first launch)
#   idle      CPU used over 10 s by a still screen (the menu after start-up), from the
#             nanosecond run times of every thread in /proc/PID/task/*/schedstat
#
# usage: bench/measure_startup_and_idle.sh [TESSERA_BINARY] [RUNS]
#   default binary: build/dev/tessera; default runs: 5 (median and range are printed)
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

startup() {  # $1: label, rest: extra options
  local label="$1"; shift
  : > "$work/ms"; : > "$work/rss"; : > "$work/cpu"
  for i in $(seq "$runs"); do
    local data="$work/data-$label-$i"
    local t0; t0=$(date +%s%6N)
    /usr/bin/time -v -o "$work/time.txt" "$bin" "$@" --exit-after-first-frame --data-dir "$data" > "$work/log.txt" 2>&1
    local t1; t1=$(sed -n 's/.*First frame presented at \([0-9]*\) us.*/\1/p' "$work/log.txt" | head -1)
    [ -n "$t1" ] || { echo "no first frame in run $i:" >&2; cat "$work/log.txt" >&2; exit 1; }
    awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f\n", (b - a) / 1000}' >> "$work/ms"
    sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$work/time.txt" | awk '{printf "%.1f\n", $1 / 1024}' >> "$work/rss"
    awk -F': ' '/User time|System time/ {s += $2} END {printf "%.0f\n", s * 1000}' "$work/time.txt" >> "$work/cpu"
  done
  echo "start-up, $label: first frame after $(median < "$work/ms") ms; whole run's CPU $(median < "$work/cpu") ms; peak RSS $(median < "$work/rss") MiB; $runs runs"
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

echo "binary: $bin"
startup "window backend"
startup "headless" --headless
idle
