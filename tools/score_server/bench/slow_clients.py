#!/usr/bin/env python3
"""Slow clients for a load run: N connections to 127.0.0.1:PORT that each start a request
and then send one header line every few seconds, never finishing it (as a slowloris attack
does). A client the server cuts off connects again. Runs for DURATION seconds, then prints
how many connections it opened and how many the server closed.

    slow_clients.py PORT N DURATION [INTERVAL_S=2]
"""
import socket
import sys
import time

port, count, duration = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
interval = float(sys.argv[4]) if len(sys.argv) > 4 else 2.0
if not (1 <= count <= 5000 and 0 < duration <= 120):
    sys.exit("N is 1..5000, DURATION 1..120 s")
HEAD = b"GET /get_send_score?game=g&mode=Normal&name=Slow&score=1&device=slow HTTP/1.1\r\n"


def connect():
    s = socket.create_connection(("127.0.0.1", port), timeout=5)
    s.setblocking(False)
    s.send(HEAD)
    return s


socks = [connect() for _ in range(count)]
opened, closed = count, 0
end = time.monotonic() + duration
while time.monotonic() < end:
    time.sleep(interval)
    for i, s in enumerate(socks):
        try:
            s.send(b"X-Slow: 1\r\n")
            if s.recv(1, socket.MSG_PEEK) == b"":
                raise ConnectionError
        except BlockingIOError:
            pass  # nothing to read: still open
        except OSError:
            closed += 1
            s.close()
            socks[i] = connect()
            opened += 1
for s in socks:
    s.close()
print(f"slow clients: {count} at a time, {opened} connections opened, {closed} closed by the server")
