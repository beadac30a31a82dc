#!/usr/bin/env bash
# Speed of our puzzle tooling against qqwing, measured in one run on this machine. qqwing is a
# Debian package used only as the baseline (installed here if missing; never linked or read).
#   tools/sudoku/bench/run.sh [SCALE=1]
# Rows: puzzles generated and graded per second, each of our groups beside the qqwing
# difficulty of the same rank (simple, easy, intermediate, expert); then 10,000 puzzles solved
# by both (the same input; the answers are compared). Both run on one thread, best of three
# runs; our rate on every core is shown beside it. SCALE multiplies the puzzle counts. BUILD_DIR picks the build.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
scale="${1:-1}"
if ! [[ "$scale" =~ ^[1-9][0-9]?$ ]]; then
  echo "SCALE must be 1..99" >&2
  exit 2
fi
build="${BUILD_DIR:-$root/build/dev}"

if ! command -v qqwing >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq qqwing >/dev/null
fi
[ -f "$build/CMakeCache.txt" ] || cmake --preset dev -S "$root" >/dev/null
cmake --build "$build" --target sudoku_tool >/dev/null
tool="$build/tools/sudoku/sudoku_tool"
cores="$(nproc)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
# rate COUNT SECONDS
rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.1f", n / s }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
# seconds COMMAND...: runs it three times with output discarded and prints the best wall time
# (the machine may be shared; the best of three is the least disturbed).
seconds() {
  local t0 t1 best="" t
  for _ in 1 2 3; do
    t0="$(now)"
    "$@" >/dev/null
    t1="$(now)"
    t="$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }')"
    best="$(awk -v a="$best" -v b="$t" 'BEGIN { print (a == "" || b < a) ? b : a }')"
  done
  echo "$best"
}

echo "machine: $cores cores, load average $(cut -d' ' -f1-3 /proc/loadavg); qqwing $(qqwing --version 2>&1 | head -1 | grep -o '[0-9.]*$')"
echo
echo "| row | ours (1 thread) | qqwing (1 thread) | ratio | ours ($cores threads) |"
echo "|---|---|---|---|---|"
# group  our count  qqwing difficulty  qqwing count
rows=(
  "easy   2000 simple        30"
  "medium 1000 easy         300"
  "hard   1000 intermediate 150"
  "expert 1000 expert       300"
  "mini   3000 -              0"
)
for row in "${rows[@]}"; do
  read -r group ours qdiff qcount <<<"$row"
  ours=$((ours * scale))
  qcount=$((qcount * scale))
  t="$(seconds "$tool" generate --band "$group" --count "$ours" --seed 9000000)"
  ours_rate="$(rate "$ours" "$t")"
  tp="$(seconds "$tool" generate --band "$group" --count "$((ours * 4))" --seed 9000000 --threads "$cores")"
  par_rate="$(rate "$((ours * 4))" "$tp")"
  if [ "$qcount" -gt 0 ]; then
    tq="$(seconds qqwing --generate "$qcount" --difficulty "$qdiff" --one-line)"
    q_rate="$(rate "$qcount" "$tq")"
    echo "| generate+grade: $group / $qdiff | $ours_rate /s | $q_rate /s | $(ratio "$ours_rate" "$q_rate")x | $par_rate /s |"
  else
    echo "| generate+grade: $group (no qqwing match) | $ours_rate /s | - | - | $par_rate /s |"
  fi
done

# The same 10,000 puzzles for both solvers: 2,500 of each 9 x 9 group, in the one-line form.
for group in easy medium hard expert; do
  "$tool" generate --band "$group" --count 2500 --seed 9100000 --threads "$cores"
done | awk -F, '{ s = ""; for (i = 4; i <= NF; i++) { f = $i; if (substr(f, 1, 1) == "t") s = s (substr(f, 2) + 1); else s = s "." } print s }' \
  >"$work/puzzles.txt"
count="$(wc -l <"$work/puzzles.txt")"
"$tool" solve <"$work/puzzles.txt" >"$work/ours.txt"
qqwing --solve --one-line <"$work/puzzles.txt" >"$work/qqwing.txt"
ts="$(seconds sh -c '"$0" solve <"$1"' "$tool" "$work/puzzles.txt")"
tq="$(seconds sh -c 'qqwing --solve --one-line <"$0"' "$work/puzzles.txt")"
s_rate="$(rate "$count" "$ts")"
q_rate="$(rate "$count" "$tq")"
echo "| solve $count puzzles (ours also proves each unique) | $s_rate /s | $q_rate /s | $(ratio "$s_rate" "$q_rate")x | - |"
if cmp -s "$work/ours.txt" "$work/qqwing.txt"; then
  echo
  echo "Both solvers gave the same $count solutions."
else
  echo
  echo "The solutions differ: $(diff "$work/ours.txt" "$work/qqwing.txt" | grep -c '^<') lines" >&2
  exit 1
fi
