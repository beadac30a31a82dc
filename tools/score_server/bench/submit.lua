-- wrk script: every request submits a score for one of PLAYERS devices and reads the board
-- back, the same request the game sends when its leaderboard opens.
-- SCORES=low sends 0 every time: a best that never rises, so only the read is measured.
local players = tonumber(os.getenv("PLAYERS") or "1000")
local low = os.getenv("SCORES") == "low"
local counter = 0

function setup(thread)
  counter = counter + 1
  thread:set("seed", counter)
end

function init(args)
  math.randomseed(seed * 7919)
end

function request()
  local p = math.random(1, players)
  local path = string.format(
    "/get_send_score?game=tessera_classic&mode=Normal&name=Player%%20%d&score=%d&device=bench-%d",
    p, low and 0 or math.random(0, 100000), p)
  return wrk.format("GET", path)
end

-- Print failed answers so a run full of errors does not pass for a fast one.
function done(summary, latency, requests)
  io.write(string.format("non-2xx/3xx answers: %d\n", summary.errors.status))
end
