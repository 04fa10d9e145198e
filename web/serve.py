#!/usr/bin/python3
"""Serves the built page, read-only: files inside one folder and nothing outside it, with the content
types a browser needs for WebAssembly and gzip for those who ask. Python's standard library only.

Usage: serve.py FOLDER [--port N] [--lan]
  --lan  listen on every interface and print the addresses a phone on the same network can open
"""
import argparse
import email.utils
import fcntl
import gzip
import http.server
import os
import socket
import struct
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".png": "image/png",
    ".ttf": "font/ttf",
    ".txt": "text/plain; charset=utf-8",
    ".ico": "image/x-icon",
}
# Worth compressing; pictures are compressed already.
COMPRESS = {".html", ".js", ".wasm", ".data", ".json", ".ttf", ".txt"}


def resolve(root, url_path):
    """The file under `root` that `url_path` names, or None: nothing outside root, by any spelling
    (dot segments, encoded slashes, symbolic links)."""
    path = urllib.parse.unquote(urllib.parse.urlsplit(url_path).path)
    if "\0" in path or "\\" in path:
        return None
    parts = [p for p in path.split("/") if p not in ("", ".")]
    if any(p == ".." for p in parts):
        return None
    full = os.path.realpath(os.path.join(root, *parts))
    if full != root and not full.startswith(root + os.sep):
        return None
    if os.path.isdir(full):
        full = os.path.join(full, "index.html")
    return full if os.path.isfile(full) else None


class Gzipped:
    """Compressed copies, made once for each version of a file."""

    def __init__(self):
        self.lock = threading.Lock()
        self.cache = {}

    def get(self, path, stat):
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self.lock:
            if key in self.cache:
                return self.cache[key]
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), compresslevel=6, mtime=0)
        with self.lock:
            self.cache = {k: v for k, v in self.cache.items() if k[0] != path}
            self.cache[key] = body
        return body


def make_handler(root, gzipped):
    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = "Snowbridge"
        sys_version = ""
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            self.send(head=False)

        def do_HEAD(self):
            self.send(head=True)

        def refuse(self):
            self.send_error(405, "Read-only")

        do_POST = do_PUT = do_DELETE = do_PATCH = do_OPTIONS = refuse

        def send(self, head):
            path = resolve(root, self.path)
            if path is None:
                self.send_error(404, "Not found")
                return
            stat = os.stat(path)
            ext = os.path.splitext(path)[1].lower()
            accepts = self.headers.get("Accept-Encoding", "")
            compress = ext in COMPRESS and any(
                e.strip().split(";")[0] == "gzip" for e in accepts.split(","))
            if compress:
                body = gzipped.get(path, stat)
            else:
                with open(path, "rb") as f:
                    body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
            # A new build shows on the next reload.
            self.send_header("Cache-Control", "no-cache")
            self.send_header("X-Content-Type-Options", "nosniff")
            if ext in COMPRESS:
                self.send_header("Vary", "Accept-Encoding")
            if compress:
                self.send_header("Content-Encoding", "gzip")
            self.end_headers()
            if not head:
                self.wfile.write(body)

        def log_message(self, fmt, *args):
            if os.environ.get("SNOWBRIDGE_SERVE_LOG"):
                sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

    return Handler


def interface_addresses():
    """IPv4 addresses of the interfaces that are up, other than loopback, read from the system
    (nothing is sent anywhere)."""
    found = []
    SIOCGIFADDR = 0x8915
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        for _, name in socket.if_nameindex():
            try:
                req = struct.pack("256s", name.encode()[:15])
                addr = socket.inet_ntoa(fcntl.ioctl(s.fileno(), SIOCGIFADDR, req)[20:24])
            except OSError:
                continue
            if not addr.startswith("127."):
                found.append((name, addr))
    return found


def make_server(root, host, port):
    root = os.path.realpath(root)
    server = http.server.ThreadingHTTPServer((host, port), make_handler(root, Gzipped()))
    server.daemon_threads = True
    return server


def main():
    parser = argparse.ArgumentParser(description="Serve the built Snowbridge page, read-only.")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--lan", action="store_true", help="listen on all interfaces, for a phone")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit("error: %s has no index.html; build the page first" % args.folder)
    host = "0.0.0.0" if args.lan else "127.0.0.1"
    try:
        server = make_server(args.folder, host, args.port)
    except OSError as e:
        sys.exit("error: cannot listen on %s:%d: %s" % (host, args.port, e.strerror))
    port = server.server_address[1]
    print("Snowbridge is at http://127.0.0.1:%d/" % port)
    if args.lan:
        addresses = interface_addresses()
        for name, addr in addresses:
            print("  on a phone on the same network: http://%s:%d/  (%s)" % (addr, port, name))
        if not addresses:
            print("  no network interface is up besides loopback")
    print("Press Ctrl+C to stop.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
