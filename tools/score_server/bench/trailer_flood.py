#!/usr/bin/env python3
"""Memory of a running score server under requests with huge chunked trailers.

    trailer_flood.py PID PORT [CONNECTIONS=3] [MEGABYTES=300]

Opens CONNECTIONS connections to 127.0.0.1:PORT at once, each sending a chunked GET whose
trailer is MEGABYTES of header lines (in 64 KB writes, stopping when the server closes), and
prints the status each one got and the server's resident memory (VmRSS) before, at its peak
(VmHWM, since the process started) and a second after the connections closed.
Bounded: at most CONNECTIONS x MEGABYTES bytes, loopback only.
"""
import socket
import sys
import threading
import time

REQUEST = (b"GET /get_send_score?game=g&mode=Normal&name=Ann&score=5&device=flood HTTP/1.1\r\n"
           b"Host: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n")


def memory(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    return fields["VmRSS"], fields["VmHWM"]


def flood(port, megabytes, results, k):
    line = b"X-Flood: " + b"f" * 1000 + b"\r\n"
    piece = line * 64
    s = socket.create_connection(("127.0.0.1", port), timeout=30)
    sent = 0
    try:
        s.sendall(REQUEST)
        while sent < megabytes * 1024 * 1024:
            s.sendall(piece)
            sent += len(piece)
        s.sendall(b"\r\n")
    except OSError:
        pass  # the server closed the connection
    try:
        status = s.recv(200).split(b"\r\n", 1)[0].decode(errors="replace")
    except OSError as e:
        status = f"({e.__class__.__name__})"
    s.close()
    results[k] = f"{status or '(closed)'} after {sent / 1048576:.1f} MB sent"


def main():
    pid, port = int(sys.argv[1]), int(sys.argv[2])
    connections = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    megabytes = int(sys.argv[4]) if len(sys.argv) > 4 else 300
    if not (1 <= connections <= 16 and 1 <= megabytes <= 1024):
        sys.exit("at most 16 connections of 1024 MB")
    rss, _ = memory(pid)
    print(f"before: VmRSS {rss}")
    results = [None] * connections
    started = time.monotonic()
    threads = [threading.Thread(target=flood, args=(port, megabytes, results, k)) for k in range(connections)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    took = time.monotonic() - started
    for r in results:
        print("  " + r)
    _, peak = memory(pid)
    time.sleep(1)
    rss, _ = memory(pid)
    print(f"{connections} x {megabytes} MB in {took:.1f} s; peak VmHWM {peak}; a second later VmRSS {rss}")


if __name__ == "__main__":
    main()
