#!/usr/bin/env bash
# Load test of the score server on loopback: starts its own server on a fresh database,
# fills it with PLAYERS players, runs wrk for DURATION seconds, and stops the server by PID.
#   tools/score_server/bench/run.sh [DURATION_S=20] [CONNECTIONS=50] [WRK_THREADS=4]
# SCORE_SERVER picks the binary (default build/dev/tools/score_server/score_server);
# SERVER_ARGS adds server options (e.g. "--threads 64"); PLAYERS sets the board size (1000).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
duration="${1:-20}"
connections="${2:-50}"
wrk_threads="${3:-4}"
players="${PLAYERS:-1000}"
bin="${SCORE_SERVER:-$root/build/dev/tools/score_server/score_server}"

# Bounded: the load runs for at most two minutes, against 127.0.0.1 only.
if ! [[ "$duration" =~ ^[0-9]+$ ]] || [ "$duration" -lt 1 ] || [ "$duration" -gt 120 ]; then
  echo "duration must be 1..120 seconds" >&2
  exit 2
fi
command -v wrk >/dev/null || { echo "wrk is missing: apt-get install wrk" >&2; exit 2; }
[ -x "$bin" ] || { echo "no server binary at $bin (build target score_server)" >&2; exit 2; }

work="$(mktemp -d)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid"
    wait "$server_pid" || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck disable=SC2086  # SERVER_ARGS is a list of options
"$bin" --port 0 --db "$work/scores.sqlite" ${SERVER_ARGS:-} >"$work/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 50); do
  port="$(grep -o '127\.0\.0\.1:[0-9]*' "$work/server.log" | cut -d: -f2 || true)"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "server did not start:" >&2; cat "$work/server.log" >&2; exit 1; }
url="http://127.0.0.1:$port"

# Pre-fill: one curl process, one kept-alive connection, PLAYERS requests.
for p in $(seq "$players"); do
  printf 'url = "%s/get_send_score?game=tessera_classic&mode=Normal&name=Player%%20%d&score=%d&device=bench-%d"\noutput = "/dev/null"\n' \
    "$url" "$p" $(( (p * 7919) % 100000 )) "$p"
done >"$work/fill.curl"
curl -sS --fail -K "$work/fill.curl"
echo "filled $players players; server: $(head -1 "$work/server.log")"

echo "wrk -t$wrk_threads -c$connections -d${duration}s --latency -s $here/submit.lua $url"
PLAYERS="$players" wrk -t"$wrk_threads" -c"$connections" -d"${duration}s" --timeout 5s --latency \
  -s "$here/submit.lua" "$url"
