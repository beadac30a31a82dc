#!/usr/bin/env python3
"""Serves the browser build (build/web) on 127.0.0.1 only, compressed as a web server would
send it (gzip when the browser accepts it), never cached, so a rebuilt page is what loads."""
import argparse
import gzip
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
}


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    settings = None  # a file served as /settings.json instead of the page's own
    packed = {}  # path -> (mtime, gzip bytes)

    def log_message(self, fmt, *args):  # quiet: one line per failure only
        pass

    def do_GET(self):
        name = self.path.split("?", 1)[0]
        if name == "/":
            name = "/index.html"
        rel = os.path.normpath(name.lstrip("/"))
        path = os.path.join(self.root, rel)
        if rel == "settings.json" and self.settings:
            path = self.settings
        if rel.startswith("..") or os.path.isabs(rel) or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        zipped = "gzip" in self.headers.get("Accept-Encoding", "")
        if zipped:
            mtime = os.path.getmtime(path)
            cached = self.packed.get(path)
            if not cached or cached[0] != mtime:
                cached = (mtime, gzip.compress(body, 6))
                self.packed[path] = cached
            body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        if zipped:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--settings", help="served as /settings.json (the game's deployment settings)")
    args = parser.parse_args()
    Handler.root = os.path.abspath(args.dir)
    Handler.settings = os.path.abspath(args.settings) if args.settings else None
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print(f"listening on 127.0.0.1:{server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
