#!/usr/bin/env bash
# Load run of the score server on loopback, side by side with a trivial cpp-httplib server
# (a fixed answer) on the same wrk settings, in one run. Starts everything it needs (the
# servers, a Redis with appendonly yes when asked for) and stops each by its PID.
#   tools/score_server/bench/run.sh [DURATION_S=20] [CONNECTIONS=50] [WRK_THREADS=4]
# Environment:
#   STORE=sqlite|redis   the score server's store (sqlite)
#   PLAYERS=N            players seeded before the run (1000); the wrk script submits for them
#   SCORES=low           every request sends score 0 (never a new best): reads alone
#   PROCESSES=1|2        score server processes on one Redis (1); with 2, two wrk runs share
#                        the connections, one against each process
#   BASELINE=0           skip the trivial server
#   SERVER_ARGS="..."    more score server options (e.g. "--threads 8")
#   SLOW=N               N slow clients (slow_clients.py) hold connections to the score
#                        server during its run
#   BUILD=DIR            build folder (build/dev)
#   SERVER_CPUS=LIST     run the servers (both, and Redis) on these cores only (taskset -c,
#   WRK_CPUS=LIST        e.g. 0-7) and wrk on those, so load and server do not share cores
# Every run seeds a fresh store (a new SQLite file, or a new Redis) before the score server
# starts, and says so. Prints one line per server: requests/s, latency p50/p99, errors, and the
# server's CPU time per request (user + system, all of its processes).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
duration="${1:-20}"
connections="${2:-50}"
wrk_threads="${3:-4}"
players="${PLAYERS:-1000}"
store="${STORE:-sqlite}"
processes="${PROCESSES:-1}"
build="${BUILD:-$root/build/dev}"
bin="$build/tools/score_server"

# Bounded: at most two minutes of load, against 127.0.0.1 only.
if ! [[ "$duration" =~ ^[0-9]+$ ]] || [ "$duration" -lt 1 ] || [ "$duration" -gt 120 ]; then
  echo "duration must be 1..120 seconds" >&2
  exit 2
fi
command -v wrk >/dev/null || { echo "wrk is missing: scripts/setup installs it" >&2; exit 2; }
for b in score_server score_server_trivial score_seed; do
  [ -x "$bin/$b" ] || { echo "no $bin/$b (build the target $b)" >&2; exit 2; }
done
[ "$store" = sqlite ] || [ "$store" = redis ] || { echo "STORE is sqlite or redis" >&2; exit 2; }
[ "$processes" = 1 ] || [ "$store" = redis ] || { echo "PROCESSES=2 needs STORE=redis" >&2; exit 2; }

server_pin=()
wrk_pin=()
if [ -n "${SERVER_CPUS:-}" ]; then server_pin=(taskset -c "$SERVER_CPUS"); fi
if [ -n "${WRK_CPUS:-}" ]; then wrk_pin=(taskset -c "$WRK_CPUS"); fi

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
      kill -TERM "$pid"
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a server that prints "listening on http://127.0.0.1:PORT"; sets $port and $pid.
start_server() {
  local log="$1"
  shift
  "${server_pin[@]}" "$@" >"$log" 2>&1 &
  pid=$!
  pids+=("$pid")
  port=""
  for _ in $(seq 600); do
    port="$(grep -o 'listening on http://127\.0\.0\.1:[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    [ -n "$port" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "server did not start:" >&2
  cat "$log" >&2
  exit 1
}

cpu_ticks() {  # user + system ticks of the given PIDs
  local sum=0 pid f
  for pid in "$@"; do
    read -r -a f <"/proc/$pid/stat"
    sum=$(( sum + f[13] + f[14] ))
  done
  echo "$sum"
}

