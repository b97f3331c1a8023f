#!/usr/bin/env python3
"""A tile server for the demo's location map: Web-Mercator tiles of 256 x 256
pixels at /{z}/{x}/{y}.png, drawn on the spot (no map data, no network): a
land colour that changes with the tile's place, the tile's border and a
graticule line every ten degrees, so that dragging and zooming can be seen.

    serve_tiles.py --listen 127.0.0.1:0      # prints {"event": "ready", "port": N}

Only loopback addresses are served. Python 3 standard library only.
"""

import argparse
import http.server
import ipaddress
import json
import math
import re
import struct
import sys
import zlib

TILE = 256
MAX_ZOOM = 18
PATH = re.compile(r"^/(\d{1,2})/(\d{1,7})/(\d{1,7})\.png$")


def png(width, height, rows):
    """A PNG of 8-bit RGB rows (bytes of width * 3 each)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def lng_of(x, n):
    return x / n * 360.0 - 180.0


def lat_of(y, n):
    return math.degrees(math.atan(math.sinh(math.pi * (1 - 2 * y / n))))


def tile(z, x, y):
    """The PNG of tile (z, x, y), or None outside the world at that zoom."""
    n = 1 << z
    if not (0 <= z <= MAX_ZOOM and 0 <= x < n and 0 <= y < n):
        return None
    # A soft colour of the tile's place on the globe.
    lat_mid, lng_mid = lat_of(y + 0.5, n), lng_of(x + 0.5, n)
    base = (int(170 + 40 * math.sin(math.radians(lng_mid))),
            int(200 + 30 * math.cos(math.radians(lat_mid * 2))),
            int(160 + 40 * math.sin(math.radians(lat_mid))))
    border = (120, 120, 120)
    grid = (80, 110, 170)
    # Graticule columns and rows inside this tile (every ten degrees).
    cols = set()
    for px in range(TILE):
        a, b = lng_of(x + px / TILE, n), lng_of(x + (px + 1) / TILE, n)
        if math.floor(a / 10) != math.floor(b / 10):
            cols.add(px)
    lines = set()
    for py in range(TILE):
        a, b = lat_of(y + py / TILE, n), lat_of(y + (py + 1) / TILE, n)
        if math.floor(a / 10) != math.floor(b / 10):
            lines.add(py)
    plain = bytearray(bytes(base) * TILE)
    for px in cols:
        plain[px * 3:px * 3 + 3] = bytes(grid)
    plain[0:3] = bytes(border)
    plain = bytes(plain)
    full = bytes(grid) * TILE
    edge = bytes(border) * TILE
    rows = [edge if py == 0 else (full if py in lines else plain) for py in range(TILE)]
    return png(TILE, TILE, rows)


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        m = PATH.match(self.path.split("?", 1)[0])
        body = tile(*(int(g) for g in m.groups())) if m else None
        if body is None:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "max-age=86400")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, fmt, *args):
        pass


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--listen", default="127.0.0.1:0", help="loopback host:port (0: any free port)")
    opts = parser.parse_args(argv)
    host, _, port = opts.listen.rpartition(":")
    if not ipaddress.ip_address(host).is_loopback:
        parser.error("only loopback addresses are served")
    server = http.server.ThreadingHTTPServer((host, int(port)), Handler)
    print(json.dumps({"event": "ready", "host": host, "port": server.server_address[1]}), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
