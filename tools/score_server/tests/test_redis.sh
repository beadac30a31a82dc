# Sourced by scripts/test: a redis-server of the run's own for the score server's tests, on
# a free loopback port, its data in a temporary folder, with the durability the server needs
# (appendonly yes, appendfsync always). start_test_redis exports TESSERA_TEST_REDIS; stop_test_redis ends that
# one process by its PID and removes the folder.

test_redis_pid=""
test_redis_dir=""

start_test_redis() {
  test_redis_dir="$(mktemp -d)"
  local port attempt
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    port=$(( 20000 + RANDOM % 40000 ))
    redis-server --port "$port" --bind 127.0.0.1 --dir "$test_redis_dir" --appendonly yes --appendfsync always \
      --save '' --daemonize no >"$test_redis_dir/redis.log" 2>&1 &
    test_redis_pid=$!
    for _ in $(seq 100); do
      kill -0 "$test_redis_pid" 2>/dev/null || break  # port taken: it exited, try another
      if [ "$(redis-cli -p "$port" ping 2>/dev/null)" = "PONG" ]; then
        export TESSERA_TEST_REDIS="redis://127.0.0.1:$port"
        echo "== test Redis on 127.0.0.1:$port (pid $test_redis_pid)"
        return 0
      fi
      sleep 0.05
    done
    kill "$test_redis_pid" 2>/dev/null || true
    wait "$test_redis_pid" 2>/dev/null || true
    test_redis_pid=""
  done
  echo "could not start redis-server for the tests:" >&2
  cat "$test_redis_dir/redis.log" >&2
  return 1
}

stop_test_redis() {
  if [ -n "$test_redis_pid" ]; then
    kill "$test_redis_pid" 2>/dev/null || true
    wait "$test_redis_pid" 2>/dev/null || true
    test_redis_pid=""
  fi
  [ -n "$test_redis_dir" ] && rm -rf "$test_redis_dir"
  test_redis_dir=""
}