# wrk against each URL at once, CONNECTIONS shared between them; one summary line.
load() {
  local label="$1"
  shift
  local n=$# i=0 url
  local per=$(( connections / n )) threads=$(( wrk_threads / n ))
  [ "$threads" -ge 1 ] || threads=1
  local before
  before="$(cpu_ticks "${server_pids[@]}")"
  for url in "$@"; do
    PLAYERS="$players" "${wrk_pin[@]}" wrk -t"$threads" -c"$per" -d"${duration}s" --timeout 5s --latency \
      -s "$here/submit.lua" "$url" >"$work/wrk.$i" 2>&1 &
    i=$(( i + 1 ))
  done
  wait_wrk
  local after
  after="$(cpu_ticks "${server_pids[@]}")"
  awk -v label="$label" -v ticks=$(( after - before )) -v hz="$(getconf CLK_TCK)" '
    function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /s$/) return v * 1000; return v }
    /Requests\/sec:/ { rate += $2 }
    /^ +50%/ { p = ms($2); if (p > p50) p50 = p }
    /^ +99%/ { p = ms($2); if (p > p99) p99 = p }
    /requests in/ { reqs += $1 }
    /Non-2xx/ { errs += $NF }
    /Socket errors/ { gsub(",", ""); errs += $4 + $6 + $8 + $10 }
    END {
      cpu = reqs > 0 ? ticks / hz * 1e6 / reqs : 0
      printf "%-44s %10.0f req/s  p50 %7.2f ms  p99 %7.2f ms  errors %d  cpu %6.1f us/req\n", label, rate, p50, p99, errs, cpu
    }' "$work"/wrk.*
  if [ -n "${KEEP_WRK:-}" ]; then cat "$work"/wrk.*; fi
  rm -f "$work"/wrk.*
}
wait_wrk() { local j; for j in $(jobs -p); do case " ${pids[*]} " in *" $j "*) ;; *) wait "$j" ;; esac; done; }

echo "wrk -t$wrk_threads -c$connections -d${duration}s --latency -s submit.lua; PLAYERS=$players STORE=$store PROCESSES=$processes SCORES=${SCORES:-random}${SERVER_CPUS:+ SERVER_CPUS=$SERVER_CPUS}${WRK_CPUS:+ WRK_CPUS=$WRK_CPUS}"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

if [ "${BASELINE:-1}" != 0 ]; then
  start_server "$work/trivial.log" "$bin/score_server_trivial" --port 0
  server_pids=("$pid")
  load "trivial cpp-httplib (fixed answer)" "http://127.0.0.1:$port"
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
fi

store_args=()
if [ "$store" = redis ]; then
  command -v redis-server >/dev/null || { echo "redis-server is missing: scripts/setup" >&2; exit 2; }
  mkdir -p "$work/redis"
  for _ in 1 2 3 4 5; do
    rport=$(( 20000 + RANDOM % 40000 ))
    "${server_pin[@]}" redis-server --port "$rport" --bind 127.0.0.1 --dir "$work/redis" --appendonly yes \
      --save '' --daemonize no >"$work/redis.log" 2>&1 &
    redis_pid=$!
    for _ in $(seq 100); do
      [ "$(redis-cli -p "$rport" ping 2>/dev/null)" = PONG ] && break 2
      kill -0 "$redis_pid" 2>/dev/null || break
      sleep 0.05
    done
  done
  pids+=("$redis_pid")
  store_args=(--store "redis://127.0.0.1:$rport")
  "$bin/score_seed" --players "$players" "${store_args[@]}" >/dev/null
else
  "$bin/score_seed" --players "$players" --db "$work/scores.sqlite" >/dev/null
  store_args=(--db "$work/scores.sqlite")
fi
# Never a store of an earlier run: its bests would have risen (fewer submissions write), and
# the same command would measure a different load each time.
echo "store: $store, freshly seeded with $players players for this run (best of player p: (p * 7919) % 100000)"

urls=()
server_pids=()
for k in $(seq "$processes"); do
  # shellcheck disable=SC2086  # SERVER_ARGS is a list of options
  start_server "$work/server$k.log" "$bin/score_server" --port 0 "${store_args[@]}" ${SERVER_ARGS:-}
  urls+=("http://127.0.0.1:$port")
  server_pids+=("$pid")
done
[ "$store" = redis ] && server_pids+=("$redis_pid")  # Redis's work is part of the cost
if [ -n "${SLOW:-}" ]; then
  "${wrk_pin[@]}" python3 "$here/slow_clients.py" "${urls[0]##*:}" "$SLOW" "$duration" >"$work/slow.log" 2>&1 &
  slow_pid=$!
  sleep 1  # let them all connect first
fi
load "score_server $store, $players players, $processes process(es)" "${urls[@]}"
if [ -n "${SLOW:-}" ]; then wait "$slow_pid" || true; cat "$work/slow.log"; fi
echo "server memory: $(for p in "${server_pids[@]}"; do grep VmRSS "/proc/$p/status" | awk '{printf "%d MB ", $2 / 1024}'; done)"
