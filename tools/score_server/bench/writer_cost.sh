#!/usr/bin/env bash
# Where the SQLite store's time goes under load: one wrk run against a score server on a freshly
# seeded copy of a 1,000,000-player store, then the server's CPU time per request, its task
# switches per request, and the writer thread's CPU time per write (writes = how far the
# achievement counter moved). Loopback only; the server is stopped by its PID.
#   tools/score_server/bench/writer_cost.sh SERVER_BINARY [SERVER_ARGS...]
# Environment: SECONDS_OF_LOAD (10), PLAYERS (1000000), BUILD (build/dev, for score_seed).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
server="$1"
shift
players="${PLAYERS:-1000000}"
duration="${SECONDS_OF_LOAD:-10}"
[ "$duration" -ge 1 ] && [ "$duration" -le 120 ] || { echo "SECONDS_OF_LOAD is 1..120" >&2; exit 2; }
work="$(mktemp -d)"
spid=""
cleanup() {
  if [ -n "$spid" ] && kill -0 "$spid" 2>/dev/null; then kill -TERM "$spid"; wait "$spid" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
"${BUILD:-$root/build/dev}/tools/score_server/score_seed" --players "$players" --db "$work/s.sqlite" >/dev/null
"$server" --port 0 --db "$work/s.sqlite" "$@" >"$work/log" 2>&1 &
spid=$!
port=""
for _ in $(seq 100); do
  port="$(grep -o '127\.0\.0\.1:[0-9]*' "$work/log" | cut -d: -f2 || true)"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$work/log" >&2; exit 1; }
switches() { cat /proc/"$spid"/task/*/status | awk '/ctxt_switches/ { s += $2 } END { print s }'; }
ticks() { awk '{ print $14 + $15 }' /proc/"$spid"/stat; }
writer_ticks() {
  local t
  for t in /proc/"$spid"/task/*; do
    if grep -q score-writer "$t/comm"; then awk '{ print $14 + $15 }' "$t/stat"; fi
  done
}
c0=$(switches) t0=$(ticks) w0=$(writer_ticks)
PLAYERS="$players" wrk -t4 -c50 -d"${duration}s" --latency -s "$here/submit.lua" "http://127.0.0.1:$port" >"$work/wrk" 2>&1
c1=$(switches) t1=$(ticks) w1=$(writer_ticks)
kill -TERM "$spid"
wait "$spid" || true
spid=""
writes=$(python3 -c 'import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("select value from counters where name = ?", ("achievement",)).fetchone()[0] - int(sys.argv[2]))' \
  "$work/s.sqlite" "$players")
requests=$(awk '/requests in/ { print $1 }' "$work/wrk")
hz=$(getconf CLK_TCK)
awk -v load="$(cut -d' ' -f1 /proc/loadavg)" -v rate="$(awk '/Requests\/sec/ { print $2 }' "$work/wrk")" \
  -v p99="$(awk '/ 99%/ { print $2 }' "$work/wrk")" -v req="$requests" -v writes="$writes" -v hz="$hz" \
  -v cpu=$(( t1 - t0 )) -v sw=$(( c1 - c0 )) -v wcpu=$(( w1 - w0 )) 'BEGIN {
    printf "load %s: %.0f req/s, p99 %s, cpu %.1f us/req, %.2f task switches/req, writer %.1f s for %d writes = %.1f us/write\n",
      load, rate, p99, cpu / hz * 1e6 / req, sw / req, wcpu / hz, writes, wcpu / hz * 1e6 / writes }'
