#!/usr/bin/env python3
"""Serves a folder of the site as a plain server would, sending a file's
precompressed copy (FILE.br, FILE.gz) where the browser accepts it.

Usage: serve.py FOLDER [PORT] [ADDRESS]   (8080 and 127.0.0.1 unless given)
"""
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".mo": "application/octet-stream",
}
# Preferred first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header allows (q above 0)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, parameters = part.strip().partition(";")
        quality = 1.0
        for parameter in parameters.split(";"):
            key, _, value = parameter.strip().partition("=")
            if key == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name and quality > 0:
            allowed.add(name.strip().lower())
    return allowed


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if os.path.basename(path).endswith((".gz", ".br")) or not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        allowed = accepted(self.headers.get("Accept-Encoding"))
        sent, encoding = path, None
        for name, suffix in ENCODINGS:
            if name in allowed and os.path.isfile(path + suffix):
                sent, encoding = path + suffix, name
                break
        try:
            body = open(sent, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        status = os.fstat(body.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(status.st_size))
        self.send_header("Last-Modified", self.date_time_string(int(status.st_mtime)))
        self.end_headers()
        return body

    def log_message(self, format, *args):  # pylint: disable=redefined-builtin
        if os.environ.get("NUMBRIO_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = os.path.abspath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    address = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    handler = lambda *values: Handler(*values, directory=folder)  # noqa: E731
    server = http.server.ThreadingHTTPServer((address, port), handler)
    print(f"Serving {folder} on http://{address}:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
